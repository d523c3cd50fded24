#pragma once

namespace kelvane {

// "Read": chooses a WAV file, loads it into the channel buffers and redraws.
// A refused file changes nothing and the user is told why.
void ReadCommand();

// "Save": the "Save File Parameters" dialog.
void SaveCommand();

}  // namespace kelvane
