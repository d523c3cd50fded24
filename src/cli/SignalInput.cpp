/*
 * Brings a signal into the instrument state for the subcommands. LoadInput refuses a path that is
 * not a readable file, then reads it as a signal file; either failure becomes a CliError naming
 * the path. RunGeneratorTicks starts the generator when it is off, then steps the cycle timer.
 */
#include "cli/SignalInput.h"

#include "cli/CliError.h"
#include "core/CommandIds.h"
#include "core/InstrumentState.h"
#include "shell/CommandSet.h"
#include "shell/TickSteps.h"
#include "sources/SignalFile.h"

namespace kelvane::cli {

int LoadInput(const std::string& path) {
    if (const auto what = NotAFileToRead(path))
        throw CliError("cannot open \"" + path + "\": " + *what);
    SignalFileFacts facts;
    if (const auto refusal = ReadSignalFile(path, facts)) {
        throw CliError("cannot read \"" + path + "\": " + *refusal);
    }
    return facts.channels;
}

void RunGeneratorTicks(int ticks) {
    if (instrument.generatorActive == 0) RunCommand(CmdSignalGenerator);
    // Checked again after the toggle command, which can leave the generator off; without this
    // check the ticks would run with no generator.
    if (instrument.generatorActive == 0) {
        throw CliError("the generator cannot start while recording (recordingActive=1)");
    }
    for (int i = 0; i < ticks; ++i)
        CycleTick();
}

}  // namespace kelvane::cli
