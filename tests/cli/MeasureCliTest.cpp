#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "sources/WaveFile.h"
#include "support/Process.h"
#include "support/TempDir.h"
#include "support/WaveFiles.h"

namespace kelvane {
namespace {

using test::RunCli;
using test::RunProcess;

// Evaluates `expression` over the JSON document `d` with python3's own
// parser and gives its value as JSON text: the report is checked by a reader
// that is none of ours.
std::string Query(const std::string& json, const std::string& expression) {
    const auto result = RunProcess(
        "/usr/bin/python3",
        {"-c", "import json, sys\nd = json.load(sys.stdin)\nprint(json.dumps(" + expression + "))"},
        json);
    EXPECT_EQ(result.status, 0) << result.err;
    std::string value = result.out;
    while (!value.empty() && value.back() == '\n')
        value.pop_back();
    return value;
}

double Number(const std::string& json, const std::string& expression) {
    return std::stod(Query(json, expression));
}

// One channel of a test tone: amplitude * sin(2 pi f t) with a second harmonic
// at `h2Dbc` and Gaussian noise of deviation `noise`.
std::vector<double> Tone(int rate, int frames, double f, double amplitude, double h2Dbc,
                         double noise) {
    std::mt19937 random(3);
    std::normal_distribution<double> gauss(0, noise);
    std::vector<double> x(static_cast<std::size_t>(frames));
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        x[i] = amplitude * (std::sin(2 * M_PI * f * t) +
                            std::pow(10, h2Dbc / 20) * std::sin(2 * M_PI * 2 * f * t + 1)) +
               gauss(random);
    }
    return x;
}

class MeasureCliTest : public ::testing::Test {
  protected:
    test::TempDir dir;
};

// A 24-bit file is measured at its own resolution: a floor 125 dB down shows
// as it is (through 16 bits it could not pass about 98 dB), beside a silent
// channel that reads null, never -inf or NaN. The JSON has the promised shape.
TEST_F(MeasureCliTest, TwentyFourBitFileShowsItsOwnFloorAndTheJsonHasItsShape) {
    const int rate = 96000, frames = 96000;
    const double amplitude = 0.5, noise = 3e-7;
    const std::string file = dir.File("floor.wav");
    ASSERT_TRUE(test::WriteWave24(
        file, rate,
        {Tone(rate, frames, 997.31, amplitude, -100, noise), std::vector<double>(frames, 0.0)}));
    const auto result = RunCli({"measure", file, "--json"});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string& json = result.out;

    EXPECT_EQ(Query(json, "list(d)"), R"(["file", "sample_rate", "frames", "channels"])");
    EXPECT_EQ(Query(json, "[d['file'], d['sample_rate'], d['frames'], len(d['channels'])]"),
              "[\"" + file + "\", 96000, 96000, 2]");
    EXPECT_EQ(Query(json, "list(d['channels'][0])"),
              R"(["channel", "silent", "peak_dbfs", "rms_dbfs", "dc", "crest_db", "clipped", )"
              R"("frequency_hz", "fundamental_dbfs", "thd_percent", "thd_db", "thdn_percent", )"
              R"("thdn_db", "sinad_db", "snr_db", "enob", "harmonics_dbc", "reason"])");

    // The floor: white noise and 24-bit rounding over 20 Hz .. 20 kHz.
    const double lsb = 1.0 / 8388608;
    const double noisePower = (noise * noise + lsb * lsb / 12) * (20000.0 - 20) / (rate / 2.0);
    const double snr = 10 * std::log10(amplitude * amplitude / 2 / noisePower);
    EXPECT_NEAR(Number(json, "d['channels'][0]['snr_db']"), snr, 0.3);
    EXPECT_GT(snr, 120);
    EXPECT_NEAR(Number(json, "d['channels'][0]['frequency_hz']"), 997.31, 0.01);
    EXPECT_NEAR(Number(json, "d['channels'][0]['fundamental_dbfs']"), 20 * std::log10(amplitude),
                0.01);
    EXPECT_NEAR(Number(json, "d['channels'][0]['harmonics_dbc'][0]"), -100, 0.1);
    EXPECT_NEAR(Number(json, "d['channels'][0]['thd_db']"), -100, 0.1);
    EXPECT_EQ(Query(json, "[d['channels'][0]['channel'], d['channels'][0]['silent']]"),
              "[1, false]");

    EXPECT_EQ(Query(json, "d['channels'][1]['silent']"), "true");
    EXPECT_EQ(Query(json,
                    "[d['channels'][1][k] for k in ('peak_dbfs', 'rms_dbfs', 'crest_db', "
                    "'frequency_hz', 'thd_db', 'thdn_db', 'snr_db', 'sinad_db', 'enob')]"),
              "[null, null, null, null, null, null, null, null, null]");
    EXPECT_EQ(Query(json, "d['channels'][1]['reason']"), "\"the channel is silent\"");

    // The table gives the same numbers, a row per measurement.
    const auto table = RunCli({"measure", file});
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_NE(table.out.find("peak_dbfs                   -6.021               -"),
              std::string::npos)
        << table.out;
    EXPECT_NE(table.out.find("CH2: the channel is silent"), std::string::npos);
}

// The peak and RMS levels agree with sox's stats on the same file (sox gives
// the RMS of a square wave as 0 dB, 3.01 dB below the AES17 sine), for a tone
// in noise and for a clipped one.
TEST_F(MeasureCliTest, LevelsAgreeWithSoxStats) {
    const int rate = 44100, frames = 200000;
    std::vector<double> clipped = Tone(rate, frames, 440.5, 1.4, -200, 0);
    for (double& v : clipped)
        v = std::clamp(v, -1.0, 1.0);
    const std::string file = dir.File("levels.wav");
    ASSERT_TRUE(
        test::WriteWave24(file, rate, {Tone(rate, frames, 1234.5, 0.2, -60, 1e-3), clipped}));
    const auto ours = RunCli({"measure", file, "--json"});
    ASSERT_EQ(ours.status, 0) << ours.err;
    const auto sox = RunProcess("sox", {file, "-n", "stats"});
    ASSERT_EQ(sox.status, 0) << sox.err;
    // "Pk lev dB      -13.9    -13.9     0.00": overall, left, right.
    const auto columns = [&](const std::string& label) {
        std::istringstream lines(sox.err);
        std::string line;
        while (std::getline(lines, line)) {
            if (line.rfind(label, 0) != 0) continue;
            std::istringstream cells(line.substr(label.size()));
            double overall = 0, left = 0, right = 0;
            cells >> overall >> left >> right;
            return std::pair{left, right};
        }
        ADD_FAILURE() << "no " << label << " in\n" << sox.err;
        return std::pair{0.0, 0.0};
    };
    const auto [peak1, peak2] = columns("Pk lev dB");
    const auto [rms1, rms2] = columns("RMS lev dB");
    const double square = 20 * std::log10(std::sqrt(2.0));
    EXPECT_NEAR(Number(ours.out, "d['channels'][0]['peak_dbfs']"), peak1, 0.006);
    EXPECT_NEAR(Number(ours.out, "d['channels'][1]['peak_dbfs']"), peak2, 0.006);
    EXPECT_NEAR(Number(ours.out, "d['channels'][0]['rms_dbfs']"), rms1 + square, 0.006);
    EXPECT_NEAR(Number(ours.out, "d['channels'][1]['rms_dbfs']"), rms2 + square, 0.006);
    EXPECT_GT(Number(ours.out, "d['channels'][1]['clipped']"), frames / 4);
}

// Without a file the instrument's signal is measured, as render makes it:
// here the generator's 2 kHz sine of amplitude 8192 after some ticks.
TEST_F(MeasureCliTest, TheGeneratorsSignalIsMeasured) {
    const auto result = RunCli({"measure", "--ticks", "4", "--set", "generatorPar1[1]=8192",
                                "--set", "generatorPar2[1]=2000.5", "--json"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Query(result.out, "[d['file'], d['sample_rate'], d['frames']]"),
              "[null, 22050, 4096]");
    EXPECT_NEAR(Number(result.out, "d['channels'][0]['frequency_hz']"), 2000.5, 0.05);
    EXPECT_NEAR(Number(result.out, "d['channels'][0]['fundamental_dbfs']"), 20 * std::log10(0.25),
                0.01);
}

// What measure cannot do it says, with a failing status and nothing on
// standard output.
TEST_F(MeasureCliTest, RefusalsSayWhy) {
    const std::string wav = dir.File("tone.wav");
    ASSERT_TRUE(test::WriteWave24(wav, 8000, {Tone(8000, 8000, 1000, 0.5, -80, 0)}));
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"measure", dir.File("missing.wav")}, "cannot read"},
        {{"measure", wav, "--ticks", "3"}, "a file is measured as it is stored"},
        {{"measure", wav, "--set", "measureLength=10"}, "64..1048576"},
        {{"measure", wav, "--set", "measureFundamental=-5"}, "0..1000000 Hz"},
        {{"measure", wav, "--frobnicate"}, "--frobnicate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        const auto result = RunCli(c.args);
        EXPECT_NE(result.status, 0);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    }
}

// A damaged Ogg file is refused as malformed. (libvorbis loses an
// allocation on the way, which the sanitizer build knows and does not report
// as ours: the report would hide our own.)
TEST_F(MeasureCliTest, ADamagedOggFileIsRefusedAsMalformed) {
    const std::string ogg = dir.File("damaged.ogg");
    ASSERT_EQ(
        RunProcess("sox", {"-n", "-r", "8000", "-c", "2", ogg, "synth", "1", "sine", "440"}).status,
        0);
    std::string bytes;
    {
        std::ifstream in(ogg, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(bytes.size(), 400u);
    for (std::size_t at = 200; at < bytes.size(); at += 97)
        bytes[at] = static_cast<char>(bytes[at] ^ 0x5A);
    std::ofstream(ogg, std::ios::binary) << bytes;

    const auto result = RunCli({"measure", ogg});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("file is malformed"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("LeakSanitizer"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace kelvane
