#pragma once

#include <string>
#include <vector>

#include "cli/CommandLine.h"

namespace kelvane::cli {

// The options that change the instrument state (--display MODE, --set
// NAME=VALUE and --command ID), applied later in the order given. Their
// values were checked when the command line was read.
class StateSteps {
  public:
    explicit StateSteps(const CommandLine& line);
    void Apply() const;

  private:
    std::vector<CommandLine::Given> steps_;
};

// Display mode of a number 0..16 or a name ("waveform", "power", ...);
// throws CliError for anything else.
int ParseDisplayMode(const std::string& text);

}  // namespace kelvane::cli
