/*
 * Draws the power and amplitude spectra of one or both channels with every step inline: titles,
 * grids, level and frequency labels, then the spectra, curves, peak lists and export. The line
 * spacing and the export column count live in the shared instrument state. axisStep is written
 * before FindSpectrumPeaks and ExportCurve read it.
 */
#include "spectral/SpectrumDisplays.h"

#include "shell/InstrumentState.h"
#include "shell/Primitives.h"
#include "shell/SpectrumWindow.h"
#include "spectral/LevelAxis.h"
#include "spectral/SpectrumPanel.h"
#include "spectral/SpectrumPeaks.h"

namespace kelvane {

namespace {

struct Family {
    SpectrumKind kind;
    const char* titles[2];
    LevelAxis (*axis)(bool decibel, int base, double height);
};

const Family kPower = {
    SpectrumKind::Power, {"Power Spectrum of Channel 1", "Power Spectrum of Channel 2"}, PowerAxis};
const Family kAmplitude = {SpectrumKind::MagnitudePhase,
                           {"Amplitude Spectrum of Channel 1", "Amplitude Spectrum of Channel 2"},
                           AmplitudeAxis};

void DrawOneChannel(const Family& family, bool decibel, const SignalWindow& window) {
    const int channel = instrument.channelView == 2 ? 2 : 1;
    DrawLabel(380, 20, 0, 1, family.titles[channel - 1]);
    DrawGrid(120, 450, 10, 50, 8, 50, 0, 15);
    const LevelAxis axis = family.axis(decibel, 450, 400.0);
    // Label rows follow from the axis: the top label at 450 - 400 = 50, the bottom label 15 above
    // the base at 435, the frequency labels 5 below it at 455.
    DrawLabel(110, 50, 0, 2, axis.TopLabel());
    DrawLabel(110, 435, 0, 2, axis.BottomLabel());
    instrument.axisStep = LineSpacing();
    DrawFrequencyLabels(455);

    WindowSpectrum spectrum;
    // ComputeWindowSpectrum turns MagnitudePhase into Magnitude; the plotted levels are in re.
    ComputeWindowSpectrum(family.kind, decibel ? 1 : 0, window.channel(channel), spectrum);
    DrawSpectrumCurve(spectrum.re, axis);
    PeakList peaks;
    FindSpectrumPeaks(spectrum.re, instrument.axisStep, peaks);
    DrawPeakList(peaks, 30, 8);
    // The column count is set before the columns are written.
    instrument.copyColumnCount = 1;
    ExportCurve(1, instrument.axisStep, spectrum.re);
}

void DrawBothChannels(const Family& family, bool decibel, const SignalWindow& window) {
    DrawLabel(360, 20, 0, 1, family.titles[0]);
    DrawLabel(360, 290, 0, 1, family.titles[1]);
    DrawGrid(120, 250, 10, 50, 4, 50, 0, 15);
    DrawGrid(120, 520, 10, 50, 4, 50, 0, 15);
    // Two 200-pixel axes with bases 250 and 520 put the tops at 50 and 320, the bottom labels at
    // 235 and 505 and the frequency labels at 255 and 525.
    const LevelAxis axes[2] = {family.axis(decibel, 250, 200.0), family.axis(decibel, 520, 200.0)};
    DrawLabel(110, 50, 0, 2, axes[0].TopLabel());
    DrawLabel(110, 320, 0, 2, axes[1].TopLabel());
    DrawLabel(110, 235, 0, 2, axes[0].BottomLabel());
    DrawLabel(110, 505, 0, 2, axes[1].BottomLabel());
    instrument.axisStep = LineSpacing();
    DrawFrequencyLabels(255);
    DrawFrequencyLabels(525);

    // Both spectra are computed before any curve is drawn; each WindowSpectrum holds 2050 doubles
    // on the stack.
    WindowSpectrum spectra[2];
    ComputeWindowSpectrum(family.kind, decibel ? 1 : 0, window.ch1, spectra[0]);
    ComputeWindowSpectrum(family.kind, decibel ? 1 : 0, window.ch2, spectra[1]);
    for (int c = 0; c < 2; ++c)
        DrawSpectrumCurve(spectra[c].re, axes[c]);
    for (int c = 0; c < 2; ++c) {
        PeakList peaks;
        FindSpectrumPeaks(spectra[c].re, instrument.axisStep, peaks);
        // Peak lists of five rows at 30 and 300 keep the first list above the second title.
        DrawPeakList(peaks, c == 0 ? 30 : 300, 5);
    }
    instrument.copyColumnCount = 2;
    ExportCurve(1, instrument.axisStep, spectra[0].re);
    ExportCurve(2, instrument.axisStep, spectra[1].re);
}

void DrawFamily(const Family& family, bool decibel) {
    const SignalWindow window = SpectrumWindow();
    DrawBox(10, 10, 1000, 700, 15, 15);
    if (instrument.channelView == 3) {
        DrawBothChannels(family, decibel, window);
    } else {
        DrawOneChannel(family, decibel, window);
    }
}

}  // namespace

void DrawPowerSpectrum() {
    // Any spectrumLogMode other than 1 draws linear.
    if (instrument.spectrumLogMode == 1) {
        DrawPowerSpectrumDb();
        return;
    }
    DrawFamily(kPower, false);
}

void DrawPowerSpectrumDb() {
    DrawFamily(kPower, true);
}

void DrawAmplitudeSpectrum() {
    if (instrument.spectrumLogMode == 1) {
        DrawAmplitudeSpectrumDb();
        return;
    }
    DrawFamily(kAmplitude, false);
}

void DrawAmplitudeSpectrumDb() {
    DrawFamily(kAmplitude, true);
}

}  // namespace kelvane
