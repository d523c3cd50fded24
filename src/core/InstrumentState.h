#pragma once

#include <cstdint>
#include <string_view>

namespace kelvane {

class PlotView;

// Samples per channel buffer. Writers keep sampleCount at or below it.
inline constexpr int ChannelCapacity = 204800;
inline constexpr int CopyColumns = 10;
inline constexpr int CopyRows = 515;
inline constexpr int HistoryRows = 70;
inline constexpr int HistoryLines = 512;
inline constexpr int TextFieldSize = 80;
inline constexpr int PathFieldSize = 256;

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
    // The analyser's displays, beyond the original seventeen.
    Analyser = 17,
    Spectrogram = 18,
    LevelMeters = 19,
    DistortionAnalyser = 20,
};
inline constexpr int DisplayModeCount = 21;

// A page of the record that nothing may touch once GuardSignalMemory has
// closed it: copying a record leaves it alone.
struct GuardPage {
    GuardPage() {}
    GuardPage(const GuardPage&) {}
    GuardPage& operator=(const GuardPage&) { return *this; }
    alignas(4096) char bytes[4096];
};

// The one process-wide record of everything the instrument works on. Every part
// of the program reads and writes its fields directly; a writer that wants its
// change to show calls RedrawView afterwards. There is exactly one instance,
// `instrument`, with static storage, so the channel buffers, sampleCount and
// sampleRate keep their addresses for the life of the process (extension
// programs are handed those addresses). Those four lie between two guard
// pages: a program that writes past them meets a page it cannot write
// (process_vm_writev fails) rather than the instrument's own data.
struct InstrumentState {
    GuardPage guardBefore;
    // Signal. Elements 0..sampleCount-1 of each buffer are valid; writers keep
    // sampleCount within the buffers and readers hold it to them anyway.
    std::int16_t ch1Samples[ChannelCapacity] = {};  // channel 1, signed 16-bit samples
    std::int16_t ch2Samples[ChannelCapacity] = {};  // channel 2, same length and rate
    int sampleCount = 4096;                          // samples per channel
    int sampleRate = 22050;                          // Hz
    GuardPage guardAfter;
    // Where the signal came from, for the status bar ("tone.wav", "Generator",
    // "Recording", "Net 10.0.0.2"; empty before any) and its channel count.
    char signalSource[TextFieldSize] = {};
    int signalChannels = 0;
    bool signalFromFile = false;  // the source is a file read (its name)

    // View settings, read by every display routine.
    int displayMode = WaveForm;  // the DisplayMode shown
    int channelView = 1;         // 1 channel 1, 2 channel 2, 3 both
    int displayOffset = 0;       // first display position (in positions, not samples)
    int displayStep = 1;         // decimation: position p shows sample (p + offset) * step
    double amplitudeScale = 1.0;    // vertical factor: x0.8 and x1.25 per command
    int amplitudeFullScale = 10240; // half-range of the linear displays at scale 1, sample units
    int dbFullScale = 200;          // top of the dB axes at scale 1, dB

    // Curves of the last drawn display, exported by "Data copy": column j,
    // element 0 the abscissa step, elements 1..512 the values.
    double copyTable[CopyColumns][CopyRows] = {};
    int copyColumnCount = 0;  // columns 1..count hold curves

    // Spectrum array: magnitude spectra (sample units) of successive timer
    // ticks, row 0 newest.
    float spectrumHistory[HistoryRows][HistoryLines] = {};
    int arrayDepth = 70;   // rows drawn
    int arrayShiftX = 3;   // pixels each older row moves right
    int arrayShiftY = 4;   // pixels each older row moves up

    // Shell handles and flags.
    PlotView* plotView = nullptr;      // the view redraws go to; set by the view's first draw
    std::uintptr_t mainWindow = 0;     // native id of the main frame window (0 without one)
    char startDirectory[TextFieldSize] = {};  // current directory at start-up
    int firstDrawDone = 0;                    // 1 once the view has drawn

    // Running flags (0 off, 1 on) and counters.
    int recordingActive = 0;
    int recordTickCount = 0;  // frames taken since recording started
    int generatorActive = 0;
    int playingActive = 0;    // a looped playback runs
    int netFetchActive = 0;   // cyclic net fetching runs
    int shareServerRunning = 0;
    int oleInitialised = 0;   // the script runtime has been started

    // Acquisition parameters. The per-channel generator fields are indexed
    // 0 for channel 1 and 1 for channel 2.
    int recordChannels = 1;       // 1 mono, 2 stereo
    int recordSampleRate = 22050; // Hz, at least 100
    int recordLength = 4096;      // samples per frame
    int recordSingle = 0;         // 0 cycle, 1 single frame
    char recordDevice[TextFieldSize] = {};  // input device name; empty for the default
    int generatorSampleRate = 22050;  // Hz
    int generatorLength = 4096;       // samples
    int generatorRefreshMs = 250;     // timer period while generating, ms
    int generatorSingle = 0;          // 0 cycle, 1 single tick
    int generatorSource = 0;          // 0 channel 1, 1 channel 2, 2 both
    int generatorType[2] = {0, 0};    // WaveformType 0..6
    double generatorPar1[2] = {5000.0, 5000.0};  // amplitude, sample units
    double generatorPar2[2] = {500.0, 500.0};    // frequency, Hz
    double generatorPar3[2] = {0.0, 0.0};        // phase or shift, degrees
    int playChannels = 1;  // 1 mono, 2 stereo
    int playLoop = 1;      // 0 once, 1 in a loop
    char playDevice[TextFieldSize] = {};  // output device name; empty for the default
    char shareAddress[TextFieldSize] = {};  // the peer's address ("Share IP")
    int netRefreshMs = 1000;  // timer period of cyclic fetching, ms
    int sharePort = 9840;     // TCP port of the share server and client
    int netCycle = 0;         // 0 single fetch, 1 cyclic fetching
    int netTimeoutMs = 3000;  // the most one fetch may take, all of it, ms
    char shareBind[TextFieldSize] =
        {};  // the address the share server listens on; empty: every IPv4 interface

    // Analysis parameters.
    int spectrumLogMode = 0;     // 0 linear, 1 dB levels
    int dbLimit = -20;           // bottom of the spectra's dB axis, dB
    double zoomLowFreq = 0.0;    // zoom band, Hz
    double zoomHighFreq = 1500.0;
    int filterOrder = 8;         // Butterworth order, 1..20 from the dialog
    double filterLowCut = 0.0;   // band edges as fractions of the sample rate, 0..0.5;
    double filterHighCut = 0.25; // 0 switches an edge off
    int octaveWeighting = 0;     // 0 linear, 1 A, 2 B, 3 C
    int octaveWindow = 0;        // 0 rectangular, 1 Hann, 2 Hamming, 3 flat top
    int octaveLogMode = 0;       // 0 linear, 1 dB levels
    int octaveDbLimit = -20;     // bottom of the octave dB axis, dB
    int waveletAlgorithm = 0;    // 0..3 FIR wavelets, 4 FFT bands
    int waveletType = 0;         // FFT bands: 0 real part, 1 imaginary part, 2 envelope
    int waveletCutoff = 3;       // FFT bands: Butterworth order - 1

    // Spectrum analyser and spectrogram.
    int analyserWindow = 1;      // 0 rectangular, 1 Hann, 2 Hamming, 3 Blackman-Harris, 4 flat top
    int analyserFftSize = 8192;  // points per transform: a power of two from 256 to 65536
    int analyserAveraging = 2;   // 0 none (the first block), 1 exponential, 2 linear (Welch)
    int analyserAverages = 8;    // exponential averaging: each new block weighs 1/averages
    int analyserPeakHold = 0;    // 1: a second curve holds the highest level of each line
    int analyserScale = 0;       // 0 dBFS (sine-calibrated), 1 density dBFS/Hz
    int analyserLogFrequency = 1;              // 1: a logarithmic frequency axis
    double analyserTopDb = 0.0;                // top of the level axis and of the colour scale, dB
    double analyserRangeDb = 140.0;            // their span, dB
    char calibrationFile[PathFieldSize] = {};  // the microphone's response; empty: flat
    double calibrationOffset = 0.0;  // dB added to every level (a known sensitivity: dB SPL)

    // Level and distortion measurements.
    int measureLength = 65536;        // samples measured of a live signal (the latest)
    double measureFundamental = 0.0;  // Hz: the fundamental is looked for near here; 0 anywhere
};

extern InstrumentState instrument;

// Closes the two guard pages around the signal memory of `instrument` to
// every access (once; later calls do nothing): before extension programs
// are given its addresses.
void GuardSignalMemory();

// Notes where the signal now comes from (cut to fit its field); `file` when
// it is the name of a file read.
void SetSignalSource(std::string_view source, int channels, bool file = false);

}  // namespace kelvane
