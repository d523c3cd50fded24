/*
 * Reads the analyser's fields from the instrument state and holds each one to a value the displays
 * can use, so an out-of-range stored value never reaches a transform or a label.
 * CurrentAnalyserSettings is where every reading starts. UnitText, UnitName and the two summaries
 * only read the struct it returns.
 */
#include "measurement/AnalyserSettings.h"

#include <algorithm>
#include <cmath>

#include "core/InstrumentState.h"
#include "core/Numeric.h"
#include "measurement/Windows.h"

namespace kelvane {

namespace {

// The nearest size the dialog offers: a power of two from 256 to 65536.
int HeldSize(int size) {
    // Doubles from 256 until it reaches size or 65536, so a size between two powers goes up: 5000
    // gives 8192, zero or less gives 256, and 100000 gives 65536.
    int held = 256;
    while (held < 65536 && held < size)
        held *= 2;
    return held;
}

double Held(double value, double low, double high, double otherwise) {
    // NaN and infinities take the fallback rather than a clamped end.
    return std::isfinite(value) ? std::clamp(value, low, high) : otherwise;
}

}  // namespace

const char* AnalyserSettings::UnitText() const {
    const bool density = scale == LevelScale::Density;
    // Any nonzero offset, positive or negative, switches the axis to sound pressure.
    if (calibrationOffset != 0) return density ? "dB SPL/Hz" : "dB SPL";
    return density ? "dBFS/Hz" : "dBFS";
}

std::string AnalyserSettings::UnitName() const {
    std::string name = UnitText();
    std::replace(name.begin(), name.end(), ' ', '_');
    const std::size_t slash = name.find('/');
    // Only the first slash is replaced: "dB SPL/Hz" becomes "dB_SPL_per_Hz".
    if (slash != std::string::npos) name.replace(slash, 1, "_per_");
    return name;
}

AnalyserSettings CurrentAnalyserSettings() {
    AnalyserSettings s;
    s.window = WindowKind(instrument.analyserWindow);
    s.size = HeldSize(instrument.analyserFftSize);
    s.averaging = std::clamp(instrument.analyserAveraging, 0, 2);
    s.averages = std::clamp(instrument.analyserAverages, 1, 100000);
    s.peakHold = instrument.analyserPeakHold == 1;
    s.scale = instrument.analyserScale == 1 ? LevelScale::Density : LevelScale::Spectrum;
    s.logFrequency = instrument.analyserLogFrequency != 0;
    s.topDb = Held(instrument.analyserTopDb, -1000, 1000, 0);
    s.rangeDb = Held(instrument.analyserRangeDb, 1, 1000, 140);
    s.calibrationFile = instrument.calibrationFile;
    s.calibrationOffset = Held(instrument.calibrationOffset, -1000, 1000, 0);
    // A rate of zero or less becomes 1, so the Hz per line stays positive. Size is at least 256,
    // so the division in the summaries never meets zero.
    s.sampleRate = instrument.sampleRate > 0 ? instrument.sampleRate : 1;
    return s;
}

std::string SpectrogramSummary(const AnalyserSettings& s) {
    // Hz per line is the rate over the size: 48000 / 8192 prints as "5.859".
    return std::string(WindowName(s.window)) + " window, " + std::to_string(s.size) + " points (" +
           Format("%.4g", s.sampleRate / s.size) + " Hz a line), 50% overlap";
}

std::string AnalyserSummary(const AnalyserSettings& s, int segments) {
    std::string text = std::string(WindowName(s.window)) + " window, " + std::to_string(s.size) +
                       " points (" + Format("%.4g", s.sampleRate / s.size) + " Hz a line), ";
    // Averaging 2 is the default branch. Exponential shows the 1/averages weight that each new
    // segment gets.
    switch (s.averaging) {
        case 0:
            text += "no average";
            break;
        case 1:
            text += "exponential average (1/" + std::to_string(s.averages) + "), " +
                    std::to_string(segments) + " segments";
            break;
        default:
            text += "linear average of " + std::to_string(segments) +
                    (segments == 1 ? " segment" : " segments");
            break;
    }
    if (s.peakHold) text += ", peak hold";
    return text;
}

}  // namespace kelvane
