// Fuzzes kelvane-cli's command lines: the first byte picks a subcommand, the
// rest are its arguments, split at zero bytes. They are read against the
// subcommand's declaration as kelvane-cli reads them (every value checked,
// --set NAME=VALUE against the field table), and a line that reads is
// applied to the state: its --display and --set steps.
//
// Nothing outside the process changes: no subcommand runs, and a line with
// a settings file to load or save, or a command to run, is read (a settings
// file named is checked as kelvane-cli checks it) but not applied.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>
#include <string>

#include "cli/CommandLine.h"
#include "cli/StateSteps.h"
#include "cli/Subcommands.h"
#include "core/InstrumentState.h"

namespace {

using namespace kelvane;

constexpr std::size_t kMostArguments = 32;

cli::Arguments Split(const std::uint8_t* data, std::size_t size) {
    cli::Arguments args(1);
    for (std::size_t i = 0; i < size && args.size() <= kMostArguments; ++i) {
        if (data[i] == 0) {
            args.emplace_back();
        } else {
            args.back() += static_cast<char>(data[i]);
        }
    }
    return args;
}

// Whether applying the line would read or write a file or run a command.
bool ReachesOutside(const cli::Arguments& args) {
    for (const std::string& arg : args) {
        if (arg == "--settings" || arg == "--save-settings" || arg == "--command") return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const InstrumentState defaults;
    if (size == 0) return 0;
    const std::span<const cli::Subcommand> subcommands = cli::Subcommands();
    const cli::Subcommand& subcommand = subcommands[data[0] % subcommands.size()];
    const cli::Arguments args = Split(data + 1, size - 1);
    const bool outside = ReachesOutside(args);
    instrument = defaults;
    try {
        const cli::CommandLine line(subcommand, args);
        if (!outside) cli::StateSteps(line).Apply();
    } catch (const std::exception&) {
        // A refused line: what kelvane-cli reports and exits 2 for.
    }
    return 0;
}
