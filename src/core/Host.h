#pragma once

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
};

// What the commands ask of their surroundings: the window's services in the
// desktop instrument, quieter stand-ins in kelvane-cli and in tests. Every
// call is made on the user-interface thread.
class Host {
  public:
    virtual ~Host() = default;
    // A modal message box with one OK button. While a canvas is current (in
    // the middle of a redraw) no modal loop may run: the text becomes a
    // notice of that canvas, shown once the image is presented.
    void ShowMessage(const std::string& text);
    // An open-file chooser; `filter` has the form "Data Files (*.wav)|*.wav|".
    // Returns the chosen path, or nothing when the user cancels.
    virtual std::optional<std::string> ChooseOpenFile(const std::string& filter) = 0;
    // Runs a parameter dialog modally.
    virtual void RunDialog(DialogId dialog) = 0;
    // Puts a picture of the view's client area on the clipboard; false when
    // there is no clipboard (the host has said so).
    virtual bool CopyViewImage() = 0;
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
    // Ends the program the ordinary way.
    virtual void Exit() = 0;

  protected:
    virtual void ShowMessageBox(const std::string& text) = 0;
};

// A host without surroundings: every service does nothing, choosers return
// nothing. Front ends without windows build on it.
class QuietHost : public Host {
  public:
    std::optional<std::string> ChooseOpenFile(const std::string&) override { return {}; }
    void RunDialog(DialogId) override {}
    bool CopyViewImage() override { return false; }
    bool CopyText(const std::string&) override { return false; }
    void ShowStatus(const std::string&) override {}
    void OpenHelp() override {}
    void OpenHomePage() override {}
    void ShowAbout() override {}
    void StartTimer(int) override {}
    void StopTimer() override {}
    void Exit() override {}

  protected:
    void ShowMessageBox(const std::string&) override {}
};

// The host the commands use. Until a front end installs one, a QuietHost is
// in place.
Host& host();
void SetHost(Host* newHost);

}  // namespace kelvane
