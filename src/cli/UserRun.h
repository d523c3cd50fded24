#pragma once

#include <optional>
#include <string>

#include "cli/CommandLine.h"
#include "cli/OutputFiles.h"
#include "cli/ViewOutputs.h"

namespace kelvane::cli {

// A subcommand that runs a user's program or script on the signal:
//   PROGRAM [INPUT.wav] [state steps] [view outputs] [--out OUT.wav] [SECONDS-OPTION S]
// Prepare loads the input, applies the steps and shows the view (so redraw
// requests draw into it); Finish draws once and writes the outputs, --out
// the signal as stereo 16-bit WAV.
class UserRun {
  public:
    // `secondsOption` names the time limit's option.
    UserRun(const CommandLine& line, std::string_view secondsOption);
    void Prepare();
    void Finish();

    const std::string& program() const { return line_.operand(0); }
    const std::optional<double>& seconds() const { return seconds_; }

  private:
    const CommandLine& line_;
    std::optional<double> seconds_;
    OutputFiles outputs_;
    ViewOutputs view_;
};

}  // namespace kelvane::cli
