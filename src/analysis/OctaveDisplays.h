#pragma once

namespace kelvane {

// Octave11 and Octave13: bar charts of the 1/1- and 1/3-octave band values of
// the first 4096 samples of one channel, the total and a value per band under
// them, the band values left in the curve table. The linear routines hand over
// to their dB twins when octaveLogMode is 1. A signal shorter than 4096
// samples shows "Data Length <4096" and an empty chart.
void DrawOctave11();
void DrawOctave11Db();
void DrawOctave13();
void DrawOctave13Db();

}  // namespace kelvane
