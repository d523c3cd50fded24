#pragma once

#include <string>

namespace kelvane {

// "Read": chooses a WAV (or other audio) file, loads it into the channel
// buffers and redraws. A refused file changes nothing and the user is told why.
void ReadCommand();
// Its chooser's filter: "All supported audio" with every extension read
// here first, the design's "Data Files (*.wav)", then "All Files".
std::string ReadFilter();

// Loads `path` as "Read" does once a file is chosen (kelvane FILE): true when
// it loaded, else the user has been told why. A file longer than the buffers
// is said to be so, with the whole-file spectrogram offered.
bool ReadFile(const std::string& path);

// "Whole-File Spectrogram...": chooses a sound file and pictures all of it.
void FileSpectrogramCommand();

// "Save": the "Save File Parameters" dialog.
void SaveCommand();

// "Save Settings...": writes the dialogs' parameters to a chosen settings
// file (".ini" added to a name without an extension).
void SaveSettingsCommand();
// "Load Settings...": loads a chosen settings file, redraws, and says which
// lines were passed over; a refused file changes nothing and says why.
void LoadSettingsCommand();
inline constexpr const char* kSettingsFilter = "Settings Files (*.ini)|*.ini|All Files (*)|*|";

}  // namespace kelvane
