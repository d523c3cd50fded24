/*
 * Puts the host services that commands use onto the desktop frame. Message boxes, file choosers
 * and text prompts run as modal dialogs over the frame and turn cancellation into an empty
 * optional or a fixed button answer. Parameter dialogs run through RunDialog, which stores the
 * devices and redraws after an accepted dialog. Timers, the status bar and the clipboard go to the
 * frame or the application. Help, home page and mail go through QDesktopServices, and a message
 * saying where to go replaces any link that cannot be opened.
 */
#include "platform/ui/DesktopHost.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QStatusBar>
#include <QUrl>

#include "core/InstrumentState.h"
#include "platform/ui/AboutDialog.h"
#include "platform/ui/AnalyserDialog.h"
#include "platform/ui/AudioDialogs.h"
#include "platform/ui/DesktopMemory.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/FileSpectrogramWindow.h"
#include "platform/ui/FilterDesignDialog.h"
#include "platform/ui/GeneratorDialog.h"
#include "platform/ui/InputBoxDialog.h"
#include "platform/ui/LevelAndBandDialogs.h"
#include "platform/ui/MainFrame.h"
#include "platform/ui/MeasurementDialog.h"
#include "platform/ui/NetParametersDialog.h"
#include "platform/ui/OctaveDialog.h"
#include "platform/ui/PlotViewWidget.h"
#include "platform/ui/Product.h"
#include "platform/ui/SaveParametersDialog.h"
#include "platform/ui/ScriptEditorDialog.h"
#include "platform/ui/WaveletDialog.h"
#include "render/PngFile.h"
#include "shell/RedrawView.h"
#include "shell/TickSteps.h"

namespace kelvane {

namespace {

// The buttons of a script's message box, by the button set's number, and the
// number a script gets for each.
struct ScriptButton {
    // One button of a script's message box, paired with the number the script receives when that
    // button is pressed.
    QMessageBox::StandardButton button;
    int answer;
};

// Only the low three bits select the set, so 9 acts as 1. Set 0 and the unused values 6 and 7 give
// a single OK. The answers are OK 1, Cancel 2, Abort 3, Retry 4, Ignore 5, Yes 6 and No 7.
std::vector<ScriptButton> ButtonSet(int buttons) {
    switch (buttons & 7) {
        case 1:
            return {{QMessageBox::Ok, 1}, {QMessageBox::Cancel, 2}};
        case 2:
            return {{QMessageBox::Abort, 3}, {QMessageBox::Retry, 4}, {QMessageBox::Ignore, 5}};
        case 3:
            return {{QMessageBox::Yes, 6}, {QMessageBox::No, 7}, {QMessageBox::Cancel, 2}};
        case 4:
            return {{QMessageBox::Yes, 6}, {QMessageBox::No, 7}};
        case 5:
            return {{QMessageBox::Retry, 4}, {QMessageBox::Cancel, 2}};
        default:
            return {{QMessageBox::Ok, 1}};
    }
}

}  // namespace

DesktopHost::DesktopHost(MainFrame& frame) : frame_(frame), runningScript_(&frame) {}

void DesktopHost::ShowMessage(const std::string& text) {
    frame_.messages().Show(QString::fromStdString(text));
}

std::optional<std::string> DesktopHost::ChooseOpenFile(const std::string& filter) {
    const QString path = ChooseFileToOpen(&frame_, QStringLiteral("Open"), QtNameFilter(filter));
    // An empty path means the chooser was cancelled, and the script gets no file.
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

std::optional<std::string> DesktopHost::ChooseSaveFile(const std::string& filter) {
    const QString path = ChooseFileToSave(&frame_, QStringLiteral("Save"), QtNameFilter(filter));
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

// Shows a modal box with the chosen button set and returns the pressed button's number. The first
// button of the set is the default, and an empty title becomes "Kelvane".
int DesktopHost::AskButton(const std::string& text, int buttons, const std::string& title) {
    const std::vector<ScriptButton> set = ButtonSet(buttons);
    QMessageBox box(QMessageBox::NoIcon, title.empty() ? QStringLiteral("Kelvane") : QString::fromStdString(title),
                    QString::fromStdString(text), QMessageBox::NoButton, &frame_);
    for (const ScriptButton& choice : set)
        box.addButton(choice.button);
    box.setDefaultButton(set.front().button);
    // For a box built from standard buttons, exec returns the pressed button's value; that value
    // is matched against the set to find the script's number.
    const auto chosen = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const ScriptButton& choice : set) {
        if (choice.button == chosen) return choice.answer;
    }
    // No match means the box was closed some other way. Any set with more than one button then
    // answers 2; a single OK answers 1.
    return set.size() > 1 ? 2 : 1;  // closed without a button: Cancel, or the only OK
}

std::optional<std::string> DesktopHost::AskText(const std::string& title, const std::string& initial) {
    InputBoxDialog dialog(QString::fromStdString(title), QString::fromStdString(initial), &frame_);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // The answer's text is returned only when the prompt is accepted; a rejected prompt gives an
    // empty optional.
    return FieldText(dialog.answer);
}

void DesktopHost::PostCommand(int id) {
    frame_.PostCommand(id);
}

void DesktopHost::WakeForSound() {
    // A queued call with the frame as its context runs SoundTick later on the frame's thread, from
    // its event loop, whichever thread asks for the wake-up.
    QMetaObject::invokeMethod(
        &frame_, [] { SoundTick(); }, Qt::QueuedConnection);
}

bool DesktopHost::KeepScriptRunning(std::chrono::milliseconds elapsed) {
    return runningScript_.Keep(elapsed);
}

void DesktopHost::ScriptEnded() {
    runningScript_.Close();
}

// A dialog closed with "Set" redraws the display at once, so its effect shows
// even when nothing runs.
void DesktopHost::RunDialog(DialogId dialog) {
    // Starting from Rejected means an id without a case changes nothing and causes no redraw.
    int result = QDialog::Rejected;
    switch (dialog) {
        case DialogId::SaveParameters:
            result = SaveParametersDialog(&frame_).exec();
            break;
        case DialogId::RecordingParameters:
            result = RecordingParametersDialog(&frame_).exec();
            break;
        case DialogId::PlayingParameters:
            result = PlayingParametersDialog(&frame_).exec();
            break;
        case DialogId::NetParameters:
            result = NetParametersDialog(&frame_).exec();
            break;
        case DialogId::GeneratorParameters:
            result = GeneratorParametersDialog(&frame_).exec();
            break;
        case DialogId::FilterDesign:
            result = FilterDesignDialog(&frame_).exec();
            break;
        case DialogId::OctaveParameters:
            result = OctaveParameterDialog(&frame_).exec();
            break;
        case DialogId::WaveletParameters:
            result = WaveletParameterDialog(&frame_).exec();
            break;
        case DialogId::SpectrumParameters:
            result = SpectrumParametersDialog(&frame_).exec();
            break;
        case DialogId::ZoomParameters:
            result = ZoomParametersDialog(&frame_).exec();
            break;
        case DialogId::ScriptEditor:
            result = ScriptEditorDialog(&frame_).exec();
            break;
        case DialogId::AnalyserParameters:
            result = AnalyserParametersDialog(&frame_).exec();
            break;
        case DialogId::MeasurementParameters:
            result = MeasurementParametersDialog(&frame_).exec();
            break;
        default:
            break;
    }
    // The devices are saved to the desktop memory only after an accepted dialog, so a cancelled
    // dialog leaves the stored devices as they were.
    if (result == QDialog::Accepted) {
        memory::SetDevices(QString::fromUtf8(instrument.recordDevice),
                           QString::fromUtf8(instrument.playDevice));
        RedrawView(instrument.plotView);
    }
}

bool DesktopHost::CopyViewImage() {
    QApplication::clipboard()->setImage(frame_.view()->Picture());
    // Reports success unconditionally; the clipboard gives no result to check.
    return true;
}

std::optional<std::string> DesktopHost::ViewPictureFile() {
    // Returns the PNG bytes of the view's offscreen canvas, not a path; the caller decides where
    // they go.
    return EncodePng(frame_.view()->OffscreenCanvas());
}

bool DesktopHost::CopyText(const std::string& text) {
    QApplication::clipboard()->setText(QString::fromStdString(text));
    return true;
}

void DesktopHost::ShowStatus(const std::string& text) {
    // The status text disappears after 10000 ms, that is 10 seconds.
    frame_.statusBar()->showMessage(QString::fromStdString(text), 10000);
}

void DesktopHost::OpenHelp() {
    const QString page = HelpPagePath();
    // HelpPagePath gives an empty string when the page isn't found, so the user is told instead of
    // the browser being handed an empty URL.
    if (page.isEmpty()) {
        ShowMessage("The help page html/index.htm is not installed next to the program.");
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(page))) {
        ShowMessage("No web browser could open the help page. Open it yourself: " + page.toStdString());
    }
}

void DesktopHost::OpenHomePage() {
    const QUrl home = HomePageUrl();
    if (!QDesktopServices::openUrl(home)) {
        ShowMessage("No web browser could open the home page. Open it yourself: " +
                    home.toDisplayString().toStdString());
    }
}

void DesktopHost::WriteMail() {
    if (!QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + kContactMail))) {
        ShowMessage("No mail program is set up. Write to " + kContactMail.toStdString());
    }
}

void DesktopHost::ShowAbout() {
    AboutDialog(&frame_).exec();
}

void DesktopHost::StartTimer(int periodMs) {
    frame_.cycleTimer().start(periodMs);
}

void DesktopHost::StopTimer() {
    frame_.cycleTimer().stop();
}

bool DesktopHost::StartLiveTimer() {
    // A 33 ms period gives about 30 live updates a second.
    frame_.liveTimer().start(33);
    return true;
}

void DesktopHost::StopLiveTimer() {
    frame_.liveTimer().stop();
}

void DesktopHost::Exit() {
    frame_.close();
}

void DesktopHost::ShowFileSpectrogram(const std::string& path) {
    // The window has the frame as its Qt parent, so the frame owns and deletes it. Several files
    // can be open in windows at once.
    auto* window = new FileSpectrogramWindow(path, &frame_);
    window->show();
}

void DesktopHost::NoteFileRead(const std::string& path) {
    memory::AddRecentFile(QString::fromStdString(path));
}

void DesktopHost::OfferFileSpectrogram(const std::string& path, long long frames) {
    // Keeps the text after the last '/'. A path without one gives npos, and npos + 1 wraps to 0,
    // so the whole path is kept; "/data/a.wav" becomes "a.wav".
    const std::string name = path.substr(path.find_last_of('/') + 1);
    const QString text = QStringLiteral(
                             "\"%1\" holds %2 frames; the displays hold its first %3.\n\n"
                             "Show the whole file as a spectrogram?")
                             .arg(QString::fromStdString(name))
                             .arg(frames)
                             .arg(instrument.sampleCount);
    // Only an explicit Yes opens the spectrogram window; No or closing the box does nothing.
    if (QMessageBox::question(&frame_, QStringLiteral("Read"), text) == QMessageBox::Yes) {
        ShowFileSpectrogram(path);
    }
}

}  // namespace kelvane
