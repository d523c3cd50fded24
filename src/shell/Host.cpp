#include "shell/Host.h"

namespace kelvane {

namespace {

class NoHost : public Host {
  public:
    void ShowMessage(const std::string&) override {}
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

NoHost noHost;
Host* currentHost = &noHost;

}  // namespace

Host& host() {
    return *currentHost;
}

void SetHost(Host* newHost) {
    currentHost = newHost != nullptr ? newHost : &noHost;
}

}  // namespace kelvane
