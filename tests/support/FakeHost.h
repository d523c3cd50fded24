#pragma once

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "core/Host.h"

namespace kelvane::test {

// A host that records what the commands ask of it and answers file choosers
// from a queue. Installed for its lifetime.
class FakeHost : public Host {
  public:
    FakeHost() { SetHost(this); }
    ~FakeHost() override { SetHost(nullptr); }

    std::optional<std::string> ChooseOpenFile(const std::string& filter) override {
        filters.push_back(filter);
        if (choices.empty()) return std::nullopt;
        std::string choice = choices.front();
        choices.pop_front();
        return choice;
    }
    std::optional<std::string> ChooseSaveFile(const std::string& filter) override {
        saveFilters.push_back(filter);
        return ChooseOpenFile(filter);
    }
    int AskButton(const std::string& text, int buttons, const std::string&) override {
        messages.push_back(text);
        return FirstButton(buttons);
    }
    std::optional<std::string> AskText(const std::string& title, const std::string&) override {
        askedTitles.push_back(title);
        if (answers.empty()) return std::nullopt;
        std::optional<std::string> answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void PostCommand(int id) override {
        const std::lock_guard lock(postMutex);
        posted.push_back(id);
        postedChanged.notify_all();
    }
    // Tests run the frame's tick themselves.
    void WakeForSound() override {}
    // Waits (at most `limit`) until `command` has been posted, and takes it
    // off the list; false when it was not.
    bool WaitForPosted(int command, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        std::unique_lock lock(postMutex);
        const auto found = [&] {
            return std::find(posted.begin(), posted.end(), command) != posted.end();
        };
        if (!postedChanged.wait_for(lock, limit, found)) return false;
        posted.erase(std::find(posted.begin(), posted.end(), command));
        return true;
    }
    // Says stop once `scriptChecksAllowed` questions have been answered
    // (negative: never).
    bool KeepScriptRunning(std::chrono::milliseconds) override {
        return scriptChecksAllowed < 0 || scriptChecks++ < scriptChecksAllowed;
    }
    void ScriptEnded() override { ++scriptsEnded; }
    void RunDialog(DialogId dialog) override { dialogs.push_back(dialog); }
    bool CopyViewImage() override {
        ++imageCopies;
        return true;
    }
    std::optional<std::string> ViewPictureFile() override { return picture; }
    bool CopyText(const std::string& text) override {
        copiedText = text;
        return true;
    }
    void ShowStatus(const std::string& text) override { statuses.push_back(text); }
    void OpenHelp() override { ++helpOpened; }
    void OpenHomePage() override { ++homeOpened; }
    void ShowAbout() override { ++aboutShown; }
    void StartTimer(int periodMs) override { timerPeriods.push_back(periodMs); }
    void StopTimer() override { ++timerStops; }
    // With `liveTimer` set the host plays a window's live timer (the test runs
    // LiveTick itself).
    bool StartLiveTimer() override {
        liveTimerRunning = liveTimer;
        return liveTimer;
    }
    void StopLiveTimer() override { liveTimerRunning = false; }
    void Exit() override { ++exits; }
    void ShowFileSpectrogram(const std::string& path) override {
        spectrogramsShown.push_back(path);
    }
    void OfferFileSpectrogram(const std::string& path, long long frames) override {
        spectrogramsOffered.emplace_back(path, frames);
    }
    void NoteFileRead(const std::string& path) override { filesRead.push_back(path); }

    std::mutex postMutex;
    std::condition_variable postedChanged;
    std::vector<std::string> messages;  // message boxes (scripts' too), in the order shown
    std::vector<std::string> statuses;
    std::vector<std::string> filesRead;  // noted as recent
    std::vector<std::string> filters;  // every chooser's, save choosers' too
    std::vector<std::string> saveFilters;
    std::vector<std::string> askedTitles;
    std::deque<std::optional<std::string>> answers;  // for AskText; none left: Cancel
    std::vector<int> posted;
    int scriptChecksAllowed = -1, scriptChecks = 0, scriptsEnded = 0;
    std::deque<std::string> choices;
    std::vector<DialogId> dialogs;
    std::string copiedText;
    std::optional<std::string> picture;  // what ViewPictureFile gives
    std::vector<int> timerPeriods;
    bool liveTimer = false, liveTimerRunning = false;
    std::vector<std::string> spectrogramsShown;
    std::vector<std::pair<std::string, long long>> spectrogramsOffered;
    int imageCopies = 0, helpOpened = 0, homeOpened = 0, aboutShown = 0, timerStops = 0, exits = 0;

    void ShowMessage(const std::string& text) override { messages.push_back(text); }
};

}  // namespace kelvane::test
