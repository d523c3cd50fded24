#pragma once

namespace kelvane {

struct Plot;

// The Spectrogram display: time across, frequency up (linear or in decades,
// as the analyser's axis), level as colour from analyserTopDb -
// analyserRangeDb to analyserTopDb, with the analyser's window and size and
// 50% overlap; one panel per shown channel and a colour bar. Over the whole
// signal in the buffer; while recording, the generator or cyclic fetching
// runs, each new signal's segments are added at the right and the picture
// scrolls. Its data is a table: a row per line, a column per time slice.
void DrawSpectrogram(Plot& plot);

}  // namespace kelvane
