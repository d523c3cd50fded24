#include "extensions/CgiExtension.h"

#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "core/CommandIds.h"
#include "core/Host.h"
#include "core/InstrumentState.h"

namespace kelvane {

namespace {

std::string Address(const void* object) {
    return std::to_string(reinterpret_cast<std::uintptr_t>(object));
}

// Lets this process's descendants (every program it starts, a wrapper's
// children too, of every run) read and write its memory on systems where
// Yama restricts that to declared tracers: the instrument declares itself,
// and Yama accepts a declared process's descendants. Naming each child in
// turn would take the access from a program of an earlier run still
// working. Where Yama is absent the call fails with EINVAL and nothing is
// needed.
void GrantMemoryAccess(pid_t) {
#ifdef __linux__
    ::prctl(PR_SET_PTRACER, static_cast<unsigned long>(::getpid()), 0, 0, 0);
#endif
}

// The extension redirector keeps the end of what the program wrote.
class ExtensionRedirector : public ConsoleRedirector {
  public:
    ~ExtensionRedirector() override { Close(); }
    std::string Tail() {
        const std::lock_guard lock(mutex_);
        return tail_;
    }
    void ClearTail() {
        const std::lock_guard lock(mutex_);
        tail_.clear();
    }

  protected:
    void WriteStdOut(const std::string& text) override {
        const std::lock_guard lock(mutex_);
        tail_ += text;
        if (tail_.size() > kKept) tail_.erase(0, tail_.size() - kKept);
    }

  private:
    static constexpr std::size_t kKept = 4096;
    std::mutex mutex_;
    std::string tail_;
};

ExtensionRedirector& redirector() {
    static ExtensionRedirector instance;
    return instance;
}

std::string programName;

void PostEnded() {
    host().PostCommand(CmdExtensionEnded);
}

}  // namespace

std::vector<std::string> ContractVariables() {
    return {
        "PROCESSID=" + std::to_string(static_cast<unsigned long>(::getpid())),
        "HWND=" + std::to_string(instrument.mainWindow),
        "CH1ADDR=" + Address(instrument.ch1Samples),
        "CH2ADDR=" + Address(instrument.ch2Samples),
        "LEN=" + Address(&instrument.sampleCount),
        "FS=" + Address(&instrument.sampleRate),
    };
}

ConsoleRedirector& extensionRedirector() {
    return redirector();
}

bool StartExtensionProgram(const std::string& program) {
    GuardSignalMemory();
    for (const std::string& variable : ContractVariables()) {
        const auto equals = variable.find('=');
        ::setenv(variable.substr(0, equals).c_str(), variable.c_str() + equals + 1, 1);
    }
    ExtensionRedirector& running = redirector();
    running.Close();
    running.ClearTail();
    programName = program.substr(program.find_last_of('/') + 1);
    if (running.Open(program, GrantMemoryAccess, PostEnded)) return true;
    host().ShowMessage("Cannot start \"" + program + "\": " + std::strerror(running.lastError()));
    return false;
}

std::optional<std::string> ExtensionFailure() {
    const int status = redirector().waitStatus();
    if (status < 0 || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) return std::nullopt;
    if (WIFEXITED(status))
        return programName + " exited with status " + std::to_string(WEXITSTATUS(status));
    const char* name = WIFSIGNALED(status) ? ::sigabbrev_np(WTERMSIG(status)) : nullptr;
    return programName + " was ended by signal " +
           (name != nullptr ? std::string("SIG") + name : "?");
}

std::string ExtensionOutputTail(int lines) {
    std::string tail = redirector().Tail();
    while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r'))
        tail.pop_back();
    std::size_t from = tail.size();  // the first character kept
    for (int n = 0; n < lines && from > 0; ++n) {
        const std::size_t newline = tail.rfind('\n', from - 1);
        from = newline == std::string::npos ? 0 : newline + (n + 1 < lines ? 0 : 1);
    }
    if (from < tail.size() && tail[from] == '\n') ++from;
    return tail.substr(from);
}

void ExtensionEndedCommand() {
    const std::optional<std::string> failure = ExtensionFailure();
    if (!failure) return;
    const std::string tail = ExtensionOutputTail();
    host().ShowMessage(*failure + (tail.empty() ? "." : ". Its last output:\n" + tail));
}

void CgiExtensionCommand() {
    const auto program = host().ChooseOpenFile("CGI Files (*)|*|");
    if (program) StartExtensionProgram(*program);
}

}  // namespace kelvane
