#include "extensions/CgiExtension.h"

#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/Host.h"
#include "core/InstrumentState.h"

namespace kelvane {

namespace {

std::string Address(const void* object) {
    return std::to_string(reinterpret_cast<std::uintptr_t>(object));
}

// Lets the child (and its own children) read and write this process's
// memory on systems where Yama restricts that to declared tracers. Where
// Yama is absent the call fails with EINVAL and nothing is needed.
void GrantMemoryAccess(pid_t child) {
#ifdef __linux__
    ::prctl(PR_SET_PTRACER, static_cast<unsigned long>(child), 0, 0, 0);
#else
    (void)child;
#endif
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
    static ConsoleRedirector redirector;
    return redirector;
}

bool StartExtensionProgram(const std::string& program) {
    for (const std::string& variable : ContractVariables()) {
        const auto equals = variable.find('=');
        ::setenv(variable.substr(0, equals).c_str(), variable.c_str() + equals + 1, 1);
    }
    ConsoleRedirector& redirector = extensionRedirector();
    redirector.Close();
    if (redirector.Open(program, GrantMemoryAccess)) return true;
    host().ShowMessage("Cannot start \"" + program + "\": " + std::strerror(redirector.lastError()));
    return false;
}

void CgiExtensionCommand() {
    const auto program = host().ChooseOpenFile("CGI Files (*)|*|");
    if (program) StartExtensionProgram(*program);
}

}  // namespace kelvane
