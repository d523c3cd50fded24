#include "extensions/ConsoleRedirector.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>

namespace kelvane {

namespace {

// How long the thread waits at a time where the system has no pidfd.
constexpr int kWaitMs = 100;
constexpr std::size_t kBlock = 64 * 1024;

void CloseOnce(int& descriptor) {
    if (descriptor >= 0) ::close(descriptor);
    descriptor = -1;
}

std::string Hex(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(value));
    return text;
}

constexpr int kGate = 3, kReport = 4;

// In the child: tells the parent why it failed and ends.
[[noreturn]] void FailChild() {
    const int error = errno;
    [[maybe_unused]] const ssize_t ignored = ::write(kReport, &error, sizeof error);
    ::_exit(127);
}

// In the child, between fork and exec (async-signal-safe calls only): the
// pipes become the standard streams, every other descriptor is closed, the
// signal mask is emptied, SIGPIPE ignored (a write nobody reads fails rather
// than ending the program), and a session of its own starts. Then
// it waits for the parent's go (the gate closing), and runs the program. A
// failure writes errno to `report` and ends the child.
[[noreturn]] void RunChild(const char* program, int input, int output, int gate, int report,
                           int highestDescriptor) {
    // The gate and the report pipe move to 3 and 4 (above any pipe end that
    // becomes 0..2), and everything from 5 up is closed.
    const int high = std::max({input, output, gate, report}) + 5;
    gate = ::fcntl(gate, F_DUPFD_CLOEXEC, high);
    report = ::fcntl(report, F_DUPFD_CLOEXEC, high);
    input = ::fcntl(input, F_DUPFD_CLOEXEC, high);
    output = ::fcntl(output, F_DUPFD_CLOEXEC, high);
    if (::dup2(report, kReport) < 0 || ::fcntl(kReport, F_SETFD, FD_CLOEXEC) < 0) ::_exit(127);
    if (::dup2(gate, kGate) < 0 || ::dup2(input, STDIN_FILENO) < 0 ||
        ::dup2(output, STDOUT_FILENO) < 0 || ::dup2(output, STDERR_FILENO) < 0) {
        FailChild();
    }
    if (::close_range(kReport + 1, ~0U, 0) != 0) {
        for (int fd = kReport + 1; fd <= highestDescriptor; ++fd)
            ::close(fd);
    }
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::signal(SIGPIPE, SIG_IGN);
    ::setsid();
    char go = 0;
    while (::read(kGate, &go, 1) < 0 && errno == EINTR) {
    }
    ::close(kGate);
    char* const argv[] = {const_cast<char*>(program), nullptr};
    ::execv(program, argv);
    FailChild();
}

}  // namespace

ConsoleRedirector::~ConsoleRedirector() {
    Close();
    if (child_ > 0 && !ChildEnded()) orphans_.push_back(child_);
    ReapOrphans();
}

void ConsoleRedirector::WriteStdOut(const std::string&) {}

void ConsoleRedirector::WriteStdError(const std::string& text) {
    WriteStdOut("\r\nError message: ");
    WriteStdOut(text);
}

bool ConsoleRedirector::Open(const std::string& commandLine, StartHook started, EndHook ended) {
    Close();
    if (child_ > 0 && !ChildEnded()) orphans_.push_back(child_);  // it runs on, unwatched
    ReapOrphans();
    lastError_ = 0;
    int output[2] = {-1, -1}, input[2] = {-1, -1}, stop[2] = {-1, -1};
    auto fail = [&](int error) {
        for (int* descriptor : {&output[0], &output[1], &input[0], &input[1], &stop[0], &stop[1]})
            CloseOnce(*descriptor);
        lastError_ = error;
        WriteStdError("Redirect console error: " + Hex(error) + "\r\n");
        Close();
        errno = error;
        return false;
    };
    if (::pipe2(output, O_CLOEXEC) != 0 || ::pipe2(input, O_CLOEXEC) != 0 ||
        ::pipe2(stop, O_CLOEXEC) != 0) {
        return fail(errno);
    }
    if (!Launch(commandLine, input[0], output[1], started)) return fail(errno);
    // The child has its ends; closing ours lets the pipe break as soon as the
    // child (and its own children) close theirs.
    CloseOnce(output[1]);
    CloseOnce(input[0]);
    {
        const std::lock_guard lock(mutex_);
        childOutput_ = output[0];
        childInput_ = input[1];
        stopRead_ = stop[0];
        stopWrite_ = stop[1];
    }
    exitCode_.store(-2, std::memory_order_release);
    thread_ = std::thread([this, ended] { OutputThread(ended); });
    return true;
}

bool ConsoleRedirector::Launch(const std::string& program, int input, int output,
                               StartHook started) {
    int gate[2], report[2];
    if (::pipe2(gate, O_CLOEXEC) != 0) return false;
    if (::pipe2(report, O_CLOEXEC) != 0) {
        const int error = errno;
        ::close(gate[0]);
        ::close(gate[1]);
        errno = error;
        return false;
    }
    rlimit files{};
    ::getrlimit(RLIMIT_NOFILE, &files);
    const int highest = static_cast<int>(std::min<rlim_t>(files.rlim_cur, 65536)) - 1;
    const pid_t pid = ::fork();
    if (pid == 0) RunChild(program.c_str(), input, output, gate[0], report[1], highest);
    const int forkError = errno;
    ::close(gate[0]);
    ::close(report[1]);
    if (pid < 0) {
        ::close(gate[1]);
        ::close(report[0]);
        errno = forkError;
        return false;
    }
    if (started != nullptr) started(pid);
    ::close(gate[1]);  // go
    int childError = 0;
    ssize_t got;
    while ((got = ::read(report[0], &childError, sizeof childError)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    if (got > 0) {  // exec failed: the child has ended
        ::waitpid(pid, nullptr, 0);
        errno = childError;
        return false;
    }
    child_ = pid;
    childEnded_.store(false, std::memory_order_release);
    waitStatus_.store(-1, std::memory_order_release);
    childDescriptor_ = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    return true;
}

bool ConsoleRedirector::Reap() {
    if (childEnded_.load(std::memory_order_acquire)) return true;
    int status = 0;
    const pid_t reaped = ::waitpid(child_, &status, WNOHANG);
    if (reaped == child_) {
        waitStatus_.store(status, std::memory_order_release);
        childEnded_.store(true, std::memory_order_release);
    } else if (reaped < 0 && errno == ECHILD) {  // reaped by the other thread a moment ago
        childEnded_.store(true, std::memory_order_release);
    }
    return childEnded_.load(std::memory_order_acquire);
}

bool ConsoleRedirector::ChildEnded() {
    ReapOrphans();
    return Reap();
}

int ConsoleRedirector::ReadOutput() {
    std::string block(kBlock, '\0');
    // At most a few blocks before the thread looks at its stop request again.
    for (int blocks = 0; blocks < 16;) {
        const ssize_t got = ::read(childOutput_, block.data(), block.size());
        if (got > 0) {
            WriteStdOut(block.substr(0, static_cast<std::size_t>(got)));
            ++blocks;
            continue;
        }
        if (got == 0) return 0;  // every writer has closed its end
        if (errno == EINTR) continue;
        if (errno == EAGAIN) return 1;
        WriteStdError("Read stdout pipe error\r\n");
        return -1;
    }
    return 1;
}

void ConsoleRedirector::OutputThread(EndHook ended) {
    ::fcntl(childOutput_, F_SETFL, ::fcntl(childOutput_, F_GETFL) | O_NONBLOCK);
    bool open = true;  // the pipe still has a writer
    int result = 0;
    for (;;) {
        pollfd watched[3] = {{stopRead_, POLLIN, 0},
                             {childDescriptor_, POLLIN, 0},
                             {open ? childOutput_ : -1, POLLIN, 0}};
        const int ready = ::poll(watched, 3, childDescriptor_ >= 0 ? -1 : kWaitMs);
        if (ready < 0 && errno != EINTR) {
            result = -1;
            break;
        }
        if (watched[0].revents != 0) {
            // Asked to stop: what a child that has ended left in the pipe is
            // still read, for its last lines (the stop may come from whoever
            // reaped it first).
            result = open && Reap() && ReadOutput() < 0 ? -1 : 1;
            break;
        }
        if (open && watched[2].revents != 0) {
            const int read = ReadOutput();
            if (read < 0) {
                result = -1;
                break;
            }
            open = read > 0;
        }
        if (Reap()) {
            if (open && ReadOutput() < 0) result = -1;  // what the child left in the pipe
            break;
        }
    }
    exitCode_.store(result, std::memory_order_release);
    if (result == 0 && ended != nullptr) ended();
}

void ConsoleRedirector::Close() {
    if (thread_.joinable()) {
        {
            const std::lock_guard lock(mutex_);
            if (stopWrite_ >= 0) {
                const char stop = 1;
                [[maybe_unused]] const ssize_t ignored = ::write(stopWrite_, &stop, 1);
            }
        }
        thread_.join();
    }
    CloseDescriptors();
}

void ConsoleRedirector::CloseDescriptors() {
    const std::lock_guard lock(mutex_);
    CloseOnce(childInput_);
    CloseOnce(childOutput_);
    CloseOnce(stopRead_);
    CloseOnce(stopWrite_);
    CloseOnce(childDescriptor_);
}

void ConsoleRedirector::ReapOrphans() {
    std::erase_if(orphans_, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace kelvane
