#pragma once

#include "core/Host.h"

namespace kelvane::cli {

// The CLI's surroundings: no windows, no clipboard, no timer (the CLI runs
// ticks itself); messages go to standard error.
class CliHost : public QuietHost {
  public:
    bool CopyViewImage() override;
    bool CopyText(const std::string& text) override;

  protected:
    void ShowMessageBox(const std::string& text) override;
};

// Prints a message of the instrument on standard error as one line.
void PrintMessage(const std::string& text);

}  // namespace kelvane::cli
