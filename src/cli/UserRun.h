#pragma once

#include <optional>
#include <string>

#include "cli/OutputFiles.h"
#include "cli/StateSteps.h"
#include "cli/Subcommands.h"
#include "cli/ViewOutputs.h"

namespace kelvane::cli {

// A subcommand that runs a user's program or script on the signal:
//   PROGRAM [INPUT.wav] [state steps] [view outputs] [--out OUT.wav] [SECONDS-OPTION S]
// Prepare loads the input, applies the steps and shows the view (so redraw
// requests draw into it); Finish draws once and writes the outputs, --out
// the signal as stereo 16-bit WAV.
class UserRun {
  public:
    // Reads the arguments; `secondsOption` names the time limit's option,
    // `what` the program in the message when it is missing.
    UserRun(const Arguments& args, const char* secondsOption, const char* what);
    void Prepare();
    void Finish();

    const std::string& program() const { return program_; }
    const std::optional<double>& seconds() const { return seconds_; }

  private:
    std::string program_, input_, out_;
    std::optional<double> seconds_;
    StateSteps steps_;
    OutputFiles outputs_;
    ViewOutputs view_{outputs_};
};

}  // namespace kelvane::cli
