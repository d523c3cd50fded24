#pragma once

#include <string>

namespace kelvane {

// The level (vertical) axis of a spectrum panel whose bottom edge is at y =
// base and which is `height` pixels high.
//  - Linear: values are clipped to [-top, top] and drawn at
//    trunc(base - height/top * v); the bottom label reads "0".
//  - Decibel: the axis runs from dbLimit at the bottom to top (dbFullScale *
//    amplitudeScale); values are clipped into that span. When dbLimit is at or
//    above the top the span is empty and every value lies on the bottom edge.
struct LevelAxis {
    bool decibel;
    double top;
    double bottom;  // 0 for linear axes, dbLimit for dB axes
    int base;
    double height;

    int Y(double value) const;
    std::string TopLabel() const;
    std::string BottomLabel() const;
};

// Axes of the power displays (linear top amplitudeFullScale^2 * amplitudeScale)
// and of the amplitude displays (linear top amplitudeFullScale * amplitudeScale).
LevelAxis PowerAxis(bool decibel, int base, double height);
LevelAxis AmplitudeAxis(bool decibel, int base, double height);

}  // namespace kelvane
