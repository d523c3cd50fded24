/*
 * Runs kelvane-cli generate and render and checks the results. Generated WAV files are decoded
 * with soxi and sox to compare the channel count, the sample rate and single samples. Bad
 * arguments must leave no file behind, and a rendered spectrum array is checked pixel by pixel.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cstring>
#include <filesystem>

#include "support/Process.h"
#include "support/TempDir.h"

namespace kelvane {
namespace {

using test::RunCli;

struct Decoded {
    std::string info;
    std::vector<std::int16_t> samples;  // interleaved
};

Decoded Decode(const std::string& path) {
    Decoded decoded;
    // soxi prints a text summary of the header; the tests search it for the Channels and Sample
    // Rate lines.
    decoded.info = test::RunProcess("soxi", {path}).out;
    // sox converts the file to raw signed 16-bit samples on stdout, interleaved when there are two
    // channels.
    const auto raw = test::RunProcess("sox", {path, "-t", "s16", "-"});
    // Two bytes make one sample; an odd trailing byte would be dropped.
    decoded.samples.resize(raw.out.size() / 2);
    std::memcpy(decoded.samples.data(), raw.out.data(), decoded.samples.size() * 2);
    return decoded;
}

class GenerateCliTest : public ::testing::Test {
  protected:
    test::TempDir dir;
};

TEST_F(GenerateCliTest, WritesTheSignalOfTheFirstTick) {
    const std::string out = dir.File("sine.wav");
    const auto result = RunCli({"generate", out});
    ASSERT_EQ(result.status, 0) << result.err;
    const Decoded d = Decode(out);
    EXPECT_NE(d.info.find("Channels       : 1"), std::string::npos) << d.info;
    EXPECT_NE(d.info.find("Sample Rate    : 22050"), std::string::npos);
    ASSERT_EQ(d.samples.size(), 4096u);
    EXPECT_EQ(d.samples[0], 0);
    EXPECT_EQ(d.samples[1], 709);
    EXPECT_EQ(d.samples[11], 4999);
}

TEST_F(GenerateCliTest, TicksAdvanceThePhaseAndSettingsChooseTheChannels) {
    const std::string out = dir.File("later.wav");
    ASSERT_EQ(RunCli({"generate", out, "--ticks", "3", "--set", "generatorPar1[1]=2000"}).status,
              0);
    EXPECT_EQ(Decode(out).samples[0], 999);  // trunc(2000 sin 30 degrees), generated at tick 3

    const std::string both = dir.File("both.wav");
    const auto result =
        RunCli({"generate", both, "--set", "generatorSource=2", "--set", "generatorType[2]=2",
                "--set", "generatorLength=1024", "--set", "generatorSampleRate=8000"});
    ASSERT_EQ(result.status, 0) << result.err;
    const Decoded d = Decode(both);
    EXPECT_NE(d.info.find("Channels       : 2"), std::string::npos);
    EXPECT_NE(d.info.find("Sample Rate    : 8000"), std::string::npos);
    // 1024 frames of two channels interleave to 2048 samples.
    ASSERT_EQ(d.samples.size(), 2048u);
    // Index 2 * 11 is channel 1 of frame 11, because the samples alternate between channel 1 and
    // channel 2.
    EXPECT_EQ(d.samples[2 * 11], -4619);  // trunc(5000 sin(2 pi 500 * 11 / 8000))
    EXPECT_EQ(d.samples[1], 5000);        // channel 2: square wave

    const std::string second = dir.File("second.wav");
    ASSERT_EQ(
        RunCli({"generate", second, "--set", "generatorSource=1", "--set", "generatorType[2]=2"})
            .status,
        0);
    EXPECT_EQ(Decode(second).samples[0], 5000);  // mono file of channel 2
}

// Each case is either malformed or names a setting that generate must refuse, such as an unknown
// name or recordingActive. No case may create the output file.
TEST_F(GenerateCliTest, BadInputFailsWithoutAFile) {
    const std::string out = dir.File("x.wav");
    const std::vector<std::vector<std::string>> cases = {
        {"generate"},
        {"generate", out, "--ticks", "-1"},
        {"generate", out, "--ticks", "many"},
        {"generate", out, "--set", "recordingActive=1"},
        {"generate", out, "--set", "nothing=1"},
        {"generate", ""},
    };
    for (const auto& args : cases) {
        const auto result = RunCli(args);
        EXPECT_EQ(result.status, 2) << args.back();
        EXPECT_FALSE(result.err.empty());
        EXPECT_FALSE(std::filesystem::exists(out)) << args.back();
    }
}

TEST_F(GenerateCliTest, RenderRunsTicksSoTheSpectrumArrayFills) {
    const std::string png = dir.File("array.png");
    const auto result = RunCli({"render", "--display", "spectrum-array", "--ticks", "5", "--set",
                                "generatorPar2[1]=2153.3203125", "--png", png});
    ASSERT_EQ(result.status, 0) << result.err;
    QImage image(QString::fromStdString(png));
    // A 5000 sine on line 100: rows 0..4 rise 48 pixels above their base lines
    // there, rows 5 and later are still flat (y = base - 47 is on no flat row).
    for (int row = 0; row < 6; ++row) {
        // Each row sits 3 pixels right and 4 pixels up from the one before. Masking with 0xFFFFFF
        // drops the alpha byte, so only the colour is compared, red against white.
        EXPECT_EQ(image.pixel(80 + 3 * row + 100, 450 - 4 * row - 47) & 0xFFFFFF,
                  row < 5 ? 0xFF0000u : 0xFFFFFFu)
            << row;
    }
}

}  // namespace
}  // namespace kelvane
