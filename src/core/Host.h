#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace kelvane {

// Parameter dialogs the commands open; the front end builds them.
enum class DialogId {
    SaveParameters,
    RecordingParameters,
    GeneratorParameters,
    PlayingParameters,
    SpectrumParameters,
    ZoomParameters,
    OctaveParameters,
    FilterDesign,
    WaveletParameters,
    ScriptEditor,
    NetParameters,
    AnalyserParameters,
    MeasurementParameters,
};

// What the commands ask of their surroundings: the window's services in the
// desktop instrument, quieter stand-ins in kelvane-cli and in tests. Every
// call is made on the user-interface thread.
class Host {
  public:
    virtual ~Host() = default;
    // A modal message box with one OK button. Displays never call it: they
    // record a notice on their canvas (RecordNotice), which the front end
    // shows once the image is presented.
    virtual void ShowMessage(const std::string& text) = 0;
    // An open-file chooser; `filter` has the form "Data Files (*.wav)|*.wav|".
    // Returns the chosen path, or nothing when the user cancels.
    virtual std::optional<std::string> ChooseOpenFile(const std::string& filter) = 0;
    // A save-file chooser that asks before overwriting; as ChooseOpenFile.
    virtual std::optional<std::string> ChooseSaveFile(const std::string& filter) = 0;
    // A message box of a script with the button set `buttons` (0 OK, 1 OK
    // Cancel, 2 Abort Retry Ignore, 3 Yes No Cancel, 4 Yes No, 5 Retry
    // Cancel); returns the button chosen (1 OK, 2 Cancel, 3 Abort, 4 Retry,
    // 5 Ignore, 6 Yes, 7 No).
    virtual int AskButton(const std::string& text, int buttons, const std::string& title) = 0;
    // The "Parameters InputBox": shows `title` and offers `initial`; returns
    // the text typed (at most kInputBoxLength characters) or nothing when the
    // user cancels.
    virtual std::optional<std::string> AskText(const std::string& title, const std::string& initial) = 0;
    // Runs command `id` when the front end next handles its events: after a
    // running script, or while the script waits in a dialog. Any thread may
    // post.
    virtual void PostCommand(int id) = 0;
    // A sound device has news (a recorded frame is ready, or a device went
    // away): runs SoundTick when the front end next handles its events.
    // Called on the audio threads.
    virtual void WakeForSound() = 0;
    // Asked now and then while a script runs, `elapsed` after it started;
    // false stops the script. The window offers a Stop button once a script
    // has run for a while.
    virtual bool KeepScriptRunning(std::chrono::milliseconds elapsed) = 0;
    // The script has ended (the window takes its Stop button away).
    virtual void ScriptEnded() = 0;
    // Runs a parameter dialog modally.
    virtual void RunDialog(DialogId dialog) = 0;
    // Puts a picture of the view's client area on the clipboard; false when
    // there is no clipboard (the host has said so).
    virtual bool CopyViewImage() = 0;
    // The view's picture as a PNG file, as kelvane-cli --png writes it;
    // nothing without a view (the host has said so).
    virtual std::optional<std::string> ViewPictureFile() = 0;
    // Puts plain text on the clipboard; false as above.
    virtual bool CopyText(const std::string& text) = 0;
    // A passing note in the status bar (no box, nothing to acknowledge).
    virtual void ShowStatus(const std::string& text) = 0;
    virtual void OpenHelp() = 0;
    virtual void OpenHomePage() = 0;
    virtual void ShowAbout() = 0;
    // The one periodic cycle timer: arms it, or re-arms it with a new period;
    // and kills it.
    virtual void StartTimer(int periodMs) = 0;
    virtual void StopTimer() = 0;
    // The live views' timer: about 30 times a second runs LiveTick while the
    // generator runs. False, and nothing started, for a host without one
    // (kelvane-cli and tests run the generator's own ticks alone).
    virtual bool StartLiveTimer() = 0;
    virtual void StopLiveTimer() = 0;
    // Ends the program the ordinary way.
    virtual void Exit() = 0;
    // Pictures a whole sound file as a spectrogram in a window of its own,
    // computed in the background with its progress and a way to cancel.
    virtual void ShowFileSpectrogram(const std::string& path) = 0;
    // A file just read holds `frames` frames, more than the displays took:
    // the window says so and offers the whole-file spectrogram.
    virtual void OfferFileSpectrogram(const std::string& path, long long frames) = 0;
    // A file has been read as the signal: the window lists it among the
    // recent files.
    virtual void NoteFileRead(const std::string& path) = 0;
};

// The longest title and answer of the "Parameters InputBox".
inline constexpr std::size_t kInputBoxLength = 79;

// The first button of a button set of AskButton (what Return chooses).
int FirstButton(int buttons);

// A host without surroundings: every service does nothing, choosers return
// nothing. Front ends without windows build on it.
class QuietHost : public Host {
  public:
    std::optional<std::string> ChooseOpenFile(const std::string&) override { return {}; }
    std::optional<std::string> ChooseSaveFile(const std::string&) override { return {}; }
    int AskButton(const std::string&, int buttons, const std::string&) override { return FirstButton(buttons); }
    std::optional<std::string> AskText(const std::string&, const std::string&) override { return {}; }
    void PostCommand(int) override {}
    void WakeForSound() override {}
    bool KeepScriptRunning(std::chrono::milliseconds) override { return true; }
    void ScriptEnded() override {}
    void RunDialog(DialogId) override {}
    bool CopyViewImage() override { return false; }
    std::optional<std::string> ViewPictureFile() override { return {}; }
    bool CopyText(const std::string&) override { return false; }
    void ShowStatus(const std::string&) override {}
    void OpenHelp() override {}
    void OpenHomePage() override {}
    void ShowAbout() override {}
    void StartTimer(int) override {}
    void StopTimer() override {}
    bool StartLiveTimer() override { return false; }
    void StopLiveTimer() override {}
    void Exit() override {}
    void ShowMessage(const std::string&) override {}
    void ShowFileSpectrogram(const std::string&) override {}
    void OfferFileSpectrogram(const std::string&, long long) override {}
    void NoteFileRead(const std::string&) override {}
};

// The host the commands use. Until a front end installs one, a QuietHost is
// in place.
Host& host();
void SetHost(Host* newHost);

}  // namespace kelvane
