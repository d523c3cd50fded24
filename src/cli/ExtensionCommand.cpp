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

using Clock = std::chrono::steady_clock;

// Runs the commands the program has posted, as the window does (redraw
// requests merged), stopping at the deadline.
void RunRequests(CommandSignals& requests, Clock::time_point deadline) {
    for (const int command : MergedRequests(requests.Take())) {
        if (Clock::now() > deadline) return;
        RunCommand(command);
    }
}

[[noreturn]] void TimedOut(double timeoutSeconds) {
    throw RunError("the program did not end within " + Format("%g", timeoutSeconds) +
                   " s and was stopped");
}

// Runs posted commands until the program exits; on time-out ends it (and
// whatever it started in its session) and throws.
void WaitForProgram(CommandSignals& requests, double timeoutSeconds) {
    ConsoleRedirector& redirector = extensionRedirector();
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(timeoutSeconds));
    while (!redirector.ChildEnded()) {
        if (Clock::now() > deadline) {
            ::kill(-redirector.child(), SIGKILL);
            redirector.Close();
            TimedOut(timeoutSeconds);
        }
        pollfd ready{requests.descriptor(), POLLIN, 0};
        ::poll(&ready, 1, 20);
        RunRequests(requests, deadline);
    }
    RunRequests(requests, deadline);  // what it posted just before it ended
    redirector.Close();
    if (Clock::now() > deadline) TimedOut(timeoutSeconds);
    if (const auto failure = ExtensionFailure()) {
        const std::string tail = ExtensionOutputTail();
        throw RunError(*failure + (tail.empty() ? "" : "; its last output:\n" + tail));
    }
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
