/*
 * Maps a level to a pixel row. Axis fills dB axes from instrument state and ignores linearTop;
 * linear axes take their top from the caller.
 */
#include "spectral/LevelAxis.h"

#include "core/InstrumentState.h"
#include "core/Numeric.h"

namespace kelvane {

namespace {

LevelAxis Axis(bool decibel, double linearTop, int base, double height) {
    if (decibel) {
        return {true, instrument.dbFullScale * instrument.amplitudeScale,
                static_cast<double>(instrument.dbLimit), base, height};
    }
    return {false, linearTop, 0.0, base, height};
}

}  // namespace

int LevelAxis::Y(double value) const {
    if (decibel) {
        const double span = top - bottom;
        // Also catches a NaN span. Example: top 100, dbLimit 20, base 450, height 400: value 60
        // gives a = 40 and y = 450 - 5 * 40 = 250.
        if (!(span > 0.0)) return base;
        double a = value - bottom;
        if (a < 0.0) a = 0.0;
        if (a > span) a = span;
        return TruncToInt(base - (height / span) * a);
    }
    if (!(top > 0.0)) return base;
    double v = value;
    // Linear values below 0 are drawn below the base, down to base + height at -top.
    if (v < -top) v = -top;
    if (v > top) v = top;
    return TruncToInt(base - (height / top) * v);
}

std::string LevelAxis::TopLabel() const {
    return IntegerLabel(top);
}

std::string LevelAxis::BottomLabel() const {
    return decibel ? Format("%d", instrument.dbLimit) : "0";
}

LevelAxis PowerAxis(bool decibel, int base, double height) {
    const double full = instrument.amplitudeFullScale;
    // Power axes use the square of the amplitude full scale.
    return Axis(decibel, full * full * instrument.amplitudeScale, base, height);
}

LevelAxis AmplitudeAxis(bool decibel, int base, double height) {
    return Axis(decibel, instrument.amplitudeFullScale * instrument.amplitudeScale, base, height);
}

}  // namespace kelvane
