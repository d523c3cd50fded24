/*
 * Runs the file and host commands through RunCommand against a fake host that records file
 * choices, dialogs, messages, statuses and clipboard use. The read tests write files into a
 * temporary directory and queue a file choice. They then check the instrument's sample rate, count
 * and channel buffers, and whether the view was redrawn. A read with no queued choice acts as a
 * cancelled one.
 */
#include "shell/FileCommands.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/CommandIds.h"
#include "shell/CommandSet.h"
#include "shell/RedrawView.h"
#include "sources/WaveFile.h"
#include "support/FakeHost.h"
#include "support/Instrument.h"
#include "support/TempDir.h"

namespace kelvane {
namespace {

class FileCommandsTest : public test::InstrumentTest {
  protected:
    void SetUp() override {
        InstrumentTest::SetUp();
        // The view is attached before each test so commands that redraw draw on it; its canvas
        // labels then show whether a redraw happened.
        instrument.plotView = &view;
    }
    test::FakeHost fakeHost;
    test::TempDir dir;
    OffscreenView view{1024, 720};
};

TEST_F(FileCommandsTest, ReadLoadsTheChosenFileAndRedraws) {
    std::vector<std::int16_t> samples(3000, 1234);
    ASSERT_EQ(WriteWaveMono(dir.File("in.wav"), 11025, samples), std::nullopt);
    // Channel 2 gets a marker value so the test can see that a mono file leaves it alone.
    instrument.ch2Samples[0] = 77;
    fakeHost.choices.push_back(dir.File("in.wav"));
    ASSERT_TRUE(RunCommand(CmdRead));
    EXPECT_EQ(fakeHost.filters, std::vector<std::string>{ReadFilter()});
    EXPECT_EQ(instrument.sampleRate, 11025);
    EXPECT_EQ(instrument.sampleCount, 3000);
    EXPECT_EQ(instrument.ch1Samples[2999], 1234);
    EXPECT_EQ(instrument.ch2Samples[0], 77);                 // mono: channel 2 untouched
    EXPECT_EQ(instrument.copyTable[1][1], 1234);             // redrawn with the new samples
    EXPECT_EQ(view.canvas().labels.back().text, "0.05442");  // 600 / 11025 s
}

TEST_F(FileCommandsTest, ARefusedReadSaysWhyAndACancelledOneChangesNothing) {
    std::ofstream(dir.File("bad.wav")) << "RIFF....WAVEnot really";
    fakeHost.choices.push_back(dir.File("bad.wav"));
    RunCommand(CmdRead);
    RunCommand(CmdRead);  // cancelled: no choice left
    // The rate and count keep their starting values: neither the refused file nor the cancelled
    // choice changed them.
    EXPECT_EQ(instrument.sampleRate, 22050);
    EXPECT_EQ(instrument.sampleCount, 4096);
    // Only one message is recorded, so the cancelled read said nothing.
    EXPECT_EQ(fakeHost.messages,
              std::vector<std::string>{"Cannot read \"" + dir.File("bad.wav") +
                                       "\": not a WAV file: no format or data chunk"});
    EXPECT_TRUE(view.canvas().labels.empty());  // nothing was redrawn
}

TEST_F(FileCommandsTest, CommandsReachTheirHostServices) {
    RunCommand(CmdSave);
    EXPECT_EQ(fakeHost.dialogs, std::vector<DialogId>{DialogId::SaveParameters});
    RunCommand(CmdHelp);
    RunCommand(CmdHome);
    RunCommand(CmdAbout);
    RunCommand(CmdExit);
    // The four commands must reach these host services four times in all.
    EXPECT_EQ(fakeHost.helpOpened + fakeHost.homeOpened + fakeHost.aboutShown + fakeHost.exits, 4);
    RunCommand(CmdRefresh);
    RunCommand(CmdDataCopy);
    // The copied curve data is text in CR LF separated lines; only its first two lines are
    // checked.
    EXPECT_EQ(fakeHost.copiedText.substr(0, 8), "1\r\n512\r\n");
    RunCommand(CmdScreenCopy);
    EXPECT_EQ(fakeHost.imageCopies, 1);
    // Data copy reports as a status and screen copy as a message, each recorded exactly once.
    EXPECT_EQ(fakeHost.statuses,
              std::vector<std::string>{
                  "Curve data has been copy to clipboard as ascii, use a text viewer to see."});
    EXPECT_EQ(fakeHost.messages,
              std::vector<std::string>{
                  "Curve area has been copy to clipboard, use a graph viewer to see."});
}

}  // namespace
}  // namespace kelvane
