/*
 * Serves and fetches the instrument's signal over the share port. RunServe loads an optional file,
 * sets the port and bind address in the instrument state and starts the share server. It then
 * waits for SIGINT or SIGTERM, ticking the generator on its period, until a signal or --count
 * transfers end it. RunFetch copies the address into the state, fetches one block, takes it in as
 * the signal, then draws the view and writes the outputs.
 */
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "cli/CliError.h"
#include "cli/CliHost.h"
#include "cli/OutputFiles.h"
#include "cli/SignalInput.h"
#include "cli/SignalWave.h"
#include "cli/StateSteps.h"
#include "cli/Subcommands.h"
#include "cli/ViewOutputs.h"
#include "core/CommandIds.h"
#include "core/InstrumentState.h"
#include "network/NetClient.h"
#include "network/ShareServer.h"
#include "network/Sockets.h"
#include "shell/CommandSet.h"
#include "shell/RedrawView.h"
#include "shell/TickSteps.h"

namespace kelvane::cli {

namespace {

// SIGINT and SIGTERM, blocked so they are waited for rather than delivered.
sigset_t EndSignals() {
    // One set serves both for blocking and for the wait, so the signals waited for are exactly
    // those blocked.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

}  // namespace

// Serves the signal (a file's, or the generator's on its timer) on the share
// port until interrupted or until --count transfers have been sent.
int RunServe(const CommandLine& line) {
    // Zero means no generator ticks: the generator is not started and the loop only polls every
    // 0.1 s.
    const double ticksPerSecond = line.Number("--ticks-per-second").value_or(0);
    // Zero or less means no transfer limit; only a signal ends the serving.
    const long count = line.Whole("--count").value_or(0);
    if (!line.operand(0).empty()) LoadInput(line.operand(0));
    instrument.sharePort = line.Whole("--port").value_or(SharePort);
    StateSteps(line).Apply();
    if (const auto bind = line.Text("--bind")) {
        // The field needs a byte for the terminating NUL, so a field of N bytes takes at most N−1
        // characters.
        if (bind->size() >= TextFieldSize)
            throw CliError("the address \"" + *bind + "\" is too long");
        // Zeroing the whole field first leaves no bytes from an earlier address behind the shorter
        // copy.
        std::memset(instrument.shareBind, 0, TextFieldSize);
        std::strncpy(instrument.shareBind, bind->c_str(), TextFieldSize - 1);
    }
    const sigset_t endSignals = EndSignals();
    ::pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);  // before the server thread starts
    std::string reason;
    if (!shareServer().Start(instrument.sharePort, instrument.shareBind, &reason)) {
        throw CliError("cannot listen on port " + std::to_string(instrument.sharePort) + ": " +
                       reason);
    }
    instrument.shareServerRunning = 1;
    // An empty bind field means the server listens on every IPv4 interface.
    const std::string where = instrument.shareBind[0] != '\0' ? TrimmedAddress(instrument.shareBind)
                                                              : std::string("every IPv4 interface");
    std::printf("serving on port %d (%s)\n", instrument.sharePort, where.c_str());
    std::fflush(stdout);

    using Clock = std::chrono::steady_clock;
    // Without ticks the loop only looks at the transfer count now and then.
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(ticksPerSecond > 0 ? 1.0 / ticksPerSecond : 0.1));
    // The generator is started only when it will be ticked.
    if (ticksPerSecond > 0 && instrument.generatorActive == 0) RunCommand(CmdSignalGenerator);
    Clock::time_point next = Clock::now() + period;
    for (;;) {
        if (count > 0 && shareServer().transfers() >= count) break;
        // When a tick is overdue the wait is zero. The timeout is split for timespec: 0.1 s
        // becomes {0, 100000000}.
        const auto wait = std::max(next - Clock::now(), Clock::duration::zero());
        const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(wait).count();
        const timespec timeout{nanoseconds / 1000000000, nanoseconds % 1000000000};
        // A positive result is a caught signal. A timeout or interruption returns -1 and the loop
        // goes on.
        if (::sigtimedwait(&endSignals, nullptr, &timeout) > 0) break;
        if (Clock::now() >= next) {
            if (ticksPerSecond > 0) CycleTick();
            // Advancing from the previous deadline rather than from now keeps the tick rate from
            // drifting. After a delay, the missed ticks run back to back with zero waits.
            next += period;
        }
    }
    shareServer().Stop();
    return 0;
}

// Fetches the signal of a share server once and writes what arrived.
int RunFetch(const CommandLine& line) {
    const std::string& address = line.operand(0);
    if (address.size() >= TextFieldSize) throw CliError("the address \"" + address + "\" is too long");
    OutputFiles outputs;
    ViewOutputs view(outputs, line);
    instrument.sharePort = line.Whole("--port").value_or(SharePort);
    StateSteps(line).Apply(&outputs);
    std::memset(instrument.shareAddress, 0, TextFieldSize);
    std::strncpy(instrument.shareAddress, address.c_str(), TextFieldSize - 1);
    const FetchedBlock block =
        FetchShareBlock(instrument.shareAddress, instrument.sharePort, instrument.netTimeoutMs);
    // Only a bad address is a usage error; every other fetch failure surfaces through
    // TakeFetchedBlock's note as a RunError.
    if (block.outcome == FetchedBlock::BadAddress) throw CliError(block.why);
    std::string note;
    if (TakeFetchedBlock(block, SharePeer(), &note) != 1) throw RunError(note);
    // A block that was taken may still carry a note, which is printed but does not fail the run.
    if (!note.empty()) PrintMessage(note);

    view.DrawAndAdd();
    // The WAV file is written only with --out; the view outputs are written either way.
    if (const auto out = line.Text("--out")) outputs.Add(*out, SignalWaveBytes());
    outputs.WriteAll();
    return 0;
}

}  // namespace kelvane::cli
