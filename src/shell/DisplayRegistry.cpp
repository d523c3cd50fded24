/*
 * Holds one row for each display mode: its mode, CLI name, two display texts, icon, command, draw
 * routine, supported channels and group. Lookups scan the table linearly by mode, command or CLI
 * name. A compile-time check rejects any table that misses a mode or repeats one. In the texts, &&
 * is how Qt menu and button labels show a single &.
 */
#include "shell/DisplayRegistry.h"

#include "analysis/Correlation.h"
#include "analysis/FilterDisplays.h"
#include "analysis/OctaveDisplays.h"
#include "analysis/WaveletDisplays.h"
#include "core/CommandIds.h"
#include "core/InstrumentState.h"
#include "measurement/AnalyserDisplay.h"
#include "measurement/DistortionDisplay.h"
#include "measurement/MetersDisplay.h"
#include "measurement/SpectrogramDisplay.h"
#include "shell/WaterfallDisplay.h"
#include "shell/WaveformDisplay.h"
#include "spectral/EstimatorDisplays.h"
#include "spectral/PowerAmplitudeDisplays.h"
#include "spectral/ZoomSpectrum.h"

namespace kelvane {

namespace {

using enum ChannelSupport;
using enum DisplayGroup;

// Displays() returns the rows in this order, which need not follow mode numbers.
constexpr DisplayEntry kDisplays[] = {
    {WaveForm, "waveform", "WaveForm", "Waveform", Icon::Waveform, CmdWaveForm, DrawWaveform,
     OneOrBoth, Waveforms},
    {WaveformEstimator, "estimator", "WaveForw Estimator", "Waveform Estm.",
     Icon::WaveformStatistics, CmdWaveformEstimator, DrawWaveformEstimator, OneOrBoth, Waveforms},
    {OrbitAnalysis, "orbit", "Orbit Analysis", "Orbit Analysis", Icon::Orbit, CmdOrbitAnalysis,
     DrawOrbit, Together, Orbit},
    {PowerSpectrum, "power", "Power Spectrum", "Power Spectrum", Icon::PowerSpectrum,
     CmdPowerSpectrum, DrawPowerSpectrum, OneOrBoth, SpectrumLines},
    {AmplitudeSpectrum, "amplitude", "Amplitude Spectrum", "Amp. Spectrum", Icon::AmplitudeSpectrum,
     CmdAmplitudeSpectrum, DrawAmplitudeSpectrum, OneOrBoth, SpectrumLines},
    {WaveformAmplitude, "waveform-amplitude", "Waveform && Amplitude Spectrum", "Waveform && Amp.",
     Icon::WaveformAmplitude, CmdWaveformAmplitude, DrawWaveformAmplitude, OneOfTwo, SpectrumLines},
    {Octave11, "octave11", "1/1 Octave Spectrum", "1/1 Octave", Icon::Octave11, CmdOctave11,
     DrawOctave11, OneOfTwo, Octaves},
    {Octave13, "octave13", "1/3 Octave Spectrum", "1/3 Octave", Icon::Octave13, CmdOctave13,
     DrawOctave13, OneOfTwo, Octaves},
    {SpectrumArray, "spectrum-array", "Spectrum Array", "Spectrum Array", Icon::SpectrumArray,
     CmdSpectrumArray, DrawSpectrumArray, OneOfTwo, Waterfall},
    {DigitalFiltering, "filtering", "Digital Filtering", "Filtering", Icon::Filtering,
     CmdDigitalFiltering, DrawFilteredSignal, OneOfTwo, Filters},
    {EnvelopeFiltering, "envelope", "Envelop Filtering", "Enveloping", Icon::Envelope,
     CmdEnvelopeFiltering, DrawEnvelopeSignal, OneOfTwo, Filters},
    {WaveletLine, "wavelet-line", "Wavelet Transform(Line)", "Wavelet(Curve)", Icon::WaveletLine,
     CmdWaveletLine, DrawWaveletLine, OneOfTwo, Wavelets},
    {WaveletColor, "wavelet-color", "Wavelet Transform(Color)", "Wavelet(Color)",
     Icon::WaveletColor, CmdWaveletColor, DrawWaveletColor, OneOfTwo, Wavelets},
    {ZoomSpectrum, "zoom", "Zoom Spectrum", "Zoom Spectrum", Icon::ZoomSpectrum, CmdZoomSpectrum,
     DrawZoomSpectrum, OneOfTwo, Zoom},
    {CorrelationCH1, "correlation1", "Correlation  of CH1", "CH1 Correlation", Icon::Correlation,
     CmdCorrelationCH1, DrawCorrelationCH1, Channel1, Correlations},
    {CorrelationCH2, "correlation2", "Correlation  of CH2", "CH2 Correlation", Icon::Correlation,
     CmdCorrelationCH2, DrawCorrelationCH2, Channel2, Correlations},
    {CrossCorrelation, "cross-correlation", "Cross Correlation of CH1&&CH2", "Cross Corr.",
     Icon::Correlation, CmdCrossCorrelation, DrawCrossCorrelation, Together, Correlations},
    {Analyser, "analyser", "Spectrum Analyser", "Analyser", Icon::Analyser, CmdAnalyser,
     DrawAnalyser, OneOrBoth, Analysers},
    {Spectrogram, "spectrogram", "Spectrogram", "Spectrogram", Icon::Spectrogram, CmdSpectrogram,
     DrawSpectrogram, OneOrBoth, Analysers},
    {LevelMeters, "meters", "Level Meters", "Level Meters", Icon::LevelMeters, CmdLevelMeters,
     DrawLevelMeters, OneOrBoth, Analysers},
    {DistortionAnalyser, "distortion", "Distortion Analyser", "Distortion", Icon::Distortion,
     CmdDistortionAnalyser, DrawDistortionAnalyser, OneOfTwo, Analysers},
};

// Every mode 0..DisplayModeCount-1 has exactly one row.
constexpr bool CoversEveryModeOnce() {
    // The count test plus one row per mode in range also rules out rows whose mode lies outside
    // 0..DisplayModeCount-1.
    if (std::size(kDisplays) != DisplayModeCount) return false;
    for (int mode = 0; mode < DisplayModeCount; ++mode) {
        int rows = 0;
        for (const DisplayEntry& entry : kDisplays)
            rows += entry.mode == mode;
        if (rows != 1) return false;
    }
    return true;
}
// Because this holds, DisplayOfMode returns null only for a mode outside 0..DisplayModeCount-1.
static_assert(CoversEveryModeOnce(), "every display mode needs exactly one registry row");

}  // namespace

// The span views a static array, so it stays valid for the whole program.
std::span<const DisplayEntry> Displays() {
    return kDisplays;
}

const DisplayEntry* DisplayOfMode(int mode) {
    for (const DisplayEntry& entry : kDisplays) {
        if (entry.mode == mode) return &entry;
    }
    return nullptr;
}

// RunCommand checks this first, so a display's command selects its mode; null sends the id on to
// the other commands.
const DisplayEntry* DisplayOfCommand(int command) {
    for (const DisplayEntry& entry : kDisplays) {
        if (entry.command == command) return &entry;
    }
    return nullptr;
}

// The match is exact and case-sensitive: "Waveform" finds no row.
const DisplayEntry* DisplayNamed(std::string_view cliName) {
    for (const DisplayEntry& entry : kDisplays) {
        if (entry.cliName == cliName) return &entry;
    }
    return nullptr;
}

std::string_view ChannelSupportText(ChannelSupport channels) {
    switch (channels) {
        case OneOrBoth:
            return "1, 2 or both";
        case OneOfTwo:
            return "1 or 2";
        case Together:
            return "1 against 2";
        case Channel1:
            return "1";
        case Channel2:
            return "2";
    }
    // Reached only by a value that is none of the enumerators, such as an integer cast.
    return "";
}

}  // namespace kelvane
