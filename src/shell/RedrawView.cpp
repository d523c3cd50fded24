#include "shell/RedrawView.h"

#include "analysis/Correlation.h"
#include "analysis/FilterDisplays.h"
#include "analysis/OctaveDisplays.h"
#include "analysis/WaveletDisplays.h"
#include "shell/InstrumentState.h"
#include "shell/Primitives.h"
#include "shell/WaterfallDisplay.h"
#include "shell/WaveformDisplay.h"
#include "spectral/EstimatorDisplays.h"
#include "spectral/PowerAmplitudeDisplays.h"
#include "spectral/ZoomSpectrum.h"

namespace kelvane {

namespace {

constexpr std::uint32_t kBackground = 0xFFFFFF;

constexpr DisplayRoutine kDisplayRoutines[DisplayModeCount] = {
    DrawWaveform,           // WaveForm
    DrawWaveformEstimator,  // WaveformEstimator
    DrawOrbit,              // OrbitAnalysis
    DrawPowerSpectrum,      // PowerSpectrum
    DrawAmplitudeSpectrum,  // AmplitudeSpectrum
    DrawWaveformAmplitude,  // WaveformAmplitude
    DrawSpectrumArray,      // SpectrumArray
    DrawFilteredSignal,     // DigitalFiltering
    DrawEnvelopeSignal,     // EnvelopeFiltering
    DrawOctave11,           // Octave11
    DrawOctave13,           // Octave13
    DrawWaveletLine,        // WaveletLine
    DrawWaveletColor,       // WaveletColor
    DrawCrossCorrelation,   // CrossCorrelation
    DrawCorrelationCH1,     // CorrelationCH1
    DrawCorrelationCH2,     // CorrelationCH2
    DrawZoomSpectrum,       // ZoomSpectrum
};

}  // namespace

DisplayRoutine DisplayRoutineOf(int displayMode) {
    if (displayMode < 0 || displayMode >= DisplayModeCount) return nullptr;
    return kDisplayRoutines[displayMode];
}

void RedrawView(PlotView* view) {
    if (view == nullptr) return;
    PlotCanvas& canvas = view->OffscreenCanvas();
    canvas.Reset(kBackground);
    {
        CurrentCanvas current(canvas);
        if (DisplayRoutine routine = DisplayRoutineOf(instrument.displayMode)) routine();
    }
    view->Present(canvas);
}

}  // namespace kelvane
