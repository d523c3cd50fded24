#include <gtest/gtest.h>

#include <QImage>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "shell/Numeric.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace kelvane {
namespace {

using test::RunCli;
using test::RunProcess;

class RenderCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        tone = dir.File("tone.wav");
        const auto made = RunProcess("sox", {"-n", "-r", "22050", "-c", "1", "-b", "16", tone,
                                             "synth", "0.2", "sine", "1000", "vol", "0.5"});
        ASSERT_EQ(made.status, 0) << made.err;
    }
    test::TempDir dir;
    std::string tone;
};

TEST_F(RenderCliTest, WaveformDataOfAFileIsTheExactDataCopyText) {
    const auto raw = RunProcess("sox", {tone, "-t", "s16", "-"});
    ASSERT_EQ(raw.status, 0);
    std::vector<std::int16_t> samples(raw.out.size() / 2);
    std::memcpy(samples.data(), raw.out.data(), samples.size() * 2);
    ASSERT_GE(samples.size(), 513u);
    std::string expected = "1\r\n512\r\n" + Format("%f\r\n", 1.0 / 22050);
    for (int i = 1; i <= 512; ++i) expected += Format("%f\r\n", double(samples[i]));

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
    EXPECT_EQ(image.pixel(300, 249) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(image.pixel(120, 300) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(test::ReadFileBytes(labels),
              "400\t20\t1\tWaveForm of Channel 1\n110\t240\t2\t0\n110\t50\t2\t10240\n"
              "110\t435\t2\t-10240\n120\t455\t0\t0\n720\t455\t2\t0.02721\n");
}

TEST_F(RenderCliTest, SettingsAndCommandsApplyInTheOrderGiven) {
    const auto moved = RunCli({"render", tone, "--set", "channelView=3", "--command", "32787",
                               "--command", "32787", "--set", "amplitudeScale=1.25", "--labels",
                               "-"});
    ASSERT_EQ(moved.status, 0) << moved.err;
    // 4410 samples: two moves right give offset 512, shown as 0.02322 s.
    EXPECT_NE(moved.out.find("120\t255\t0\t0.02322\n"), std::string::npos) << moved.out;
    EXPECT_NE(moved.out.find("\t12800\n"), std::string::npos);

    const auto reset = RunCli({"render", tone, "--command", "32787", "--command", "32805",
                               "--display", "0", "--labels", "-"});
    EXPECT_NE(reset.out.find("120\t455\t0\t0\n"), std::string::npos) << reset.out;
}

TEST_F(RenderCliTest, BadInputIsOneLineStatusTwoAndNoOutputFile) {
    const std::string png = dir.File("out.png");
    const std::string text = dir.File("text.wav");
    test::TempDir other;
    std::ofstream(text) << "not a wave file";
    const struct {
        std::vector<std::string> args;
        const char* mentions;
    } cases[] = {
        {{"render", dir.File("missing.wav")}, "missing.wav"},
        {{"render", text}, "text.wav"},
        {{"render", "--set", "noSuchField=1"}, "noSuchField"},
        {{"render", "--set", "sampleRate=fast"}, "sampleRate"},
        {{"render", "--set", "sampleRate"}, "NAME=VALUE"},
        {{"render", "--display", "spectrogram"}, "spectrogram"},
        {{"render", "--display", "17"}, "17"},
        {{"render", "--command", "99"}, "99"},
        {{"render", "--command", "x"}, "--command"},
        {{"render", "--png"}, "--png"},
        {{"render", "--bogus"}, "--bogus"},
        {{"render", tone, tone}, "tone.wav"},
        {{"render", "--data", other.File("no/dir/data.txt")}, "data.txt"},
        {{"frobnicate"}, "frobnicate"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        if (args[0] == "render") args.insert(args.begin() + 1, {"--png", png});
        const auto result = RunCli(args);
        EXPECT_EQ(result.status, 2) << c.mentions;
        EXPECT_NE(result.err.find(c.mentions), std::string::npos) << result.err;
        if (args[0] == "render") {
            EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        }
        EXPECT_FALSE(std::filesystem::exists(png)) << c.mentions;
    }
    EXPECT_TRUE(std::filesystem::is_empty(other.path()));
}

}  // namespace
}  // namespace kelvane
