#include <cstdio>
#include <variant>
#include <vector>

#include "cli/CliError.h"
#include "cli/OutputFiles.h"
#include "cli/SignalInput.h"
#include "cli/StateSteps.h"
#include "cli/Subcommands.h"
#include "core/InstrumentState.h"
#include "measurement/InstrumentMeasurements.h"
#include "measurement/MeasurementReport.h"

namespace kelvane::cli {

// Measures the levels and distortion of each channel: of INPUT at the file's
// own resolution, or, without one, of the instrument's signal after the
// state steps and generator ticks (as render makes it). Prints an aligned
// table, or one JSON object with --json.
int RunMeasure(const CommandLine& line) {
    const std::string& input = line.operand(0);
    MeasurementReport report;
    OutputFiles outputs;
    if (!input.empty()) {
        if (line.Has("--command") || line.Has("--ticks"))
            throw CliError(
                "--command and --ticks make the instrument's signal; a file is measured as it is "
                "stored");
        StateSteps(line).Apply(&outputs);  // the fields: measureFundamental ...
        auto measured = MeasureFile(input, CurrentMeasurementSettings());
        if (const auto* why = std::get_if<std::string>(&measured)) throw CliError(*why);
        report = std::get<MeasurementReport>(measured);
    } else {
        StateSteps(line).Apply(&outputs);
        if (const int ticks = line.Whole("--ticks").value_or(0); ticks > 0)
            RunGeneratorTicks(ticks);
        report = MeasureInstrumentSignal(false);
    }
    outputs.Add("-", line.Has("--json") ? MeasurementJson(report) : MeasurementTable(report));
    outputs.WriteAll();
    return 0;
}

}  // namespace kelvane::cli
