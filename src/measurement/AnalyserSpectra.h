#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/PlotCanvas.h"
#include "measurement/AnalyserSettings.h"
#include "measurement/PeakFrequency.h"

namespace kelvane {

class DisplayMemory;

// What the analyser shows of one channel.
struct ChannelLevels {
    int channel = 1;             // 1 or 2
    std::vector<double> levels;  // per line, dB in the axis unit, calibration applied
    std::vector<double> held;    // the highest level of each line seen (peak hold on)
    SpectrumPeak peak;           // the strongest line above 0 Hz, placed between lines
    double peakLevel = 0;        // its level, dB in the axis unit
    int blocks = 0;              // segments in the average
};

struct AnalyserSpectra {
    AnalyserSettings settings;
    std::vector<ChannelLevels> channels;  // those channelView shows, in order
    std::string calibrationTrouble;       // why the calibration file could not be used
};

// The spectra of the shown channels as the settings ask, kept in the view's
// memory: the averages of a signal already seen are not computed again;
// exponential averaging folds in the segments of each new signal (each
// weighing 1/averages), and the peak hold keeps the highest levels since it
// was last reset. Both start afresh when the window, size, scaling, sample
// rate or calibration change.
const AnalyserSpectra& UpdateAnalyserSpectra(DisplayMemory& memory);

// "Reset Peak Hold": the held levels start again from the next spectrum.
void ResetPeakHold(DisplayMemory& memory);

// The analyser's data table: a header line ("frequency_Hz", "ch1_dBFS", ...,
// then the held curves "ch1_peak_dBFS" ...), then a row for every line 0..n/2:
// the frequency and each level with 3 decimals, tab-separated.
std::string AnalyserDataText(const AnalyserSpectra& spectra);

// The same as a canvas's data table, holding a copy of the spectra.
std::shared_ptr<const DataTable> AnalyserDataTable(const AnalyserSpectra& spectra);

}  // namespace kelvane
