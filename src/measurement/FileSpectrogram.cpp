/*
 * Computes a spectrogram of a sound file in one streaming pass and draws it onto a canvas.
 * ComputeFileSpectrogram works out which spectrum lines each picture row covers, then walks the
 * columns in order: SegmentStarts picks each column's segment starts and one FrameWindow fetches
 * them, reusing overlap, reading short gaps through or seeking across long ones. Each column's
 * powers are averaged per line, and each row stores the strongest line's level plus its
 * calibration offset. The canvas size functions and DrawFileSpectrogram lay out the finished
 * result with the shared margins kLeft, kTop and kGap.
 */
#include "measurement/FileSpectrogram.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "core/Numeric.h"
#include "core/PlotCanvas.h"
#include "core/Primitives.h"
#include "measurement/Calibration.h"
#include "measurement/SpectrogramImage.h"
#include "sources/SoundStream.h"

namespace kelvane {

namespace {

// Upper bound on the windows averaged per column; a column with room for more is sampled at this
// many spread points instead of being read whole.
constexpr int kWindowsPerColumn = 4;

// Frames of the file around the segments asked for, in order: read on when
// the next segment is near, found by seeking when it is far.
class FrameWindow {
  public:
    // far_ is two segments; data_ starts empty with start_ and held_ at 0, so the first call reads
    // from the stream's current position or seeks.
    FrameWindow(SoundStream& stream, int size)
        : stream_(stream), channels_(stream.channels()), size_(size), far_(2LL * size) {}

    // The `size` frames from `first` (interleaved; frames past the file's
    // end read as 0), or nullptr when the file could not be read.
    const double* Segment(long long first) {
        // One past the last frame held; held_ frames from start_ sit at the front of data_.
        const long long end = start_ + held_;
        // Going back, or jumping more than far_ past what is held, seeks. Seek is clamped to the
        // frame count, so a start beyond the file lands at its end and the read loop below pads
        // with zeros.
        if (first < start_ || first > end + far_) {
            if (!stream_.Seek(std::min(first, stream_.frames()))) return nullptr;
            start_ = first;
            held_ = 0;
        } else if (first > end) {
            if (!Skip(first - end)) return nullptr;
            start_ = first;
            held_ = 0;
        } else if (first > start_) {
            const long long drop = first - start_;
            std::memmove(data_.data(), data_.data() + drop * channels_,
                         static_cast<std::size_t>((held_ - drop) * channels_) * sizeof(double));
            start_ = first;
            held_ -= drop;
        }
        // Sizes the buffer on the first call; later calls leave it at size_ frames.
        data_.resize(static_cast<std::size_t>(size_) * channels_);
        // Read may return fewer frames than asked, so it loops until the segment is full or the
        // file ends.
        while (held_ < size_) {
            const long long got = stream_.Read(data_.data() + held_ * channels_, size_ - held_);
            if (got < 0) return nullptr;
            if (got == 0) {  // the end of the file: silence after it
                std::fill(data_.begin() + held_ * channels_, data_.end(), 0.0);
                break;
            }
            held_ += got;
        }
        return data_.data();
    }

  private:
    // Reads and discards frames in chunks of up to 4096. Reaching the file's end counts as
    // success; Segment then pads what is missing with zeros.
    bool Skip(long long frames) {
        scratch_.resize(4096 * static_cast<std::size_t>(channels_));
        while (frames > 0) {
            const long long got = stream_.Read(scratch_.data(), std::min<long long>(frames, 4096));
            if (got < 0) return false;
            if (got == 0) return true;
            frames -= got;
        }
        return true;
    }

    SoundStream& stream_;
    int channels_;
    int size_;
    // A gap worth a seek rather than reading through it: a seek decodes from
    // the nearest block boundary, less than two segments' decoding.
    long long far_;
    std::vector<double> data_, scratch_;
    long long start_ = 0, held_ = 0;
};

// The segments of a column covering frames [first, end): every one at 50%
// overlap when few, else kWindowsPerColumn spread evenly; one centred on the
// span when it is shorter than a segment.
std::vector<long long> SegmentStarts(long long first, long long end, int size) {
    // A span shorter than a segment gets one segment centred on it, clamped at frame 0. For
    // example, span 100 and size 1024 give first+50-512, or 0 if that is negative.
    const long long span = end - first;
    if (span < size) return {std::max(0LL, first + span / 2 - size / 2)};
    const long long hop = size / 2;
    // With hop 512 and size 1024, a span of 2048 gives count 3: starts at first, first+512 and
    // first+1024.
    const long long count = (span - size) / hop + 1;
    std::vector<long long> starts;
    if (count <= kWindowsPerColumn) {
        for (long long i = 0; i < count; ++i)
            starts.push_back(first + i * hop);
        return starts;
    }
    // A span of 10000 gives count 18, so four starts are spread instead: first plus 0, 2992, 5984
    // and 8976 (8976·i/3). The last segment ends exactly at the span's end.
    for (int i = 0; i < kWindowsPerColumn; ++i)
        starts.push_back(first + (span - size) * i / (kWindowsPerColumn - 1));
    return starts;
}

// Under a minute the result is seconds with milliseconds; otherwise it is h:mm:ss with the
// fraction dropped. For example, 3725.4 gives "1:02:05".
std::string Duration(double seconds) {
    const long long whole = static_cast<long long>(seconds);
    if (seconds < 60) return Format("%.3f s", seconds);
    return Format("%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
}

// Pixel margins: kLeft for the frequency labels, kTop for the two title lines, and kGap between
// channel panels.
constexpr int kLeft = 90, kTop = 60, kGap = 20;

}  // namespace

std::variant<FileSpectrogram, std::string> ComputeFileSpectrogram(
    const FileSpectrogramRequest& request, const std::function<bool(double)>& progress) {
    SoundStream stream;
    std::string reason;
    if (!stream.Open(request.path, reason))
        return "cannot read \"" + request.path + "\": " + reason;
    // Checked after the file opens, so an unreadable file is reported first.
    if (request.width < 1 || request.height < 2)
        return std::string("the picture needs a width of 1 and a height of 2 or more");

    FileSpectrogram result;
    result.settings = request.settings;
    // The file's own rate replaces the requested one, so the spectrum shape, scales and tick
    // labels follow the file.
    result.settings.sampleRate = stream.sampleRate();
    const AnalyserSettings& s = result.settings;
    const SpectrumShape shape = s.Shape();
    result.width = request.width;
    result.height = request.height;
    const double rate = stream.sampleRate();
    // A negative start counts as 0. At 48 kHz, start 1.5 and seconds 2 give first 72000 and end
    // 168000, if the file is that long.
    const long long first = std::clamp<long long>(std::llround(std::max(request.start, 0.0) * rate),
                                                  0, stream.frames());
    const long long wanted =
        request.seconds > 0 ? std::llround(request.seconds * rate) : stream.frames();
    const long long end = std::min(stream.frames(), first + wanted);
    // This happens when the start is at or beyond the file's end.
    if (end <= first)
        return "\"" + request.path + "\" holds no samples from " + Format("%g", request.start) +
               " s on";
    result.startSeconds = static_cast<double>(first) / rate;
    result.seconds = static_cast<double>(end - first) / rate;
    // When there is no '/', npos+1 wraps to 0 and the whole path is kept.
    const std::string name = request.path.substr(request.path.find_last_of('/') + 1);
    result.title = name + ", " + std::to_string(stream.sampleRate()) + " Hz, " +
                   std::to_string(stream.channels()) +
                   (stream.channels() == 1 ? " channel, " : " channels, ") +
                   Duration(static_cast<double>(stream.frames()) / rate);

    // A view of 3 shows both channels only for a file with two or more channels. A view of 2 on a
    // mono file, or any other value, falls back to channel 1.
    if (request.channelView == 3 && stream.channels() >= 2) {
        result.channels = {1, 2};
    } else {
        result.channels = {request.channelView == 2 && stream.channels() >= 2 ? 2 : 1};
    }
    CalibrationFile calibrationFile;
    std::string trouble;
    const Calibration* calibration = calibrationFile.Get(s.calibrationFile, trouble);
    // A calibration that fails to load aborts the whole computation instead of being silently left
    // out.
    if (!trouble.empty()) return "the calibration is not applied: " + trouble;

    // Which lines each row shows, from the bottom row up.
    const int height = request.height;
    // Maps picture rows to frequencies: row height-1 is the bottom, row 0 the top, on the
    // analyser's log or linear scale.
    const FrequencyScale scale =
        AnalyserFrequencyScale(s.logFrequency, rate, s.size, height - 1, 0);
    const int lines = shape.Lines();
    std::vector<std::pair<int, int>> rowLines(static_cast<std::size_t>(height));
    for (int r = 0; r < height; ++r) {
        const int row = height - 1 - r;  // panel row, counted from the top
        // The row's edges at ±half a row, divided by the line spacing, bound the lines it covers.
        // a rounds the low edge up and b rounds the high edge down, clipped to [0, lines-1].
        const double high = scale.FrequencyAt(row - 0.5) / shape.LineSpacing();
        const double low = scale.FrequencyAt(row + 0.5) / shape.LineSpacing();
        int a = static_cast<int>(std::ceil(std::max(low, 0.0)));
        int b = static_cast<int>(std::floor(std::min(high, lines - 1.0)));
        // A row narrower than one line spacing contains no whole line, so it takes the line
        // nearest its centre frequency.
        if (a > b)
            a = b = std::clamp(
                static_cast<int>(std::lround(scale.FrequencyAt(row) / shape.LineSpacing())), 0,
                lines - 1);
        rowLines[static_cast<std::size_t>(r)] = {a, b};
    }
    // Per line: the fixed offset minus the calibration response at that line's frequency, added to
    // each level at output.
    std::vector<double> offset(static_cast<std::size_t>(lines), s.calibrationOffset);
    if (calibration != nullptr) {
        for (int k = 0; k < lines; ++k)
            offset[static_cast<std::size_t>(k)] -= calibration->ResponseAt(k * shape.LineSpacing());
    }

    result.levels.assign(result.channels.size(),
                         std::vector<float>(static_cast<std::size_t>(request.width) * height));
    // One window serves every column in order, so the overlap between neighbouring columns'
    // segments is read only once.
    FrameWindow window(stream, s.size);
    const std::size_t channelCount = static_cast<std::size_t>(stream.channels());
    std::vector<double> segment(static_cast<std::size_t>(s.size));
    std::vector<double> power(static_cast<std::size_t>(lines));
    std::vector<std::vector<double>> sums(result.channels.size(),
                                          std::vector<double>(static_cast<std::size_t>(lines)));
    for (int column = 0; column < request.width; ++column) {
        // Progress is checked every eighth column, starting at column 0; a false return abandons
        // the partial picture.
        if (column % 8 == 0 && !progress(static_cast<double>(column) / request.width)) {
            return std::string("cancelled");
        }
        // Columns split the range in proportion. For 100000 frames and width 1000, column 3 covers
        // [300,400); with size 1024 that is one centred segment starting at 0.
        const long long a = first + (end - first) * column / request.width;
        const long long b = first + (end - first) * (column + 1) / request.width;
        // When the width exceeds the frames, a and b can be equal; the span is forced to at least
        // one frame.
        const std::vector<long long> starts = SegmentStarts(a, std::max(b, a + 1), s.size);
        // Only the largest count is kept, and it is shown in the picture's subtitle.
        result.windowsPerColumn =
            std::max(result.windowsPerColumn, static_cast<int>(starts.size()));
        for (std::vector<double>& sum : sums)
            std::fill(sum.begin(), sum.end(), 0.0);
        for (const long long at : starts) {
            const double* frames = window.Segment(at);
            if (frames == nullptr) return "cannot read \"" + request.path + "\": " + stream.Error();
            for (std::size_t c = 0; c < result.channels.size(); ++c) {
                // Shown channels are 1-based; the loop below de-interleaves that channel out of
                // the frames.
                const std::size_t source = static_cast<std::size_t>(result.channels[c] - 1);
                for (std::size_t t = 0; t < segment.size(); ++t)
                    segment[t] = frames[t * channelCount + source];
                SegmentPower(shape, segment, power);
                for (std::size_t k = 0; k < power.size(); ++k)
                    sums[c][k] += power[k];
            }
        }
        for (std::size_t c = 0; c < result.channels.size(); ++c) {
            float* out = &result.levels[c][static_cast<std::size_t>(column) * height];
            for (int r = 0; r < height; ++r) {
                const auto [lo, hi] = rowLines[static_cast<std::size_t>(r)];
                // Starting from 0 means an all-zero row keeps best 0 and takes its offset from the
                // row's first line.
                double best = 0;
                int bestLine = lo;
                for (int k = lo; k <= hi; ++k) {
                    if (sums[c][static_cast<std::size_t>(k)] > best) {
                        best = sums[c][static_cast<std::size_t>(k)];
                        bestLine = k;
                    }
                }
                // Dividing by the number of segments turns the summed power into an average before
                // LevelOf converts it on the settings' scale.
                out[r] =
                    static_cast<float>(LevelOf(best / static_cast<double>(starts.size()), s.scale) +
                                       offset[static_cast<std::size_t>(bestLine)]);
            }
        }
    }
    // The return value is ignored here because the work is already done.
    progress(1.0);
    return result;
}

int FileSpectrogramCanvasWidth(const FileSpectrogram& spectrogram) {
    // 130 pixels on the right hold the colour bar and its labels.
    return kLeft + spectrogram.width + 130;
}

int FileSpectrogramCanvasHeight(const FileSpectrogram& spectrogram) {
    const int panels = static_cast<int>(spectrogram.channels.size());
    // For example, two panels of height 513 give 60+1026+20+60 = 1166; the last 60 holds the time
    // axis.
    return kTop + panels * spectrogram.height + (panels - 1) * kGap + 60;
}

void DrawFileSpectrogram(PlotCanvas& canvas, const FileSpectrogram& g) {
    const AnalyserSettings& s = g.settings;
    const int right = kLeft + g.width - 1;
    // Fills the whole canvas white before anything else is drawn.
    DrawBox(canvas, 0, 0, canvas.width() + 1, canvas.height() + 1, White, White);
    DrawLabel(canvas, kLeft + g.width / 2, 14, Black, 1, "Spectrogram of " + g.title);
    DrawLabel(canvas, kLeft + g.width / 2, 32, Grey, 1,
              SpectrogramSummary(s) + Format(", up to %d windows a column", g.windowsPerColumn));
    const int panels = static_cast<int>(g.channels.size());
    int bottom = kTop;
    for (int p = 0; p < panels; ++p) {
        const int top = kTop + p * (g.height + kGap);
        bottom = top + g.height - 1;
        SpectrogramArea area;
        area.left = kLeft;
        area.top = top;
        area.width = g.width;
        area.height = g.height;
        // The levels are already one value per row, so this scale maps row index 0..height-1
        // linearly onto the panel's pixels.
        area.scale = FrequencyScale{0, static_cast<double>(g.height - 1), false, bottom, top};
        area.lineSpacing = 1;  // the columns hold rows, not lines
        area.bottomDb = s.topDb - s.rangeDb;
        area.topDb = s.topDb;
        const std::vector<float>& levels = g.levels[static_cast<std::size_t>(p)];
        std::vector<LevelColumn> columns;
        columns.reserve(static_cast<std::size_t>(g.width));
        for (int c = 0; c < g.width; ++c) {
            const auto from = levels.begin() + static_cast<std::ptrdiff_t>(c) * g.height;
            columns.push_back(std::make_shared<const std::vector<float>>(from, from + g.height));
        }
        // One stored column per pixel column, with no stretching.
        PaintSpectrogram(canvas, area, columns, StretchedColumns(g.width, g.width));
        // The frame sits one pixel outside the panel on every side, so it covers no levels.
        DrawLine(canvas, kLeft - 1, top - 1, right + 1, top - 1, Black);
        DrawLine(canvas, kLeft - 1, bottom + 1, right + 1, bottom + 1, Black);
        DrawLine(canvas, kLeft - 1, top - 1, kLeft - 1, bottom + 2, Black);
        DrawLine(canvas, right + 1, top - 1, right + 1, bottom + 2, Black);
        // Unlike the row scale above, this is the true frequency scale over the panel's pixels,
        // used only for placing ticks.
        const FrequencyScale frequency =
            AnalyserFrequencyScale(s.logFrequency, s.sampleRate, s.size, bottom, top);
        const auto tick = [&](double f) {
            const int y = RoundToInt(frequency.Position(f));
            if (y < top || y > bottom) return;
            DrawLine(canvas, kLeft - 5, y, kLeft - 1, y, Black);
            DrawLabel(canvas, kLeft - 8, y - 7, Black, 2, FrequencyLabel(f));
        };
        if (frequency.log) {
            for (double decade = 10; decade <= frequency.high; decade *= 10)
                tick(decade);
        } else {
            // Linear ticks use a rounded step that gives at least two ticks, or about one per 60
            // rows.
            const double step = RoundStep(frequency.high, std::max(2, g.height / 60));
            for (double f = 0; f <= frequency.high; f += step)
                tick(f);
        }
        DrawLabel(canvas, kLeft + 4, top + 2, White, 0,
                  "CH" + std::to_string(g.channels[static_cast<std::size_t>(p)]));
    }
    // Six time ticks, at fifths of the range, go under the last panel only, because bottom is left
    // at that panel's bottom.
    for (int i = 0; i <= 5; ++i) {
        const int x = kLeft + (g.width - 1) * i / 5;
        DrawLine(canvas, x, bottom + 2, x, bottom + 6, Black);
        DrawLabel(canvas, x, bottom + 8, Black, 1,
                  Format("%.4g", g.startSeconds + g.seconds * i / 5));
    }
    DrawLabel(canvas, right, bottom + 26, Black, 2, "s");
    // The colour bar spans from the first panel's top to the last panel's bottom.
    DrawColourBar(canvas, right + 30, kTop, bottom, s.topDb - s.rangeDb, s.topDb, s.UnitText());
}

}  // namespace kelvane
