#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "measurement/AnalyserSettings.h"

namespace kelvane {

class PlotCanvas;

// A spectrogram of a whole sound file, however long: the file is read a
// block at a time and only the picture is kept, so the memory it takes does
// not grow with the file.
//
// Each of `width` columns stands for an equal share of the chosen stretch of
// the file and shows the average power of its windows (the analyser's window
// and size, 50% overlap). Where a share holds more than four windows' worth,
// four are taken spread evenly over it and the file is read only there: an
// hour of audio costs a few thousand transforms, not a million. Each of
// `height` rows a channel shows the strongest line of its frequency span.
struct FileSpectrogramRequest {
    std::string path;
    int width = 1000;    // columns
    int height = 513;    // rows of each channel's panel
    double start = 0;    // seconds into the file
    double seconds = 0;  // how much of it; 0: to its end
    AnalyserSettings settings;
    int channelView = 1;  // 1, 2 or 3 (both), as the displays read it
};

struct FileSpectrogram {
    std::string title;  // the file's name, its rate and length
    AnalyserSettings settings;
    int width = 0, height = 0;
    double startSeconds = 0, seconds = 0;
    std::vector<int> channels;  // the file's channels shown (1-based)
    // Per shown channel, width * height levels (dB), column by column, each
    // column from its bottom row (lowest frequency) up.
    std::vector<std::vector<float>> levels;
    int windowsPerColumn = 0;  // the most windows a column averages
};

// Reads and pictures the file. `progress` is called with the share done
// (0..1) now and then; when it returns false the work stops and the result
// is the text "cancelled". Otherwise the spectrogram, or why the file could
// not be read.
std::variant<FileSpectrogram, std::string> ComputeFileSpectrogram(
    const FileSpectrogramRequest& request, const std::function<bool(double)>& progress);

// The size of the picture of a spectrogram, and the picture itself: the
// title, one panel a channel with its frequency axis, the time axis and the
// colour bar.
int FileSpectrogramCanvasWidth(const FileSpectrogram& spectrogram);
int FileSpectrogramCanvasHeight(const FileSpectrogram& spectrogram);
void DrawFileSpectrogram(PlotCanvas& canvas, const FileSpectrogram& spectrogram);

}  // namespace kelvane
