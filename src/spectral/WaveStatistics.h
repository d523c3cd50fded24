#pragma once

namespace kelvane {

class PlotCanvas;

// Amplitude statistics of 512 values, in the order the displays list them.
// All sums are divided by 512; the kurtosis uses moments about zero.
struct WaveStatistics {
    float negativePeak;   // smallest value
    float positivePeak;   // largest value
    float meanAbs;        // mean of |x|
    float mean;           // mean of x
    float rms;            // sqrt(mean of x^2)
    float standardError;  // sqrt(mean of (x - mean)^2)
    float formFactor;     // rms / meanAbs; 0 when meanAbs is 0 (no finite value)
    float crestFactor;    // (positivePeak - negativePeak) / 2 / rms
    float kurtosis;       // mean of x^4 / rms^4
};

// Statistics of values[100..611]. A stretch of zeros takes its sum of squares
// as 0.00001, so the RMS value is never 0.
void ComputeWaveStatistics(const float* values, WaveStatistics& result);

// The nine rows "label" at (labelX, firstY + 20r) and "%1.4g" of the value at
// (valueX, firstY + 20r); an undefined form factor reads "undefined".
void DrawWaveStatistics(PlotCanvas& canvas, const WaveStatistics& statistics, int labelX, int valueX, int firstY);

}  // namespace kelvane
