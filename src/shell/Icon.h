#pragma once

namespace kelvane {

// The icons of the navigation bar, by their place in the instrument's icon
// list (32 x 32 each). The window paints them; the frame layout and the
// display registry name them.
enum class Icon : int {
    Recording = 0,
    Generator = 1,
    Parameters = 2,  // every parameter item
    Playing = 3,
    Channel1 = 5,
    Channel2 = 6,
    BothChannels = 7,
    Waveform = 8,
    WaveformStatistics = 9,
    Orbit = 10,
    PowerSpectrum = 11,
    AmplitudeSpectrum = 12,
    WaveformAmplitude = 13,
    SpectrumArray = 14,
    Filtering = 15,
    Envelope = 16,
    Octave11 = 17,
    Octave13 = 18,
    WaveletLine = 19,
    WaveletColor = 20,
    ZoomSpectrum = 21,
    Correlation = 22,
    // Icons of the displays beyond the original ones.
    Analyser = 23,
    Spectrogram = 24,
    LevelMeters = 25,
    Distortion = 26,
};

}  // namespace kelvane
