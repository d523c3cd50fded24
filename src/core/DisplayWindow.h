#pragma once

#include <cstdint>

namespace kelvane {

inline constexpr int WindowLength = 1024;

// The 1024-sample display window of both channels: position i shows sample
// (i + displayOffset) * displayStep; positions outside the valid signal (or the
// buffers) read 0. Every display gathers its samples this way.
struct SignalWindow {
    std::int16_t ch1[WindowLength];
    std::int16_t ch2[WindowLength];
    const std::int16_t* channel(int number) const { return number == 2 ? ch2 : ch1; }
};

SignalWindow SpectrumWindow();

// The same gathering for `count` points of one channel (1 or 2).
void GatherChannel(int channel, int count, std::int16_t* points);

}  // namespace kelvane
