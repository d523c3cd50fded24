#pragma once

namespace kelvane {

// "Read": chooses a WAV file, loads it into the channel buffers (a refused
// file changes nothing) and redraws.
void ReadCommand();

// "Save": the "Save File Parameters" dialog.
void SaveCommand();

}  // namespace kelvane
