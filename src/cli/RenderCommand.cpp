#include "cli/CliError.h"
#include "cli/OutputFiles.h"
#include "cli/StateSteps.h"
#include "cli/Subcommands.h"
#include "cli/ViewOutputs.h"

namespace kelvane::cli {

// Loads INPUT.wav (if given), applies the state steps, runs the generator
// for --ticks ticks, then draws the display once into the outputs.
int RunRender(const Arguments& args) {
    std::string input;
    int ticks = 0;
    StateSteps steps;
    OutputFiles outputs;
    ViewOutputs view(outputs);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (steps.Take(args, i) || view.Take(args, i)) continue;
        if (arg == "--ticks") {
            ticks = TicksValue(args, i);
        } else if (arg.starts_with("--") || !input.empty()) {
            throw CliError("unexpected argument \"" + arg + "\"");
        } else {
            input = arg;
        }
    }

    if (!input.empty()) LoadInput(input);
    steps.Apply();
    if (ticks > 0) RunGeneratorTicks(ticks);
    view.DrawAndAdd();
    outputs.WriteAll();
    return 0;
}

}  // namespace kelvane::cli
