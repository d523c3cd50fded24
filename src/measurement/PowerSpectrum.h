#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace kelvane {

// How the analyser scales power: as scipy.signal.welch does with
// scaling='spectrum' (a sine's power at its line) or scaling='density'
// (power per hertz).
enum class LevelScale { Spectrum = 0, Density = 1 };

// One transform's form: window kind, size n (a power of two), scaling and
// sample rate. Lines 0..n/2 lie at k * sampleRate / n Hz.
struct SpectrumShape {
    int window = 1;
    int size = 8192;
    LevelScale scale = LevelScale::Spectrum;
    double sampleRate = 22050;

    int Lines() const { return size / 2 + 1; }
    double LineSpacing() const { return sampleRate / size; }
};

// The one-sided power of one segment of `size` values (full scale 1.0; values
// past the end of `segment` count as 0), as scipy.signal.welch gives it for
// that segment with detrend=False: |X_k|^2 / (sum w)^2 (spectrum) or
// |X_k|^2 / (fs sum w^2) (density), doubled for 0 < k < n/2. Writes
// `power` (Lines() values).
void SegmentPower(const SpectrumShape& shape, std::span<const double> segment,
                  std::span<double> power);

// The segments of a signal of `samples` values: those that start at 0, n/2,
// n, ... and end inside it; a signal shorter than n has one, zero-padded.
int SegmentCount(long long samples, int size);

// Runs `each` with the power of every segment of 16-bit samples (full scale
// 32768), in order.
void ForEachSegmentPower(const SpectrumShape& shape, std::span<const std::int16_t> samples,
                         const std::function<void(std::span<const double>)>& each);

// The average power of the segments (linear, as Welch averages them), or of
// the first segment alone when `firstOnly`.
std::vector<double> AveragePower(const SpectrumShape& shape, std::span<const std::int16_t> samples,
                                 bool firstOnly);

// A power as a level in dB: 10 log10(2 P) for the spectrum scaling, so a sine
// of amplitude A reads 20 log10(A) at its line, and 10 log10(P) per hertz.
double LevelOf(double power, LevelScale scale);

}  // namespace kelvane
