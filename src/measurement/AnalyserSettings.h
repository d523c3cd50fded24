#pragma once

#include <string>

#include "measurement/PowerSpectrum.h"

namespace kelvane {

// The analyser's fields as its displays use them: each held to what the
// Analyser Parameters dialog offers, whatever the state holds.
struct AnalyserSettings {
    int window = 1;
    int size = 8192;
    int averaging = 2;  // 0 none, 1 exponential, 2 linear
    int averages = 8;
    bool peakHold = false;
    LevelScale scale = LevelScale::Spectrum;
    bool logFrequency = true;
    double topDb = 0;
    double rangeDb = 140;
    std::string calibrationFile;
    double calibrationOffset = 0;
    double sampleRate = 22050;

    SpectrumShape Shape() const { return {window, size, scale, sampleRate}; }
    // "dBFS", "dBFS/Hz", "dB SPL" or "dB SPL/Hz": with an offset the axis
    // reads sound pressure.
    const char* UnitText() const;
    // The unit as a data table's column names carry it: "dBFS_per_Hz", "dB_SPL".
    std::string UnitName() const;
};

AnalyserSettings CurrentAnalyserSettings();

// "Hann window, 8192 points (2.691 Hz a line), 50% overlap".
std::string SpectrogramSummary(const AnalyserSettings& settings);

// "Hann window, 8192 points (2.691 Hz a line), linear average of 47 segments".
std::string AnalyserSummary(const AnalyserSettings& settings, int segments);

}  // namespace kelvane
