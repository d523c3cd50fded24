#include "shell/RedrawView.h"

#include "shell/InstrumentState.h"
#include "shell/Primitives.h"
#include "shell/SpectrumArray.h"
#include "shell/WaveformDisplay.h"
#include "spectral/EstimatorDisplays.h"
#include "spectral/SpectrumDisplays.h"
#include "spectral/ZoomSpectrum.h"

namespace kelvane {

namespace {

constexpr std::uint32_t kBackground = 0xFFFFFF;

constexpr DisplayRoutine kDisplayRoutines[DisplayModeCount] = {
    DrawWaveform,           // WaveForm
    DrawWaveformEstimator,  // WaveformEstimator
    nullptr,                // OrbitAnalysis
    DrawPowerSpectrum,      // PowerSpectrum
    DrawAmplitudeSpectrum,  // AmplitudeSpectrum
    DrawWaveformAmplitude,  // WaveformAmplitude
    DrawSpectrumArray,      // SpectrumArray
    nullptr,                // DigitalFiltering
    nullptr,                // EnvelopeFiltering
    nullptr,                // Octave11
    nullptr,                // Octave13
    nullptr,                // WaveletLine
    nullptr,                // WaveletColor
    nullptr,                // CrossCorrelation
    nullptr,                // CorrelationCH1
    nullptr,                // CorrelationCH2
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
