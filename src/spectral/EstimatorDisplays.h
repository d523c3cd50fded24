#pragma once

namespace kelvane {

struct Plot;

// WaveformEstimator: the waveform of one or both channels with nine amplitude
// statistics per channel.
void DrawWaveformEstimator(Plot& plot);

// WaveformAmplitude: one channel's waveform with its statistics above, its
// amplitude spectrum with a peak list below. The linear routine hands over to
// the dB twin when spectrumLogMode is 1.
void DrawWaveformAmplitude(Plot& plot);
void DrawWaveformAmplitudeDb(Plot& plot);

}  // namespace kelvane
