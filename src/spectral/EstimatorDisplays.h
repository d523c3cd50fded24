#pragma once

namespace kelvane {

// WaveformEstimator: the waveform of one or both channels with nine amplitude
// statistics per channel.
void DrawWaveformEstimator();

// WaveformAmplitude: one channel's waveform with its statistics above, its
// amplitude spectrum with a peak list below. The linear routine hands over to
// the dB twin when spectrumLogMode is 1.
void DrawWaveformAmplitude();
void DrawWaveformAmplitudeDb();

}  // namespace kelvane
