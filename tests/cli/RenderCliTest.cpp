/*
 * Runs the real kelvane-cli render command as its own process on a short tone made by sox and
 * checks what it writes: the data text, the PNG picture, the label list, the exit status and
 * standard error. Each expected value is worked out apart from the program, from sox's raw samples
 * or from test::SpectrumLine over the same window. The fixture makes the tone before each test,
 * and DataRows reads back the data text that the spectrum and zoom tests share.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QImage>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/Numeric.h"
#include "support/Oracle.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace kelvane {
namespace {

using test::RunCli;
using test::RunProcess;

// Each test gets a fresh folder and a 0.2 s mono 16-bit tone at 22050 Hz, so 0.2 * 22050 = 4410
// samples of a 1000 Hz sine at half of full scale, about 16384.
class RenderCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tone = dir.File("tone.wav");
        const auto made = RunProcess("sox", {"-n", "-r", "22050", "-c", "1", "-b", "16", tone,
                                             "synth", "0.2", "sine", "1000", "vol", "0.5"});
        // An ASSERT in SetUp ends the test here, so no test body runs against a file sox could not
        // make.
        ASSERT_EQ(made.status, 0) << made.err;
    }
    test::TempDir dir;
    std::string tone;
};

TEST_F(RenderCliTest, WaveformDataOfAFileIsTheExactDataCopyText) {
    const auto raw = RunProcess("sox", {tone, "-t", "s16", "-"});
    ASSERT_EQ(raw.status, 0);
    // sox writes host-order 16-bit samples, so the bytes copy straight into int16_t; an odd
    // trailing byte would be dropped by the division.
    std::vector<std::int16_t> samples(raw.out.size() / 2);
    std::memcpy(samples.data(), raw.out.data(), samples.size() * 2);
    // Rows 1..512 read samples[1] through samples[512], so at least 513 samples must exist.
    ASSERT_GE(samples.size(), 513u);
    // The expected text has a column count of 1, a row count of 512, then row 0 holding the sample
    // period 1/22050 s in place of a value, so sample 0 never appears.
    std::string expected = "1\r\n512\r\n" + Format("%f\r\n", 1.0 / 22050);
    for (int i = 1; i <= 512; ++i)
        expected += Format("%f\r\n", double(samples[i]));

    const auto result = RunCli({"render", tone, "--display", "waveform", "--data", "-"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, expected);
    EXPECT_EQ(result.err, "");
}

TEST_F(RenderCliTest, StartDisplayRendersToPngAndLabels) {
    const std::string png = dir.File("start.png"), labels = dir.File("labels.txt");
    const auto result = RunCli({"render", "--png", png, "--labels", labels});
    ASSERT_EQ(result.status, 0) << result.err;
    QImage image(QString::fromStdString(png));
    ASSERT_EQ(image.size(), QSize(1024, 720));
    EXPECT_EQ(image.pixel(500, 250) & 0xFFFFFF, 0xFF0000u);
    // Each pixel is masked with 0xFFFFFF so that only the colour is compared and the alpha byte is
    // ignored.
    EXPECT_EQ(image.pixel(300, 249) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(image.pixel(120, 300) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(test::ReadFileBytes(labels),
              "400\t20\t1\tWaveForm of Channel 1\n110\t240\t2\t0\n110\t50\t2\t10240\n"
              "110\t435\t2\t-10240\n120\t455\t0\t0\n720\t455\t2\t0.02721\n");
}

TEST_F(RenderCliTest, SettingsAndCommandsApplyInTheOrderGiven) {
    const auto moved =
        RunCli({"render", tone, "--set", "channelView=3", "--command", "32787", "--command",
                "32787", "--set", "amplitudeScale=1.25", "--labels", "-"});
    ASSERT_EQ(moved.status, 0) << moved.err;
    // 4410 samples: two moves right give offset 512, shown as 0.02322 s.
    EXPECT_NE(moved.out.find("120\t255\t0\t0.02322\n"), std::string::npos) << moved.out;
    // 12800 is the 10240 label of the start display times the amplitudeScale of 1.25, set after
    // the two moves.
    EXPECT_NE(moved.out.find("\t12800\n"), std::string::npos);

    const auto reset = RunCli({"render", tone, "--command", "32787", "--command", "32805",
                               "--display", "0", "--labels", "-"});
    // The time label at x 120 reads 0 again: the command after the move right undoes its offset,
    // and the display is chosen by number here rather than by name.
    EXPECT_NE(reset.out.find("120\t455\t0\t0\n"), std::string::npos) << reset.out;
}

// Rows 0..512 of a "Data copy" text, each a list of column values.
std::vector<std::vector<double>> DataRows(const std::string& text) {
    std::vector<std::vector<double>> rows;
    std::istringstream in(text);
    std::string line;
    // The two header lines are skipped unchecked, so a wrong count shows only as a wrong number of
    // rows.
    std::getline(in, line);  // column count
    std::getline(in, line);  // "512"
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::vector<double> row;
        // The \r that getline leaves at the end of a line is whitespace to >>, so it adds no value
        // and only ends the row.
        for (double v; fields >> v;)
            row.push_back(v);
        rows.push_back(row);
    }
    return rows;
}

TEST_F(RenderCliTest, SpectrumDataMatchesDirectTransformsOfTheFile) {
    const auto raw = RunProcess("sox", {tone, "-t", "s16", "-"});
    std::vector<std::int16_t> window(1024);
    // The first 1024 samples of the tone form the window that the program transforms.
    std::memcpy(window.data(), raw.out.data(), 2048);
    // Line 512, the Nyquist line, is scaled like line 0 (by 1/n, not 2/n).
    auto magnitude = [&](int k) {
        return std::abs(test::SpectrumLine(window, k)) / (k == 512 ? 2.0 : 1.0);
    };
    auto sample = [&](int k) { return double(window[k]); };
    // Exported values are compared as amplitudes: pi is 3.1415926 inside the
    // transform, which moves each line by far less than 1e-4 sample units.
    auto linear = [](double v) { return v; };
    auto power = [](double v) { return std::sqrt(v); };
    auto decibel = [](double v) { return std::pow(10.0, v / 20); };
    auto powerDecibel = [](double v) { return std::sqrt(std::pow(10.0, v / 20)); };
    const struct {
        std::vector<std::string> args;
        int column;
        std::function<double(int)> expected;
        std::function<double(double)> amplitude;
        // In the log modes an exported value is clamped at the floor: -80 dB is 10^(-80/20) =
        // 0.0001 as an amplitude, and its square root 0.01 for the power display.
        double floor = 0.0;  // the -80 dB floor in amplitude units
    } cases[] = {
        {{"--display", "amplitude"}, 0, magnitude, linear},
        {{"--display", "power"}, 0, magnitude, power},
        {{"--display", "amplitude", "--set", "spectrumLogMode=1"}, 0, magnitude, decibel, 0.0001},
        {{"--display", "power", "--set", "spectrumLogMode=1"}, 0, magnitude, powerDecibel, 0.01},
        {{"--display", "estimator"}, 0, sample, linear},
        {{"--display", "waveform-amplitude"}, 0, sample, linear},
        {{"--display", "waveform-amplitude"}, 1, magnitude, linear},
        {{"--display", "waveform-amplitude", "--set", "spectrumLogMode=1"},
         1,
         magnitude,
         decibel,
         0.0001},
        {{"--display", "zoom"}, 0, magnitude, linear},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"render", tone, "--data", "-"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto result = RunCli(args);
        ASSERT_EQ(result.status, 0) << result.err;
        const auto rows = DataRows(result.out);
        ASSERT_EQ(rows.size(), 513u) << c.args[1];
        for (int k = 1; k <= 512; ++k) {
            const double want = c.floor > 0 ? std::max(c.expected(k), c.floor) : c.expected(k);
            // The tolerance grows with the value: for a line of 16384 it is 0.0001 + 0.016384,
            // about 0.0165. ASSERT_NEAR ends the whole test at the first line that is off.
            ASSERT_NEAR(c.amplitude(rows[k][c.column]), want, 1e-4 + std::fabs(want) * 1e-6)
                << c.args[1] << " column " << c.column << " line " << k;
        }
    }
}

TEST_F(RenderCliTest, ZoomDataHoldsTheStepAndTheBandAroundTheTone) {
    const auto result = RunCli({"render", tone, "--display", "zoom", "--set", "zoomLowFreq=900",
                                "--set", "zoomHighFreq=1100", "--data", "-", "--labels", "-"});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto rows = DataRows(result.out);
    // 100 Hz above the 900 Hz low edge at 0.390625 Hz per point is point 256, which lands in row
    // 257 because row 0 holds the step.
    EXPECT_DOUBLE_EQ(rows[0][1], 0.390625);  // 200 Hz / 512
    // The 1000 Hz tone of amplitude 16384 at point 256 of the band.
    EXPECT_NEAR(rows[257][1], 16383.0, 60.0);
    EXPECT_NE(result.out.find("640\t320\t0\t1: 1000.000000 (Hz)"), std::string::npos);
}

TEST_F(RenderCliTest, AnalysisDisplaysRenderByName) {
    const std::string stereo = dir.File("stereo.wav");
    ASSERT_EQ(RunProcess("sox", {"-n", "-r", "22050", "-c", "2", "-b", "16", stereo, "synth", "0.3",
                                 "sine", "440", "sine", "1800"})
                  .status,
              0);
    // Each display gets the title it must show in the labels and the column count on the first
    // data line.
    const struct {
        const char* display;
        const char* title;
        const char* columns;
    } cases[] = {
        {"orbit", "Orbit of Channel1 & Channel2", "2"},
        {"filtering", "Filtered signal", "2"},
        {"envelope", "Envelop signal", "2"},
        {"octave11", "1/1 Octave Spectrum of Channel 1", "1"},
        {"octave13", "1/3 Octave Spectrum of Channel 1", "1"},
        {"wavelet-line", "WaveForm & Wavelet of Channel 1", "8"},
        {"wavelet-color", "WaveForm & Wavelet of Channel 1", "8"},
        {"cross-correlation", "Cross Correlation Coff.", "3"},
        {"correlation1", "WaveForm of Channel 1", "2"},
        {"correlation2", "WaveForm of Channel 2", "2"},
    };
    for (const auto& c : cases) {
        // The same labels file is overwritten by each case, so a stale title from an earlier case
        // would still be found if a display wrote no labels.
        const std::string labels = dir.File("labels.txt");
        const auto result =
            RunCli({"render", stereo, "--display", c.display, "--labels", labels, "--data", "-"});
        ASSERT_EQ(result.status, 0) << c.display << ": " << result.err;
        EXPECT_NE(test::ReadFileBytes(labels).find(std::string("\t") + c.title + "\n"),
                  std::string::npos)
            << c.display;
        EXPECT_EQ(result.out.substr(0, result.out.find("\r\n")), c.columns) << c.display;
    }
    // The octave displays need 4096 samples: a shorter file says so.
    const auto brief =
        RunCli({"render", tone, "--set", "sampleCount=4000", "--display", "octave11"});
    // Too short a signal is not a failure: the status stays 0 and the warning goes only to
    // standard error.
    EXPECT_EQ(brief.status, 0);
    EXPECT_NE(brief.err.find("Data Length <4096"), std::string::npos) << brief.err;
}

TEST_F(RenderCliTest, BadInputIsOneLineStatusTwoAndNoOutputFile) {
    const std::string png = dir.File("out.png");
    const std::string text = dir.File("text.wav");
    // Separate folders keep the pipe out of `other`, which must still be empty at the end.
    test::TempDir other, pipes;
    std::ofstream(text) << "not a wave file";
    const std::string fifo = pipes.File("pipe.wav");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::vector<std::string> args;
        const char* mentions;
    } cases[] = {
        {{"render", dir.File("missing.wav")}, "missing.wav\": No such file or directory"},
        {{"render", other.path().string()}, "it is a folder, not a file"},
        {{"render", "/dev/zero"}, "\"/dev/zero\": it is a device, not a file"},
        {{"render", fifo}, "it is a named pipe (FIFO), not a file"},
        {{"render", text}, "text.wav"},
        {{"render", "--set", "noSuchField=1"}, "noSuchField"},
        {{"render", "--set", "sampleRate=fast"}, "sampleRate"},
        {{"render", "--set", "sampleRate"}, "NAME=VALUE"},
        {{"render", "--display", "sonogram"}, "sonogram"},
        {{"render", "--display", "99"}, "99"},
        {{"render", "--command", "99"}, "99"},
        {{"render", "--command", "x"}, "--command"},
        {{"render", "--png"}, "--png"},
        {{"render", "--bogus"}, "--bogus"},
        {{"render", tone, tone}, "tone.wav"},
        {{"render", "--data", ""}, "--data"},
        {{"render", "--data", dir.File("out.png")}, "out.png"},
        {{"render", "--data", dir.File("./out.png")}, "out.png"},
        {{"frobnicate"}, "frobnicate"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        // --png is added to every render case so the test can check that no picture is left behind
        // even when the failure lies in parsing arguments.
        if (args[0] == "render") args.insert(args.begin() + 1, {"--png", png});
        const auto result = RunCli(args);
        EXPECT_EQ(result.status, 2) << c.mentions;
        EXPECT_NE(result.err.find(c.mentions), std::string::npos) << result.err;
        if (args[0] == "render") {
            // A render refusal is exactly one line of standard error; the unknown-command case is
            // not counted.
            EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        }
        // The last two data cases name the same path as --png, once through "./", and must still
        // create nothing.
        EXPECT_FALSE(std::filesystem::exists(png)) << c.mentions;
    }
    // Passing the folder as the input file writes nothing into it.
    EXPECT_TRUE(std::filesystem::is_empty(other.path()));
}

}  // namespace
}  // namespace kelvane
