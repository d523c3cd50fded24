#include <poll.h>
#include <signal.h>

#include <chrono>

#include "cli/CliError.h"
#include "cli/Subcommands.h"
#include "cli/UserRun.h"
#include "core/Numeric.h"
#include "extensions/CgiExtension.h"
#include "platform/process/CommandSignals.h"
#include "shell/CommandSet.h"

namespace kelvane::cli {

namespace {

// Runs the commands the program has posted, as the window does.
void RunRequests(CommandSignals& requests) {
    for (const int command : requests.Take()) {
        if (IsCommand(command)) RunCommand(command);
    }
}

// Runs posted commands until the program exits; on time-out ends it (and
// whatever it started in its session) and throws.
void WaitForProgram(CommandSignals& requests, double timeoutSeconds) {
    ConsoleRedirector& redirector = extensionRedirector();
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (!redirector.ChildEnded()) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(-redirector.child(), SIGKILL);
            redirector.Close();
            throw RunError("the program did not end within " + Format("%g", timeoutSeconds) +
                           " s and was stopped");
        }
        pollfd ready{requests.descriptor(), POLLIN, 0};
        ::poll(&ready, 1, 20);
        RunRequests(requests);
    }
    RunRequests(requests);  // what it posted just before it ended
    redirector.Close();
}

}  // namespace

// Starts PROGRAM as "CGI Extension" does (the six variables, the redirector),
// runs the commands it posts until it exits, then draws once and writes the
// outputs; --out writes the final signal as a stereo WAV file.
int RunExtension(const CommandLine& line) {
    UserRun run(line, "--timeout");
    run.Prepare();
    CommandSignals requests;
    if (!StartExtensionProgram(run.program())) throw RunError("the program did not start");
    WaitForProgram(requests, run.seconds().value_or(30.0));
    run.Finish();
    return 0;
}

}  // namespace kelvane::cli
