#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "cli/CliError.h"
#include "cli/OutputFiles.h"
#include "cli/StateSteps.h"
#include "cli/Subcommands.h"
#include "cli/ViewOutputs.h"
#include "core/CommandIds.h"
#include "core/InstrumentState.h"
#include "core/NumberText.h"
#include "network/NetClient.h"
#include "network/ShareServer.h"
#include "network/Sockets.h"
#include "shell/CommandSet.h"
#include "shell/RedrawView.h"
#include "shell/TickSteps.h"

namespace kelvane::cli {

namespace {

int PortValue(const Arguments& args, std::size_t& i) {
    const int port = ParseCount(OptionValue(args, i, "a port number"), "--port");
    if (port < 1 || port > 65535) throw CliError("--port needs 1..65535, not " + std::to_string(port));
    return port;
}

// SIGINT and SIGTERM, blocked so they are waited for rather than delivered.
sigset_t EndSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

}  // namespace

// Serves the signal (a file's, or the generator's on its timer) on the share
// port until interrupted or until --count transfers have been sent.
int RunServe(const Arguments& args) {
    std::string input;
    int port = SharePort;
    double ticksPerSecond = 0;
    long count = 0;
    StateSteps steps;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (steps.Take(args, i)) continue;
        if (arg == "--port") {
            port = PortValue(args, i);
        } else if (arg == "--ticks-per-second") {
            const std::string& text = OptionValue(args, i, "a rate");
            const auto rate = ParseDouble(text);
            if (!rate || *rate <= 0) throw CliError("--ticks-per-second needs a rate above 0, not \"" + text + "\"");
            ticksPerSecond = *rate;
        } else if (arg == "--count") {
            count = ParseCount(OptionValue(args, i, "a number of transfers"), "--count");
            if (count < 1) throw CliError("--count needs 1 or more, not " + std::to_string(count));
        } else if (arg.starts_with("--") || !input.empty()) {
            throw CliError("unexpected argument \"" + arg + "\"");
        } else {
            input = arg;
        }
    }
    if (!input.empty()) LoadInput(input);
    instrument.sharePort = port;
    steps.Apply();
    const sigset_t endSignals = EndSignals();
    ::pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);  // before the server thread starts
    RunCommand(CmdNetShare);
    if (instrument.shareServerRunning != 1) {
        throw CliError("port " + std::to_string(instrument.sharePort) + " is in use");
    }
    std::printf("serving on port %d\n", instrument.sharePort);
    std::fflush(stdout);

    using Clock = std::chrono::steady_clock;
    // Without ticks the loop only looks at the transfer count now and then.
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(ticksPerSecond > 0 ? 1.0 / ticksPerSecond : 0.1));
    if (ticksPerSecond > 0 && instrument.generatorActive == 0) RunCommand(CmdSignalGenerator);
    Clock::time_point next = Clock::now() + period;
    for (;;) {
        if (count > 0 && shareServer().transfers() >= count) break;
        const auto wait = std::max(next - Clock::now(), Clock::duration::zero());
        const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(wait).count();
        const timespec timeout{nanoseconds / 1000000000, nanoseconds % 1000000000};
        if (::sigtimedwait(&endSignals, nullptr, &timeout) > 0) break;
        if (Clock::now() >= next) {
            if (ticksPerSecond > 0) CycleTick();
            next += period;
        }
    }
    shareServer().Stop();
    return 0;
}

// Fetches the signal of a share server once and writes what arrived.
int RunFetch(const Arguments& args) {
    std::string address, out;
    int port = SharePort;
    StateSteps steps;
    OutputFiles outputs;
    ViewOutputs view(outputs);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (steps.Take(args, i) || view.Take(args, i)) continue;
        if (arg == "--port") {
            port = PortValue(args, i);
        } else if (arg == "--out") {
            out = OptionValue(args, i, "a file name or -");
            outputs.Reserve(out, arg);
        } else if (arg.starts_with("--") || !address.empty()) {
            throw CliError("unexpected argument \"" + arg + "\"");
        } else {
            address = arg;
        }
    }
    if (address.empty()) throw CliError("needs the address of a share server");
    if (address.size() >= TextFieldSize) throw CliError("the address \"" + address + "\" is too long");
    instrument.sharePort = port;
    steps.Apply();
    std::memset(instrument.shareAddress, 0, TextFieldSize);
    std::strncpy(instrument.shareAddress, address.c_str(), TextFieldSize - 1);
    std::string why;
    if (FetchNetData(&why) != 1) throw RunError(why);

    view.DrawAndAdd();
    if (!out.empty()) outputs.Add(out, SignalWaveBytes());
    outputs.WriteAll();
    return 0;
}

}  // namespace kelvane::cli
