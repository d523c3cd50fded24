/*
 * Runs a user's program or script. Prepare loads operand 1 when it is given, applies the state
 * steps into the shared outputs and shows the view. Finish draws once, adds --out, and writes
 * every output together.
 */
#include "cli/UserRun.h"

#include "cli/SignalInput.h"
#include "cli/SignalWave.h"
#include "cli/StateSteps.h"

namespace kelvane::cli {

UserRun::UserRun(const CommandLine& line, std::string_view secondsOption)
    : line_(line), seconds_(line.Number(secondsOption)), view_(outputs_, line) {}

void UserRun::Prepare() {
    if (!line_.operand(1).empty()) LoadInput(line_.operand(1));
    StateSteps(line_).Apply(&outputs_);
    view_.Show();
}

void UserRun::Finish() {
    view_.DrawAndAdd();
    if (const auto out = line_.Text("--out")) outputs_.Add(*out, SignalWaveBytes());
    outputs_.WriteAll();
}

}  // namespace kelvane::cli
