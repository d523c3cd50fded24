#pragma once

#include "core/Host.h"
#include "platform/ui/RunningScriptBox.h"

namespace kelvane {

class MainFrame;

// The desktop's services for the commands: message boxes, file choosers,
// dialogs, the clipboard, the browser, the frame's cycle timer, and the
// way out of a long-running script.
class DesktopHost : public Host {
  public:
    explicit DesktopHost(MainFrame& frame);

    std::optional<std::string> ChooseOpenFile(const std::string& filter) override;
    std::optional<std::string> ChooseSaveFile(const std::string& filter) override;
    int AskButton(const std::string& text, int buttons, const std::string& title) override;
    std::optional<std::string> AskText(const std::string& title, const std::string& initial) override;
    void PostCommand(int id) override;
    void WakeForSound() override;
    bool KeepScriptRunning(std::chrono::milliseconds elapsed) override;
    void ScriptEnded() override;
    void RunDialog(DialogId dialog) override;
    bool CopyViewImage() override;
    std::optional<std::string> ViewPictureFile() override;
    bool CopyText(const std::string& text) override;
    void ShowStatus(const std::string& text) override;
    void OpenHelp() override;
    void OpenHomePage() override;
    void ShowAbout() override;
    void StartTimer(int periodMs) override;
    void StopTimer() override;
    bool StartLiveTimer() override;
    void StopLiveTimer() override;
    void Exit() override;
    void ShowFileSpectrogram(const std::string& path) override;
    void OfferFileSpectrogram(const std::string& path, long long frames) override;
    void NoteFileRead(const std::string& path) override;
    // Opens a mail to the contact address, or says where to write.
    void WriteMail();

    void ShowMessage(const std::string& text) override;

  private:
    MainFrame& frame_;
    RunningScriptBox runningScript_;
};

}  // namespace kelvane
