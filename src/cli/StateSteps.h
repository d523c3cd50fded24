#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/CommandLine.h"

namespace kelvane::cli {

class OutputFiles;

// The options that change the instrument state (--display MODE, --set
// NAME=VALUE and --command ID), applied later in the order given, after the
// settings file of --settings. Their values were checked when the command
// line was read. --save-settings then takes the settings as they stand: an
// output among `outputs`, or without them written at once.
class StateSteps {
  public:
    explicit StateSteps(const CommandLine& line);
    void Apply(OutputFiles* outputs = nullptr) const;

  private:
    std::vector<CommandLine::Given> steps_;
    std::optional<std::string> settings_, saveSettings_;
};

// Display mode of a number 0..16 or a name ("waveform", "power", ...);
// throws CliError for anything else.
int ParseDisplayMode(const std::string& text);

}  // namespace kelvane::cli
