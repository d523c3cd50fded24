#include "spectral/PowerAmplitudeDisplays.h"

#include "core/DisplayWindow.h"
#include "core/InstrumentState.h"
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
const Family kAmplitude = {SpectrumKind::MagnitudePhase,
                           {"Amplitude Spectrum of Channel 1", "Amplitude Spectrum of Channel 2"},
                           AmplitudeAxis};

void DrawOneChannel(const Family& family, bool decibel, const SignalWindow& window) {
    const int channel = instrument.channelView == 2 ? 2 : 1;
    DrawLabel(380, 20, Black, 1, family.titles[channel - 1]);
    DrawGrid(120, 450, 10, 50, 8, 50, Black, White);
    instrument.copyColumnCount = 1;
    DrawSpectrumPanel(family.axis(decibel, 450, 400.0), family.kind, window.channel(channel), 30, 8,
                      1);
}

void DrawBothChannels(const Family& family, bool decibel, const SignalWindow& window) {
    DrawLabel(360, 20, Black, 1, family.titles[0]);
    DrawLabel(360, 290, Black, 1, family.titles[1]);
    DrawGrid(120, 250, 10, 50, 4, 50, Black, White);
    DrawGrid(120, 520, 10, 50, 4, 50, Black, White);
    instrument.copyColumnCount = 2;
    DrawSpectrumPanel(family.axis(decibel, 250, 200.0), family.kind, window.ch1, 30, 5, 1);
    DrawSpectrumPanel(family.axis(decibel, 520, 200.0), family.kind, window.ch2, 300, 5, 2);
}

void DrawFamily(const Family& family, bool decibel) {
    const SignalWindow window = SpectrumWindow();
    DrawBox(10, 10, 1000, 700, White, White);
    if (instrument.channelView == 3) {
        DrawBothChannels(family, decibel, window);
    } else {
        DrawOneChannel(family, decibel, window);
    }
}

}  // namespace

void DrawPowerSpectrum() {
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
