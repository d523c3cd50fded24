#pragma once

#include "core/Host.h"

namespace kelvane::cli {

// The CLI's surroundings: no windows, no clipboard, no timer (the CLI runs
// ticks itself), no status bar (subcommands report outcomes themselves);
// messages go to standard error.
class CliHost : public QuietHost {
  public:
    std::optional<std::string> ChooseSaveFile(const std::string& filter) override;
    bool CopyViewImage() override;
    std::optional<std::string> ViewPictureFile() override;
    bool CopyText(const std::string& text) override;
    void RunDialog(DialogId dialog) override;
    void ShowFileSpectrogram(const std::string& path) override;

    void ShowMessage(const std::string& text) override;
};

// Prints a message of the instrument on standard error as one line.
void PrintMessage(const std::string& text);

}  // namespace kelvane::cli
