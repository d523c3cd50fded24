#pragma once

#include <cstdint>

namespace kelvane {

class PlotCanvas;
class PlotView;

// Samples per channel buffer. Writers keep sampleCount at or below it.
inline constexpr int ChannelCapacity = 204800;
inline constexpr int CopyColumns = 10;
inline constexpr int CopyRows = 515;
inline constexpr int HistoryRows = 70;
inline constexpr int HistoryLines = 512;
inline constexpr int TextFieldSize = 80;

enum DisplayMode : int {
    WaveForm = 0,
    WaveformEstimator = 1,
    OrbitAnalysis = 2,
    PowerSpectrum = 3,
    AmplitudeSpectrum = 4,
    WaveformAmplitude = 5,
    SpectrumArray = 6,
    DigitalFiltering = 7,
    EnvelopeFiltering = 8,
    Octave11 = 9,
    Octave13 = 10,
    WaveletLine = 11,
    WaveletColor = 12,
    CrossCorrelation = 13,
    CorrelationCH1 = 14,
    CorrelationCH2 = 15,
    ZoomSpectrum = 16,
};
inline constexpr int DisplayModeCount = 17;

// The one process-wide record of everything the instrument works on. Every part
// of the program reads and writes its fields directly; a writer that wants its
// change to show calls RedrawView afterwards. There is exactly one instance,
// `instrument`, with static storage, so the channel buffers, sampleCount and
// sampleRate keep their addresses for the life of the process (extension
// programs are handed those addresses).
struct InstrumentState {
    // Signal. Elements 0..sampleCount-1 of each buffer are valid.
    std::int16_t ch1Samples[ChannelCapacity] = {};
    std::int16_t ch2Samples[ChannelCapacity] = {};
    int sampleCount = 4096;
    int sampleRate = 22050;  // Hz

    // View settings, read by every display routine.
    int displayMode = WaveForm;
    int channelView = 1;  // 1 channel 1, 2 channel 2, 3 both
    int displayOffset = 0;
    int displayStep = 1;
    double amplitudeScale = 1.0;
    int amplitudeFullScale = 10240;
    int dbFullScale = 200;
    double axisStep = 0.0;  // scratch abscissa step of the display being drawn

    // Curves of the last drawn display, exported by "Data copy": column j,
    // element 0 the abscissa step, elements 1..512 the values.
    double copyTable[CopyColumns][CopyRows] = {};
    int copyColumnCount = 0;

    // Spectrum array: magnitude spectra of successive timer ticks, row 0 newest.
    float spectrumHistory[HistoryRows][HistoryLines] = {};
    int arrayDepth = 70;
    int arrayShiftX = 3;
    int arrayShiftY = 4;

    // Shell handles and flags.
    PlotCanvas* plotCanvas = nullptr;  // current canvas, valid during a redraw only
    PlotView* plotView = nullptr;      // set by the view's first draw
    std::uintptr_t mainWindow = 0;     // native id of the main frame window
    char startDirectory[TextFieldSize] = {};
    int firstDrawDone = 0;

    // Running flags (0 off, 1 on) and counters.
    int recordingActive = 0;
    int recordTickCount = 0;
    int generatorActive = 0;
    int playingActive = 0;
    int netFetchActive = 0;
    int shareServerRunning = 0;
    int oleInitialised = 0;

    // Acquisition parameters. The per-channel generator fields are indexed
    // 0 for channel 1 and 1 for channel 2.
    int recordChannels = 1;
    int recordSampleRate = 22050;
    int recordLength = 4096;
    int recordSingle = 0;
    int generatorSampleRate = 22050;
    int generatorLength = 4096;
    int generatorRefreshMs = 250;
    int generatorSingle = 0;
    int generatorSource = 0;  // 0 channel 1, 1 channel 2, 2 both
    int generatorType[2] = {0, 0};
    double generatorPar1[2] = {5000.0, 5000.0};
    double generatorPar2[2] = {500.0, 500.0};
    double generatorPar3[2] = {0.0, 0.0};
    int playChannels = 1;
    int playLoop = 1;
    char shareAddress[TextFieldSize] = {};
    int netRefreshMs = 1000;
    int netCycle = 0;

    // Analysis parameters.
    int spectrumLogMode = 0;
    int dbLimit = -20;
    double zoomLowFreq = 0.0;
    double zoomHighFreq = 1500.0;
    int filterOrder = 8;
    double filterLowCut = 0.0;
    double filterHighCut = 0.25;
    int octaveWeighting = 0;
    int octaveWindow = 0;
    int octaveLogMode = 0;
    int octaveDbLimit = -20;
    int waveletAlgorithm = 0;
    int waveletType = 0;
    int waveletCutoff = 3;
};

extern InstrumentState instrument;

}  // namespace kelvane
