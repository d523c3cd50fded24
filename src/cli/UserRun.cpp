#include "cli/UserRun.h"

#include "cli/CliError.h"

namespace kelvane::cli {

UserRun::UserRun(const Arguments& args, const char* secondsOption, const char* what) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (steps_.Take(args, i) || view_.Take(args, i)) continue;
        if (arg == "--out") {
            out_ = OptionValue(args, i, "a file name or -");
            outputs_.Reserve(out_, arg);
        } else if (arg == secondsOption) {
            seconds_ = SecondsValue(args, i);
        } else if (arg.starts_with("--")) {
            throw CliError("unexpected argument \"" + arg + "\"");
        } else if (program_.empty()) {
            program_ = arg;
        } else if (input_.empty()) {
            input_ = arg;
        } else {
            throw CliError("unexpected argument \"" + arg + "\"");
        }
    }
    if (program_.empty()) throw CliError(std::string("needs the ") + what + " to run");
}

void UserRun::Prepare() {
    if (!input_.empty()) LoadInput(input_);
    steps_.Apply();
    view_.Show();
}

void UserRun::Finish() {
    view_.DrawAndAdd();
    if (!out_.empty()) outputs_.Add(out_, SignalWaveBytes());
    outputs_.WriteAll();
}

}  // namespace kelvane::cli
