/*
 * Each entry point picks a Family (spectrum kind, titles and axis maker) and a dB flag. DrawFamily
 * clears the area and draws one or two panels depending on channelView. Each panel goes to
 * DrawSpectrumPanel, which draws it, lists its peaks and exports it into the curve table.
 */
#include "spectral/PowerAmplitudeDisplays.h"

#include "core/DisplayWindow.h"
#include "core/InstrumentState.h"
#include "core/Plot.h"
#include "core/Primitives.h"
#include "spectral/FrequencyPanel.h"
#include "spectral/LevelAxis.h"

namespace kelvane {

namespace {

struct Family {
    SpectrumKind kind;
    const char* titles[2];
    LevelAxis (*axis)(bool decibel, int base, double height);
};

const Family kPower = {
    SpectrumKind::Power, {"Power Spectrum of Channel 1", "Power Spectrum of Channel 2"}, PowerAxis};
// ComputeWindowSpectrum turns MagnitudePhase into Magnitude, so no phases are computed.
const Family kAmplitude = {SpectrumKind::MagnitudePhase,
                           {"Amplitude Spectrum of Channel 1", "Amplitude Spectrum of Channel 2"},
                           AmplitudeAxis};

void DrawOneChannel(Plot& plot, const Family& family, bool decibel, const SignalWindow& window) {
    // channelView 2 shows channel 2; any value other than 2 or 3 shows channel 1.
    const int channel = instrument.channelView == 2 ? 2 : 1;
    DrawLabel(plot.canvas, 380, 20, Black, 1, family.titles[channel - 1]);
    DrawGrid(plot.canvas, 120, 450, 10, 50, 8, 50, Black, White);
    // Set before the panel exports its column.
    plot.curves.copyColumnCount = 1;
    DrawSpectrumPanel(plot, family.axis(decibel, 450, 400.0), family.kind, window.channel(channel), 30, 8,
                      1);
}

void DrawBothChannels(Plot& plot, const Family& family, bool decibel, const SignalWindow& window) {
    DrawLabel(plot.canvas, 360, 20, Black, 1, family.titles[0]);
    DrawLabel(plot.canvas, 360, 290, Black, 1, family.titles[1]);
    DrawGrid(plot.canvas, 120, 250, 10, 50, 4, 50, Black, White);
    DrawGrid(plot.canvas, 120, 520, 10, 50, 4, 50, Black, White);
    plot.curves.copyColumnCount = 2;
    // Bases 250 and 520 with height 200 put the axis tops at 50 and 320. Five peak rows from title
    // 30 end at 30 + 20 + 46 * 4 + 20 = 254, clear of the second title at 300.
    DrawSpectrumPanel(plot, family.axis(decibel, 250, 200.0), family.kind, window.ch1, 30, 5, 1);
    DrawSpectrumPanel(plot, family.axis(decibel, 520, 200.0), family.kind, window.ch2, 300, 5, 2);
}

void DrawFamily(Plot& plot, const Family& family, bool decibel) {
    const SignalWindow window = SpectrumWindow();
    DrawBox(plot.canvas, 10, 10, 1000, 700, White, White);
    if (instrument.channelView == 3) {
        DrawBothChannels(plot, family, decibel, window);
    } else {
        DrawOneChannel(plot, family, decibel, window);
    }
}

}  // namespace

void DrawPowerSpectrum(Plot& plot) {
    // Any spectrumLogMode other than 1 draws linear.
    if (instrument.spectrumLogMode == 1) {
        DrawPowerSpectrumDb(plot);
        return;
    }
    DrawFamily(plot, kPower, false);
}

void DrawPowerSpectrumDb(Plot& plot) {
    DrawFamily(plot, kPower, true);
}

void DrawAmplitudeSpectrum(Plot& plot) {
    if (instrument.spectrumLogMode == 1) {
        DrawAmplitudeSpectrumDb(plot);
        return;
    }
    DrawFamily(plot, kAmplitude, false);
}

void DrawAmplitudeSpectrumDb(Plot& plot) {
    DrawFamily(plot, kAmplitude, true);
}

}  // namespace kelvane
