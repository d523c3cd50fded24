/*
 * Runs child processes for tests with posix_spawnp. RunProcess feeds stdin and gathers stdout and
 * stderr until the child exits. BackgroundProcess keeps a child alive with its stdout on a pipe
 * that is read line by line. OpenDescriptors counts this process's open descriptors through /proc.
 */
#include "support/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <iterator>

extern char** environ;

namespace kelvane::test {

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input) {
    int inPipe[2], outPipe[2], errPipe[2];
    // O_CLOEXEC keeps the parent's pipe ends out of the child; the copies dup2'd onto 0, 1 and 2
    // do not carry the flag, so only they survive the exec.
    if (pipe2(inPipe, O_CLOEXEC) != 0 || pipe2(outPipe, O_CLOEXEC) != 0 ||
        pipe2(errPipe, O_CLOEXEC) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inPipe[0], 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    std::vector<char*> argv;
    // argv points into the caller's strings, which stay alive through the spawn call.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned =
        posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes the child's ends right away so that its reads see end-of-file once the
    // child's copies close.
    close(inPipe[0]);
    close(outPipe[1]);
    close(errPipe[1]);
    ProcessResult result;
    if (spawned != 0) {
        close(inPipe[1]);
        close(outPipe[0]);
        close(errPipe[0]);
        result.err = "cannot start " + program;
        return result;
    }

    // Feed stdin and drain both outputs together, so no pipe can fill up.
    std::signal(SIGPIPE, SIG_IGN);
    std::size_t fed = 0;
    int inFd = inPipe[1];
    // Empty input closes stdin at once, so the child sees end-of-file immediately.
    if (input.empty()) {
        close(inFd);
        inFd = -1;
    }
    int open = 2;
    while (open > 0 || inFd >= 0) {
        // A finished slot has fd -1, which poll skips, leaving its revents at zero.
        pollfd fds[3] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}, {inFd, POLLOUT, 0}};
        // EINTR just goes round the loop again; any other poll error abandons collection and goes
        // on to wait for the child.
        if (poll(fds, 3, -1) < 0 && errno != EINTR) break;
        for (int k = 0; k < 2; ++k) {
            if (fds[k].fd < 0 || fds[k].revents == 0) continue;
            char buffer[65536];
            const ssize_t got = read(fds[k].fd, buffer, sizeof buffer);
            if (got > 0) {
                (k == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(got));
            } else {
                // A read of zero or an error ends that stream; open counts the outputs still being
                // drained.
                close(fds[k].fd);
                (k == 0 ? outPipe[0] : errPipe[0]) = -1;
                --open;
            }
        }
        if (inFd >= 0 && fds[2].revents != 0) {
            // Writes may be partial, so fed tracks how much of the input has gone; a failed write
            // gives up on stdin by closing it.
            const ssize_t put = write(inFd, input.data() + fed, input.size() - fed);
            if (put > 0) fed += static_cast<std::size_t>(put);
            if (put <= 0 || fed == input.size()) {
                close(inFd);
                inFd = -1;
            }
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal reports -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

BackgroundProcess::BackgroundProcess(const std::string& program,
                                     const std::vector<std::string>& args,
                                     const std::vector<std::string>& environment) {
    int outPipe[2];
    if (pipe2(outPipe, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // The extra entries are placed ahead of the inherited ones.
    std::vector<std::string> variables(environment);
    for (char** e = environ; *e != nullptr; ++e)
        variables.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    // If the spawn fails, pid_ stays -1, so started() is false and both the destructor and
    // Terminate skip the kill.
    if (posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
        pid_ = pid;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(outPipe[1]);
    // The read end is kept even when spawning failed; the write end is already closed, so ReadLine
    // simply sees end-of-file.
    out_ = outPipe[0];
}

BackgroundProcess::~BackgroundProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
}

std::string BackgroundProcess::ReadLine(int timeoutMs) {
    std::string line;
    char c = 0;
    while (true) {
        pollfd fd{out_, POLLIN, 0};
        // Reads one byte at a time so nothing past the newline is consumed. A timeout, end-of-file
        // or error returns what was read so far, and the newline itself is never included.
        if (poll(&fd, 1, timeoutMs) <= 0 || read(out_, &c, 1) != 1 || c == '\n') return line;
        line += c;
    }
}

int BackgroundProcess::Terminate() {
    if (pid_ <= 0) return -1;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    // Clearing pid_ keeps the destructor from signalling or reaping the child a second time.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool BackgroundProcess::Running() {
    // WNOHANG returns 0 while the child lives; once the child has exited, this call reaps it.
    return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0;
}

ProcessResult RunCli(const std::vector<std::string>& args) {
    return RunProcess(KELVANE_CLI, args);
}

std::size_t OpenDescriptors() {
    // Each entry in /proc/self/fd stands for one open descriptor of this process.
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                      std::filesystem::directory_iterator()));
}

}  // namespace kelvane::test
