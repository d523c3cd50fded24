#pragma once

#include <string>

#include "core/OutputFile.h"

namespace kelvane {

// Rules of the "Save File Parameters" dialog, which writes a stretch of one or
// both channels as a WAV file.

enum SaveSource : int { SaveCH1 = 0, SaveCH2 = 1, SaveBoth = 2 };

// What the dialog shows when it opens.
struct SaveFields {
    std::string sampleRate;   // shown, not editable
    std::string sampleCount;  // shown, not editable
    std::string start = "0";
    std::string end;
    int source = SaveBoth;
};
SaveFields OpenSaveFields();

// The path of a name chosen in the save-file chooser: ".wav" is appended
// unless the character four places before the end is a point (a name with a
// three-letter extension keeps it).
std::string WithWavExtension(const std::string& chosen);

// The stretch the typed Start and End points give: start held to
// 0..sampleCount (sampleCount-1 when beyond it, never below 0), end raised to
// start+1 when before it and lowered to sampleCount when beyond it.
struct SaveStretch {
    int start;
    int count;
};
SaveStretch ClampSaveStretch(const std::string& startText, const std::string& endText);

// "Save": writes the stretch of the chosen source (channel 1 mono, channel 2
// mono, or both as stereo) at sampleRate, held to the buffers. Returns why the
// file could not be written, if it could not; a previous file stays intact.
WriteError SaveSignal(const std::string& path, int source, SaveStretch stretch);

}  // namespace kelvane
