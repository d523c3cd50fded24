#pragma once

#include <string>

namespace kelvane {

// "Read": chooses a WAV (or other audio) file, loads it into the channel
// buffers and redraws. A refused file changes nothing and the user is told why.
void ReadCommand();
inline constexpr const char* kReadFilter =
    "Data Files (*.wav)|*.wav|Audio Files (*.wav *.flac *.aiff *.aif *.ogg)|*.wav;*.flac;*.aiff;*.aif;*.ogg|";

// Loads `path` as "Read" does once a file is chosen (kelvane FILE): true when
// it loaded, else the user has been told why. A file longer than the buffers
// is said to be so, with the whole-file spectrogram offered.
bool ReadFile(const std::string& path);

// "Whole-File Spectrogram...": chooses a sound file and pictures all of it.
void FileSpectrogramCommand();

// "Save": the "Save File Parameters" dialog.
void SaveCommand();

}  // namespace kelvane
