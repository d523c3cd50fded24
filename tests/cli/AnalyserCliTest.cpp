/*
 * Runs kelvane-cli as a separate process against WAV files in a temporary directory and checks
 * what it produces: the analyser's tab-separated Data table is compared with a Python welch
 * script, a spectrogram of a long file is checked for memory use and picture size, and bad inputs
 * must give their errors. The fixture writes one noisy tone file before each test. Rows turns the
 * text table from either program into numbers for a line-by-line comparison.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <random>
#include <sstream>

#include "sources/WaveFile.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace kelvane {
namespace {

using test::RunCli;
using test::RunProcess;

// Rows of tab-separated numbers after a header line.
std::vector<std::vector<double>> Rows(const std::string& text, bool header = true) {
    std::vector<std::vector<double>> rows;
    std::istringstream lines(text);
    std::string line;
    // The analyser's Data output starts with a header line and the Python script's output has
    // none, so callers pass header = false for the script.
    if (header) std::getline(lines, line);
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

class AnalyserCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A tone between lines over white noise, 1.5 s at 32 kHz.
        std::mt19937 random(11);
        std::normal_distribution<double> noise(0, 40);
        std::vector<std::int16_t> samples(48000);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const double v =
                9000 * std::sin(2 * M_PI * 1234.5 * static_cast<double>(i) / 32000) + noise(random);
            samples[i] = static_cast<std::int16_t>(std::lround(v));
        }
        wav = dir.File("tone.wav");
        ASSERT_EQ(WriteWaveMono(wav, 32000, samples), std::nullopt);
    }
    test::TempDir dir;
    std::string wav;
};

// The Data copy of the analyser agrees line for line with scipy's welch on
// the same file, for every window and both scalings.
TEST_F(AnalyserCliTest, LevelsAreThoseOfScipysWelch) {
    // The index into names is also the analyserWindow value passed to the CLI, so both programs
    // use the same window.
    const char* names[] = {"boxcar", "hann", "hamming", "blackmanharris", "flattop"};
    for (int window = 0; window <= 4; ++window) {
        for (int scale = 0; scale <= 1; ++scale) {
            SCOPED_TRACE(std::string(names[window]) + (scale == 1 ? " density" : " spectrum"));
            const auto ours =
                RunCli({"render", wav, "--display", "analyser", "--data", "-", "--set",
                        "analyserWindow=" + std::to_string(window), "--set", "analyserFftSize=1024",
                        "--set", "analyserScale=" + std::to_string(scale)});
            ASSERT_EQ(ours.status, 0) << ours.err;
            const auto theirs = RunProcess(
                "/usr/bin/python3", {KELVANE_TESTS_DIR "/measurement/welch_levels.py", wav,
                                     names[window], "1024", scale == 1 ? "density" : "spectrum"});
            ASSERT_EQ(theirs.status, 0) << theirs.err;
            const auto a = Rows(ours.out), b = Rows(theirs.out, false);
            // A 1024-point spectrum of real samples has 1024 / 2 + 1 = 513 lines, from 0 Hz to
            // half the sample rate.
            ASSERT_EQ(a.size(), 513u);
            ASSERT_EQ(b.size(), 513u);
            for (std::size_t k = 0; k < a.size(); ++k) {
                ASSERT_NEAR(a[k][0], b[k][0], 0.0005) << "line " << k;
                ASSERT_NEAR(a[k][1], b[k][1], 0.0011)
                    << "line " << k;  // both rounded to 3 decimals
            }
        }
    }
}

// The peak resident memory (kB) of kelvane-cli picturing `file`.
long PeakKilobytes(const std::string& file, const std::string& png) {
    const auto run = RunProcess("/usr/bin/time", {"-f", "%M", KELVANE_CLI, "spectrogram", file, "--png",
                                                  png, "--width", "800", "--height", "300"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The peak resident size in kB is the last line of stderr. The search starts before the
    // trailing newline; if no newline is found, npos + 1 wraps to 0 and the whole text is parsed.
    return std::stol(run.err.substr(run.err.find_last_of('\n', run.err.size() - 2) + 1));
}

// A whole file too long for the buffers is pictured a block at a time: ten
// minutes of samples (57.6 MB as 16 bits, 230 MB as doubles) take no more
// memory than one minute does.
TEST_F(AnalyserCliTest, SpectrogramStreamsALongFileInLittleMemory) {
    const std::string oneMinute = dir.File("one.wav"), tenMinutes = dir.File("ten.wav");
    for (const auto& [file, seconds] : {std::pair{oneMinute, "60"}, std::pair{tenMinutes, "600"}}) {
        ASSERT_EQ(RunProcess("sox", {"-n", "-r", "48000", "-c", "1", "-b", "16", file, "synth", seconds,
                                     "sine", "200-4000", "vol", "0.5"})
                      .status,
                  0);
    }
    const std::string png = dir.File("long.png");
    // Both runs write the same PNG, and the later run overwrites it, so the picture checked below
    // is the ten-minute one.
    const long one = PeakKilobytes(oneMinute, png);
    const long ten = PeakKilobytes(tenMinutes, png);
    // Ten minutes may use at most 8 MB more than one minute, far less than the 57.6 MB of extra
    // samples.
    EXPECT_LT(ten, one + 8 * 1024) << "one minute " << one << " kB, ten minutes " << ten << " kB";
#ifndef __SANITIZE_ADDRESS__  // the sanitizer's own bookkeeping takes far more
    EXPECT_LT(ten, 40 * 1024) << "peak RSS " << ten << " kB";
#endif
    QImage image(QString::fromStdString(png));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 90 + 800 + 130);
    EXPECT_EQ(image.height(), 60 + 300 + 60);
}

TEST_F(AnalyserCliTest, SpectrogramRefusesWhatItCannotPicture) {
    const std::string png = dir.File("out.png");
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"spectrogram", wav}, "needs --png FILE"},
        {{"spectrogram", dir.File("none.wav"), "--png", png}, "cannot read"},
        {{"spectrogram", wav, "--png", png, "--start", "99"}, "holds no samples from 99 s on"},
        {{"spectrogram", wav, "--png", png, "--width", "0"}, "--width needs 1..20000"},
        {{"spectrogram", wav, "--png", png, "--set", "analyserFftSize=1000"}, "power of two"},
    };
    for (const auto& c : cases) {
        const auto result = RunCli(c.args);
        EXPECT_EQ(result.status, 2) << result.err;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    }
    // Every case fails before writing, so the shared PNG path must still not exist after all of
    // them.
    EXPECT_FALSE(std::filesystem::exists(png));
}

}  // namespace
}  // namespace kelvane
