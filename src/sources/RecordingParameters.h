#pragma once

#include <string>
#include <vector>

namespace kelvane {

// Rules of the "Recording Parameters" dialog.
struct RecordingFields {
    int source = 0;  // selected radio: 0 "mono", 1 "Stero", -1 none
    int work = 0;    // 0 "cycle", 1 "single", -1 none
    std::string sampleRate, length;
    std::vector<std::string> devices;  // the inputs, default first
    int device = 0;                    // the selected entry of `devices`
};
RecordingFields OpenRecordingFields();

// "Set": recordChannels 2 for "Stero", else 1; recordSingle 1 for "single",
// else 0; recordSampleRate as typed, raised to 100; recordLength rounded up to
// a multiple of 1024 (200000 above 204800); recordDevice the chosen input.
void SetRecordingFields(const RecordingFields& fields);

// Rules of the "Playing Parameters" dialog.
struct PlayingFields {
    int source = 0;  // 0 "mono", 1 "Stero", -1 none
    int work = 1;    // 0 "Single", 1 "Cycle", -1 none
    std::string sampleRate, sampleCount;  // shown, not editable
    std::vector<std::string> devices;     // the outputs, default first
    int device = 0;
};
PlayingFields OpenPlayingFields();

// "Set": playChannels 2 for "Stero", else 1; playLoop 1 for "Cycle", else 0;
// playDevice the chosen output.
void SetPlayingFields(const PlayingFields& fields);

}  // namespace kelvane
