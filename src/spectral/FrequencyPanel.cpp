#include "spectral/FrequencyPanel.h"

#include <cmath>

#include "core/DisplayWindow.h"
#include "core/InstrumentState.h"
#include "core/Numeric.h"
#include "core/Plot.h"
#include "core/Primitives.h"
#include "spectral/LevelAxis.h"
#include "spectral/PeakList.h"

namespace kelvane {

void ComputeWindowSpectrum(SpectrumKind kind, bool decibel, const std::int16_t* window,
                           WindowSpectrum& spectrum) {
    // The panels plot magnitudes only: their phases need not be computed.
    const SpectrumKind computed =
        kind == SpectrumKind::MagnitudePhase ? SpectrumKind::Magnitude : kind;
    SampleSpectrum(computed, decibel ? 1 : 0, WindowLength, window, spectrum.re, spectrum.im);
    // RealFFT leaves the unscaled even-minus-odd sum at element n/2+1.
    double nyquist = spectrum.re[WindowLength / 2 + 1] / WindowLength;
    if (kind == SpectrumKind::MagnitudePhase) nyquist = std::fabs(nyquist);
    if (kind == SpectrumKind::Power) nyquist *= nyquist;
    if (kind != SpectrumKind::Complex && decibel) ToDecibel(nyquist);
    spectrum.re[WindowLength / 2] = nyquist;
}

double LineSpacing() {
    // 1024.0 keeps the division in floating point; sampleRate 44100 and displayStep 2 give about
    // 21.53 Hz.
    return instrument.sampleRate / (instrument.displayStep * 1024.0);
}

void DrawFrequencyLabels(Plot& plot, int y) {
    DrawLabel(plot.canvas, 120, y, Black, 0, "0");
    DrawLabel(plot.canvas, 620, y, Black, 2, Format("%f", 500 * plot.axisStep));
}

void DrawSpectrumCurve(Plot& plot, const double* values, const LevelAxis& axis, double low, double step) {
    int ys[501];
    for (int i = 0; i <= 500; ++i)
        ys[i] = axis.Y(values[i]);
    DrawPolyline(plot.canvas, 120, ys, Red);
    PlotAxes record;
    record.left = 120;
    record.right = 620;
    record.top = axis.base - static_cast<int>(axis.height);
    record.bottom = axis.base;
    record.xLeft = low;
    record.xRight = low + 500 * step;
    record.yBottom = axis.bottom;
    record.yTop = axis.top;
    record.xName = "f";
    record.xUnit = "Hz";
    record.yName = "level";
    record.yUnit = axis.decibel ? "dB" : "";
    record.markX.resize(501);
    for (int i = 0; i <= 500; ++i)
        record.markX[static_cast<std::size_t>(i)] = low + i * step;
    record.markValue.assign(values, values + 501);
    RecordAxes(plot.canvas, std::move(record));
}

void ExportCurve(Plot& plot, int column, double step, const double* values) {
    double* out = plot.curves.copyTable[column];
    out[0] = step;
    for (int i = 1; i <= 512; ++i)
        out[i] = values[i];
}

void DrawSpectrumPanel(Plot& plot, const LevelAxis& axis, SpectrumKind kind, const std::int16_t* window,
                       int peakTitleY, int peakRows, int column) {
    const int top = axis.base - static_cast<int>(axis.height);
    DrawLabel(plot.canvas, 110, top, Black, 2, axis.TopLabel());
    DrawLabel(plot.canvas, 110, axis.base - 15, Black, 2, axis.BottomLabel());
    plot.axisStep = LineSpacing();
    DrawFrequencyLabels(plot, axis.base + 5);
    WindowSpectrum spectrum;
    ComputeWindowSpectrum(kind, axis.decibel, window, spectrum);
    DrawSpectrumCurve(plot, spectrum.re, axis, 0.0, plot.axisStep);
    PeakList peaks;
    FindSpectrumPeaks(spectrum.re, plot.axisStep, peaks);
    DrawPeakList(plot.canvas, peaks, peakTitleY, peakRows);
    ExportCurve(plot, column, plot.axisStep, spectrum.re);
}

}  // namespace kelvane
