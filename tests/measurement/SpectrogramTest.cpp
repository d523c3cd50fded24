/*
 * Tests the spectrogram from five sides: the live display's chirp ridge and the tab-separated text
 * it copies, slices scrolling in while the generator runs, a kept painting reused across scrolls
 * that must match a fresh one, a whole wave file streamed into columns with its progress, stretch,
 * cancel and missing-file results, and the colour map's rising lightness. Chirp gives signals
 * whose frequency at each moment is known, and Cells turns the copied text into numbers, one row
 * per frequency line and one column per slice after the frequency column.
 */
#include "measurement/SpectrogramDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "core/CurveData.h"
#include "measurement/AnalyserAxes.h"
#include "measurement/ColorMap.h"
#include "measurement/FileSpectrogram.h"
#include "measurement/SpectrogramImage.h"
#include "sources/WaveFile.h"
#include "support/DisplayTest.h"
#include "support/TempDir.h"

namespace kelvane {
namespace {

// A linear chirp from f0 to f1 Hz over `seconds`: its frequency at t.
struct Chirp {
    double f0, f1, seconds;
    double At(double t) const { return f0 + (f1 - f0) * t / seconds; }
    // The phase is the integral of At, 2π(f0 t + (f1 − f0) t² / (2 seconds)), so its rate of
    // change over 2π is exactly At(t). An amplitude of 12000 keeps every sample within int16
    // range.
    double Sample(double t) const {
        return 12000 * std::sin(2 * M_PI * (f0 * t + (f1 - f0) * t * t / (2 * seconds)));
    }
};

// Skips the header line and turns each remaining line's tab-separated cells into doubles.
// rows[k][0] is line k's frequency and rows[k][s + 1] is slice s. std::stod throws if a cell is
// not a number.
std::vector<std::vector<double>> Cells(const std::string& text) {
    std::vector<std::vector<double>> rows;
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);  // the header
    while (std::getline(lines, line)) {
        std::vector<double> cells;
        std::istringstream fields(line);
        std::string cell;
        while (std::getline(fields, cell, '\t'))
            cells.push_back(std::stod(cell));
        rows.push_back(cells);
    }
    return rows;
}

using SpectrogramTest = test::DisplayTest;

// The ridge of a chirp's spectrogram follows the chirp: in each slice the
// strongest line is the chirp's frequency at the slice's centre.
TEST_F(SpectrogramTest, TheRidgeOfAChirpFollowsIt) {
    // 200000 samples at 22050 Hz last about 9.07 s, over which the chirp sweeps from 200 Hz to
    // 8000 Hz.
    const Chirp chirp{200, 8000, 200000 / 22050.0};
    for (int i = 0; i < 200000; ++i)
        instrument.ch1Samples[i] =
            static_cast<std::int16_t>(std::lround(chirp.Sample(i / 22050.0)));
    instrument.sampleCount = 200000;
    instrument.sampleRate = 22050;
    instrument.analyserFftSize = 2048;
    Draw(Spectrogram);
    const std::string text = DataCopyText(view.canvas(), instrument);
    const std::string header = text.substr(0, text.find('\n'));
    EXPECT_EQ(header.substr(0, 40), "frequency_Hz\tch1_dBFS_at_0.0464s\tch1_dBF");
    const auto rows = Cells(text);
    // A 2048-point transform gives 2048 / 2 + 1 = 1025 lines, from 0 Hz to Nyquist.
    ASSERT_EQ(rows.size(), 1025u);
    const std::size_t slices = rows[0].size() - 1;
    // Slices start every half size, 1024 samples, and only whole ones count: (200000 − 2048) /
    // 1024 = 193.3 truncates to 193, plus the first slice gives 194.
    ASSERT_EQ(slices, 194u);  // (200000 - 2048) / 1024 + 1
    const double spacing = 22050.0 / 2048;
    for (std::size_t s = 0; s < slices; ++s) {
        std::size_t best = 0;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            if (rows[k][s + 1] > rows[best][s + 1]) best = k;
        }
        // Slice s covers samples 1024 s to 1024 s + 2048, so its centre lies at 1024 s + 1024. For
        // slice 0 that is 1024 / 22050 ≈ 0.0464 s, the time in the header's first column.
        const double centre = (static_cast<double>(s) * 1024 + 1024) / 22050;
        // The tolerance is two line spacings, about 21.5 Hz at 22050 / 2048 Hz a line.
        EXPECT_NEAR(static_cast<double>(best) * spacing, chirp.At(centre), 2 * spacing)
            << "slice " << s;
    }
    // Each channel's panel records its levels for the read-out.
    ASSERT_EQ(view.canvas().axes.size(), 1u);
    // A non-null cells pointer shows the panel kept its levels for the read-out.
    EXPECT_TRUE(view.canvas().axes[0].cells != nullptr);
}

// While an activity runs, each new signal's slices scroll in from the right.
TEST_F(SpectrogramTest, ANewSignalScrollsInWhileTheGeneratorRuns) {
    instrument.generatorActive = 1;
    instrument.analyserFftSize = 4096;  // the 4096-sample signal is one slice
    for (int round = 1; round <= 3; ++round) {
        for (int i = 0; i < 4096; ++i)
            instrument.ch1Samples[i] = static_cast<std::int16_t>(round * 1000 * std::sin(i * 0.3));
        // Each round scales the sine by a new amplitude, so every Draw sees a different signal and
        // adds one slice.
        Draw(Spectrogram);
    }
    Draw(Spectrogram);  // the same signal again scrolls nothing
    const std::string text = DataCopyText(view.canvas(), instrument);
    // The three slices step back by 0.1858 s each, which is 4096 samples at 22050 Hz. The oldest
    // is round 1 at −0.5573 s.
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "frequency_Hz\tch1_dBFS_at_-0.5573s\tch1_dBFS_at_-0.3715s\tch1_dBFS_at_-0.1858s");
    const auto rows = Cells(text);
    const std::size_t line = static_cast<std::size_t>(std::lround(0.3 / (2 * M_PI) * 4096));
    // The newest slice, at the right, is the loudest: round 3.
    EXPECT_NEAR(rows[line][3] - rows[line][1], 20 * std::log10(3.0), 0.5);
    instrument.generatorActive = 0;
}

// A kept painting, moved as the history scrolls or shown again, gives the very
// picture and levels of a painting made afresh.
TEST(SpectrogramImageTest, AKeptPaintingIsThePictureMadeAfresh) {
    // There are 60 slices of 65 levels. Each level is −120 + fmod(37 n + 11 k, 119), which stays
    // in [−120, −1) and varies with both slice and line, so any column painted from the wrong
    // slice shows.
    std::vector<LevelColumn> slices;
    for (int n = 0; n < 60; ++n) {
        auto levels = std::make_shared<std::vector<float>>(65);
        for (std::size_t k = 0; k < levels->size(); ++k)
            (*levels)[k] = static_cast<float>(
                -120 + std::fmod(n * 37.0 + static_cast<double>(k) * 11.0, 119.0));
        slices.push_back(levels);
    }
    SpectrogramArea area;
    area.left = 5;
    area.top = 4;
    area.width = 40;
    area.height = 30;
    area.scale = AnalyserFrequencyScale(false, 8000, 128, area.top + area.height - 1, area.top);
    // 62.5 Hz is 8000 / 128.
    area.lineSpacing = 62.5;
    // Returns one span per pixel column. The newest `count` columns at the right each show the
    // single slice from + i, and the columns left of them stay {0, 0}. For example, {3, 40} fills
    // all 40 columns with slices 3 to 42.
    const auto scrolled = [&](int from, int count) {  // one pixel a slice, newest at the right
        std::vector<std::pair<int, int>> spans(static_cast<std::size_t>(area.width), {0, 0});
        for (int i = 0; i < count; ++i)
            spans[static_cast<std::size_t>(area.width - count + i)] = {from + i, from + i + 1};
        return spans;
    };
    const auto pixels = [](const PlotCanvas& canvas) {
        return std::vector<std::uint32_t>(canvas.pixels(),
                                          canvas.pixels() + canvas.width() * canvas.height());
    };
    SpectrogramPainting kept;
    PlotCanvas canvas(60, 40), fresh(60, 40);
    const struct {
        int from, count;
    } steps[] = {{0, 10}, {0, 25}, {3, 40}, {3, 40}, {10, 40}, {12, 40}, {0, 5}};
    for (const auto& step : steps) {
        SCOPED_TRACE(std::to_string(step.from) + "+" + std::to_string(step.count));
        const auto spans = scrolled(step.from, step.count);
        canvas.Reset(0xFFFFFF);
        fresh.Reset(0xFFFFFF);
        // The same `kept` painting carries across every step, while `fresh` is painted with none
        // each time.
        const auto keptCells = PaintSpectrogram(canvas, area, slices, spans, &kept);
        const auto freshCells = PaintSpectrogram(fresh, area, slices, spans);
        EXPECT_EQ(pixels(canvas), pixels(fresh));
        ASSERT_EQ(keptCells->size(), freshCells->size());
        for (std::size_t i = 0; i < freshCells->size(); ++i) {
            const float a = (*keptCells)[i], b = (*freshCells)[i];
            // NaN never equals itself, so a cell empty in both paintings is accepted through
            // isnan.
            ASSERT_TRUE(a == b || (std::isnan(a) && std::isnan(b))) << "cell " << i;
        }
    }
    area.topDb = -20;  // another colour scale: painted afresh
    const auto spans = scrolled(12, 40);
    canvas.Reset(0xFFFFFF);
    fresh.Reset(0xFFFFFF);
    PaintSpectrogram(canvas, area, slices, spans, &kept);
    PaintSpectrogram(fresh, area, slices, spans);
    EXPECT_EQ(pixels(canvas), pixels(fresh));
}

// A whole file, streamed: the ridge of a chirp across the picture's columns.
TEST(FileSpectrogramTest, AStreamedChirpFollowsItsFrequencyAcrossTheColumns) {
    test::TempDir dir;
    const Chirp chirp{300, 3000, 30};
    std::vector<std::int16_t> samples(30 * 8000);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] =
            static_cast<std::int16_t>(std::lround(chirp.Sample(static_cast<double>(i) / 8000)));
    ASSERT_EQ(WriteWaveMono(dir.File("chirp.wav"), 8000, samples), std::nullopt);

    FileSpectrogramRequest request;
    request.path = dir.File("chirp.wav");
    request.width = 60;
    request.height = 400;
    request.settings.size = 1024;
    request.settings.logFrequency = false;
    double reported = 0;
    // The progress callback returns true to go on. It checks that the reported fraction never
    // falls, and the last value it sees must be 1.
    auto result = ComputeFileSpectrogram(request, [&](double done) {
        EXPECT_GE(done, reported);
        reported = done;
        return true;
    });
    ASSERT_TRUE(std::holds_alternative<FileSpectrogram>(result)) << std::get<std::string>(result);
    const FileSpectrogram& g = std::get<FileSpectrogram>(result);
    EXPECT_EQ(reported, 1.0);
    EXPECT_EQ(g.windowsPerColumn, 4);  // a 0.5 s column holds 7 windows: 4 are taken
    EXPECT_EQ(g.title, "chirp.wav, 8000 Hz, 1 channel, 30.000 s");
    for (int column = 0; column < 60; ++column) {
        // levels[0] holds channel one, stored column by column with 400 rows each, row 0 at the
        // bottom.
        const float* rows = &g.levels[0][static_cast<std::size_t>(column) * 400];
        int best = 0;
        for (int r = 0; r < 400; ++r) {
            if (rows[r] > rows[best]) best = r;
        }
        // Row r (from the bottom) spans 4000/399 Hz; the column's middle time.
        const double frequency = best * 4000.0 / 399;
        // 60 columns of 0.5 s cover the 30 s file. The chirp sweeps 90 Hz a second, about 45 Hz
        // within one column, so 60 Hz leaves room for that and for the row spacing of about 10 Hz.
        EXPECT_NEAR(frequency, chirp.At((column + 0.5) * 0.5), 60) << "column " << column;
    }

    request.start = 10;
    request.seconds = 5;
    auto stretch = ComputeFileSpectrogram(request, [](double) { return true; });
    ASSERT_TRUE(std::holds_alternative<FileSpectrogram>(stretch));
    EXPECT_EQ(std::get<FileSpectrogram>(stretch).startSeconds, 10);
    EXPECT_EQ(std::get<FileSpectrogram>(stretch).seconds, 5);

    // The callback returns false once progress reaches 0.3, which ends the computation with the
    // text "cancelled".
    const auto cancelled = ComputeFileSpectrogram(request, [](double done) { return done < 0.3; });
    EXPECT_EQ(std::get<std::string>(cancelled), "cancelled");
    request.path = dir.File("missing.wav");
    const auto missing = ComputeFileSpectrogram(request, [](double) { return true; });
    // rfind with position 0 returns 0 only when the message begins with "cannot read".
    EXPECT_EQ(std::get<std::string>(missing).rfind("cannot read", 0), 0u);
}

// The colour map's lightness rises at every step (a level reads the same in
// grey), from dark to light.
TEST(ColorMapTest, LightnessRisesAtEveryStep) {
    const auto lightness = [](std::uint32_t rgb) {
        const auto linear = [](std::uint32_t byte) {
            const double c = byte / 255.0;
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        const double y = 0.2126 * linear(rgb >> 16 & 0xFF) + 0.7152 * linear(rgb >> 8 & 0xFF) +
                         0.0722 * linear(rgb & 0xFF);
        // Decodes each sRGB byte to linear light, weights the channels into relative luminance,
        // and converts that to CIE L* so that the steps are compared by perceived lightness.
        return y > 0.008856 ? 116 * std::cbrt(y) - 16 : 903.3 * y;  // CIE L*
    };
    for (int step = 1; step < 256; ++step)
        EXPECT_GT(lightness(LevelColor(step)), lightness(LevelColor(step - 1))) << step;
    EXPECT_LT(lightness(LevelColor(0)), 20);
    EXPECT_GT(lightness(LevelColor(255)), 90);
    EXPECT_EQ(LevelStep(-200, -140, 0), 0);
    EXPECT_EQ(LevelStep(5, -140, 0), 255);
    // LevelStep maps bottom..top dB onto steps 0..255 and clamps outside that range. −70 lies
    // halfway between −140 and 0, and 0.5 × 255 = 127.5 gives step 128.
    EXPECT_EQ(LevelStep(-70, -140, 0), 128);
}

}  // namespace
}  // namespace kelvane
