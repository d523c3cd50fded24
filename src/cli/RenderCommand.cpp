#include "cli/OutputFiles.h"
#include "cli/SignalInput.h"
#include "cli/StateSteps.h"
#include "cli/Subcommands.h"
#include "cli/ViewOutputs.h"

namespace kelvane::cli {

// Loads INPUT.wav (if given), applies the state steps, runs the generator
// for --ticks ticks, then draws the display once into the outputs.
int RunRender(const CommandLine& line) {
    OutputFiles outputs;
    ViewOutputs view(outputs, line);
    if (!line.operand(0).empty()) LoadInput(line.operand(0));
    StateSteps(line).Apply(&outputs);
    if (const int ticks = line.Whole("--ticks").value_or(0); ticks > 0) RunGeneratorTicks(ticks);
    view.DrawAndAdd();
    outputs.WriteAll();
    return 0;
}

}  // namespace kelvane::cli
