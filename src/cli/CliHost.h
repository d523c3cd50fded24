#pragma once

#include "shell/Host.h"

namespace kelvane::cli {

// The CLI's surroundings: no windows, no clipboard, no timer (the CLI runs
// ticks itself); messages go to standard error.
class CliHost : public Host {
  public:
    void ShowMessage(const std::string& text) override;
    std::optional<std::string> ChooseOpenFile(const std::string&) override { return {}; }
    void RunDialog(DialogId) override {}
    void CopyViewImage() override {}
    void CopyText(const std::string&) override {}
    void OpenHelp() override {}
    void OpenHomePage() override {}
    void ShowAbout() override {}
    void StartTimer(int) override {}
    void StopTimer() override {}
    void Exit() override {}
};

}  // namespace kelvane::cli
