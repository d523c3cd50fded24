#pragma once

#include "core/Host.h"

namespace kelvane {

class MainFrame;

// The desktop's services for the commands: message boxes, file choosers,
// dialogs, the clipboard, the browser and the frame's cycle timer.
class DesktopHost : public Host {
  public:
    explicit DesktopHost(MainFrame& frame) : frame_(frame) {}

    std::optional<std::string> ChooseOpenFile(const std::string& filter) override;
    void RunDialog(DialogId dialog) override;
    bool CopyViewImage() override;
    bool CopyText(const std::string& text) override;
    void ShowStatus(const std::string& text) override;
    void OpenHelp() override;
    void OpenHomePage() override;
    void ShowAbout() override;
    void StartTimer(int periodMs) override;
    void StopTimer() override;
    void Exit() override;

  protected:
    void ShowMessageBox(const std::string& text) override;

  private:
    MainFrame& frame_;
};

}  // namespace kelvane
