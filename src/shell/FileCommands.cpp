/*
 * Carries out the Signal menu's file commands through the host's choosers and messages: reading a
 * signal file, the whole-file spectrogram, the save-parameters dialog, and writing and loading
 * settings files. Each failure is shown to the user and returns before the view is redrawn or a
 * status is shown.
 */
#include "shell/FileCommands.h"

#include "core/Host.h"
#include "core/InstrumentState.h"
#include "shell/RedrawView.h"
#include "shell/SettingsFile.h"
#include "sources/SignalFile.h"
#include "sources/SoundFile.h"

namespace kelvane {

// Two lists from one pass: the shown text joins with spaces and the patterns with semicolons, so
// extensions wav and flac give "All supported audio (*.wav *.flac)|*.wav;*.flac|" followed by the
// fixed entries.
std::string ReadFilter() {
    std::string shown, patterns;
    for (const std::string& extension : ReadableExtensions()) {
        shown += (shown.empty() ? "*." : " *.") + extension;
        patterns += (patterns.empty() ? "*." : ";*.") + extension;
    }
    return "All supported audio (" + shown + ")|" + patterns +
           "|Data Files (*.wav)|*.wav|All Files (*)|*|";
}

void ReadCommand() {
    if (const auto path = host().ChooseOpenFile(ReadFilter())) ReadFile(*path);
}

bool ReadFile(const std::string& path) {
    SignalFileFacts facts;
    // ReadSignalFile returns the refusal text on failure and fills facts on success.
    if (const auto refusal = ReadSignalFile(path, facts)) {
        host().ShowMessage("Cannot read \"" + path + "\": " + *refusal);
        return false;
    }
    RedrawView(instrument.plotView);
    host().NoteFileRead(path);
    // Only a file with more frames than the buffers hold gets the offer: 100000 frames against a
    // sampleCount of 4096 offers it, 4096 against 4096 does not.
    if (facts.frames > instrument.sampleCount) host().OfferFileSpectrogram(path, facts.frames);
    return true;
}

void FileSpectrogramCommand() {
    if (const auto path = host().ChooseOpenFile(ReadFilter())) host().ShowFileSpectrogram(*path);
}

void SaveCommand() {
    host().RunDialog(DialogId::SaveParameters);
}

void SaveSettingsCommand() {
    auto path = host().ChooseSaveFile(kSettingsFilter);
    if (!path) return;
    // As in WithExtension, npos + 1 wraps to 0 without a folder, and a dot in a folder name does
    // not count as an extension.
    const std::size_t name = path->find_last_of('/') + 1;
    if (path->find('.', name) == std::string::npos) *path += ".ini";
    if (const auto failed = WriteSettingsFile(*path)) {
        host().ShowMessage("The settings could not be saved: " + *failed);
        return;
    }
    host().ShowStatus("Settings saved to " + *path);
}

void LoadSettingsCommand() {
    const auto path = host().ChooseOpenFile(kSettingsFilter);
    if (!path) return;
    const auto read = ReadSettingsFile(*path);
    // The read is either a refusal string or ParsedSettings; on a refusal nothing is applied or
    // redrawn.
    if (const auto* refusal = std::get_if<std::string>(&read)) {
        host().ShowMessage("The settings were not loaded: " + *refusal);
        return;
    }
    const ParsedSettings& settings = std::get<ParsedSettings>(read);
    // The parameters are applied before the redraw so that the picture shows them.
    ApplySettings(settings);
    RedrawView(instrument.plotView);
    host().ShowStatus("Settings loaded from " + *path);
    // All passed-over lines go into one message, one per line, after the status is set.
    if (!settings.skipped.empty()) {
        std::string text = "These lines of \"" + *path + "\" were passed over:";
        for (const std::string& line : settings.skipped)
            text += "\n" + line;
        host().ShowMessage(text);
    }
}

}  // namespace kelvane
