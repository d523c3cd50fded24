#pragma once

namespace kelvane {

struct Plot;

// Octave11 and Octave13: bar charts of the 1/1- and 1/3-octave band values of
// the first 4096 samples of one channel, the total and a value per band under
// them, the band values left in the curve table. The linear routines hand over
// to their dB twins when octaveLogMode is 1. A signal shorter than 4096
// samples shows "Data Length <4096" and an empty chart.
void DrawOctave11(Plot& plot);
void DrawOctave11Db(Plot& plot);
void DrawOctave13(Plot& plot);
void DrawOctave13Db(Plot& plot);

}  // namespace kelvane
