#pragma once

namespace kelvane {

struct Plot;

// The Spectrum Analyser display: the levels of the channels channelView
// selects, overlaid (channel 1 red, channel 2 blue), in dBFS or dBFS/Hz (dB
// SPL with a calibration offset) against a linear or logarithmic frequency
// axis; the held peaks in lighter colours; the strongest peak of each
// channel marked with its frequency and level. Its data is the table of
// AnalyserDataText.
void DrawAnalyser(Plot& plot);

}  // namespace kelvane
