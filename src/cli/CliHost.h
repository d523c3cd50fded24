#pragma once

#include "shell/Host.h"

namespace kelvane::cli {

// The CLI's surroundings: no windows, no clipboard, no timer (the CLI runs
// ticks itself); messages go to standard error.
class CliHost : public QuietHost {
  public:
    void ShowMessage(const std::string& text) override;
};

}  // namespace kelvane::cli
