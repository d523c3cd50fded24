// A child program for the tests of the console redirector and the CGI
// extension. What it does is chosen by the environment variable
// KELVANE_CHILD (the redirector runs programs without arguments):
//   write1000  writes 1000 bytes to standard output with one write, exits 0
//   mixed      writes to standard output and standard error, exits 0
//   sleep      never writes and never exits
//   report     (after KELVANE_CHILD_DELAY_MS, if set) writes to the file KELVANE_CHILD_REPORT: the
//   descriptors it has
//              open above 2, whether SIGRTMIN is blocked, whether its session
//              is its own, the six contract variables and the signal length
//              read in the instrument's memory
//   length     writes the int KELVANE_CHILD_LENGTH at LEN, posts every display
//              command and then 32816, exits 0
//   chatter    writes a lot to both streams, then posts 32816
//   fail       writes two lines and exits with status 3
//   crash      ends by SIGSEGV
//   endless    writes to standard output until a write fails (nobody
//              reads), then exits 0 (it would die of SIGPIPE unless ignored)
//   flood      posts 100000 redraw requests, then exits 0
//   before     writes 32 bytes just before CH1ADDR and exits 0 when the
//              write failed (EFAULT), 4 when it went through
#include <dirent.h>
#include <unistd.h>

#include <sys/uio.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kelvane_cgi.h"

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

int Report() {
    if (const int delay = std::atoi(Variable("KELVANE_CHILD_DELAY_MS").c_str()); delay > 0)
        ::usleep(delay * 1000);
    // The descriptors it was given, before it opens any of its own.
    std::string extra;
    if (DIR* fds = ::opendir("/proc/self/fd")) {
        const int own = ::dirfd(fds);
        while (const dirent* entry = ::readdir(fds)) {
            const int fd = std::atoi(entry->d_name);
            if (entry->d_name[0] != '.' && fd > 2 && fd != own) extra += std::to_string(fd) + " ";
        }
        ::closedir(fds);
    }
    FILE* out = std::fopen(Variable("KELVANE_CHILD_REPORT").c_str(), "w");
    if (out == nullptr) return 2;
    std::fprintf(out, "extra descriptors: %s\n", extra.c_str());
    sigset_t blocked;
    ::sigprocmask(SIG_BLOCK, nullptr, &blocked);
    std::fprintf(out, "SIGRTMIN blocked: %d\n", ::sigismember(&blocked, SIGRTMIN));
    std::fprintf(out, "own session: %d\n", ::getsid(0) == ::getpid());
    std::fprintf(out, "parent is PROCESSID: %d\n",
                 std::to_string(::getppid()) == Variable("PROCESSID"));
    for (const char* name : {"PROCESSID", "HWND", "CH1ADDR", "CH2ADDR", "LEN", "FS"})
        std::fprintf(out, "%s=%s\n", name, Variable(name).c_str());
    kelvane_instrument k;
    int32_t length = -1, rate = -1;
    if (kelvane_attach(&k) == 0 && kelvane_read_length(&k, &length) == 0 &&
        kelvane_read_rate(&k, &rate) == 0) {
        std::fprintf(out, "length %d rate %d\n", length, rate);
    } else {
        std::fprintf(out, "cannot read the instrument: %s\n", std::strerror(errno));
    }
    return std::fclose(out) == 0 ? 0 : 2;
}

int WriteLength() {
    kelvane_instrument k;
    if (kelvane_attach(&k) != 0) return 2;
    if (kelvane_write_length(&k, std::atoi(Variable("KELVANE_CHILD_LENGTH").c_str())) != 0) return 2;
    for (int command = 32782; command <= 32813; ++command)
        kelvane_post_command(&k, command);
    return kelvane_post_command(&k, KELVANE_REDRAW) == 0 ? 0 : 2;
}

}  // namespace

int main() {
    const std::string mode = Variable("KELVANE_CHILD");
    if (mode == "write1000") {
        char bytes[1000];
        std::memset(bytes, 'x', sizeof bytes);
        return ::write(STDOUT_FILENO, bytes, sizeof bytes) == 1000 ? 0 : 2;
    }
    if (mode == "mixed") {
        std::fputs("to standard output\n", stdout);
        std::fflush(stdout);
        std::fputs("to standard error\n", stderr);
        return 0;
    }
    if (mode == "sleep") {
        for (;;)
            ::pause();
    }
    if (mode == "report") return Report();
    if (mode == "length") return WriteLength();
    if (mode == "chatter") {
        for (int i = 0; i < 2000; ++i)
            std::printf("chatter line %d on standard output\n", i);
        std::fprintf(stderr, "chatter on standard error\n");
        std::fflush(stdout);
        kelvane_instrument k;
        return kelvane_attach(&k) == 0 && kelvane_post_command(&k, KELVANE_REDRAW) == 0 ? 0 : 2;
    }
    if (mode == "fail") {
        std::printf("starting\nno data to work on\n");
        std::fflush(stdout);
        return 3;
    }
    if (mode == "crash") {
        std::signal(SIGSEGV, SIG_DFL);  // a sanitizer's handler would turn it into an exit
        ::raise(SIGSEGV);
        return 2;
    }
    if (mode == "endless") {
        const std::string line(4096, 'e');
        while (::write(STDOUT_FILENO, line.data(), line.size()) > 0) {
        }
        return errno == EPIPE ? 0 : 2;
    }
    if (mode == "flood") {
        kelvane_instrument k;
        if (kelvane_attach(&k) != 0) return 2;
        for (int i = 0; i < 100000; ++i)
            kelvane_post_command(&k, KELVANE_REDRAW);
        return 0;
    }
    if (mode == "before") {
        kelvane_instrument k;
        if (kelvane_attach(&k) != 0) return 2;
        char zeros[32] = {};
        iovec local{zeros, sizeof zeros};
        iovec remote{
            reinterpret_cast<void*>(std::strtoull(Variable("CH1ADDR").c_str(), nullptr, 10) - 32),
            sizeof zeros};
        const ssize_t written = ::process_vm_writev(
            static_cast<pid_t>(std::atoi(Variable("PROCESSID").c_str())), &local, 1, &remote, 1, 0);
        return written < 0 && errno == EFAULT ? 0 : 4;
    }
    return 3;
}
