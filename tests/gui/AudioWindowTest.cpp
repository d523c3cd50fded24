/*
 * Tests the recording and playing dialogs and the frame's capture path against FakeAudio, which
 * names the devices, delivers recorded frames on request and reports whether its player runs.
 * Toolbar commands start and stop recording, playing and the generator. The tests then read the
 * shared instrument state and the frame's cycle timer to see which activity is on. The last test
 * runs the built program under a sound server and reads its timing report from standard error.
 */
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <thread>

#include "core/CommandIds.h"
#include "core/InstrumentState.h"
#include "gui/FrameTest.h"
#include "gui/ModalCloser.h"
#include "platform/ui/AudioDialogs.h"
#include "platform/ui/MainFrame.h"
#include "platform/ui/PlotViewWidget.h"
#include "sources/CaptureEngine.h"
#include "support/FakeAudio.h"
#include "support/Process.h"

namespace kelvane {
namespace {

class AudioWindowTest : public test::FrameTest {
  protected:
    void TearDown() override {
        // Capture is stopped before the base class tears the frame down, also when an assertion
        // ended the test early.
        captureEngine().StopCapture();
        FrameTest::TearDown();
    }
    test::FakeAudio audio;
};

TEST_F(AudioWindowTest, RecordingParametersListTheInputsAndStoreTheChoice) {
    QStringList opened;
    test::ModalCloser closer([&](QWidget* modal) {
        auto* dialog = qobject_cast<RecordingParametersDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        // This snapshot records the defaults the dialog opens with, including a device list of two
        // inputs.
        opened << dialog->windowTitle() << dialog->sampleRate->text() << dialog->length->text()
               << QString::number(dialog->source->checkedId())
               << QString::number(dialog->work->checkedId()) << dialog->device->currentText()
               << QString::number(dialog->device->count());
        dialog->source->button(1)->setChecked(true);
        // 50 and 5000 are expected back as 100 and 5120, so the stored values are not the text as
        // typed.
        dialog->sampleRate->setText("50");
        dialog->length->setText("5000");
        dialog->device->setCurrentIndex(1);
        test::ButtonNamed(dialog, "Set")->click();
    });
    ClickNavigation(0, 1);  // "Recording Par"
    EXPECT_EQ(opened, (QStringList{"Recording Parameters", "22050", "4096", "0", "0",
                                   "Built-in Microphone", "2"}));
    EXPECT_EQ(instrument.recordChannels, 2);
    EXPECT_EQ(instrument.recordSampleRate, 100);
    EXPECT_EQ(instrument.recordLength, 5120);
    EXPECT_STREQ(instrument.recordDevice, "USB Audio Line In");
}

TEST_F(AudioWindowTest, PlayingParametersShowTheSignalAndStoreTheChoice) {
    QStringList opened;
    test::ModalCloser closer([&](QWidget* modal) {
        auto* dialog = qobject_cast<PlayingParametersDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        opened << dialog->windowTitle() << dialog->sampleRate->text()
               << dialog->sampleCount->text() << QString::number(dialog->work->checkedId());
        // The rate is shown but greyed out, and work id 0 is stored as playLoop 0.
        EXPECT_FALSE(dialog->sampleRate->isEnabled());
        dialog->work->button(0)->setChecked(true);
        dialog->device->setCurrentIndex(1);
        test::ButtonNamed(dialog, "Set")->click();
    });
    TriggerMenu(CmdPlayingParameters);
    EXPECT_EQ(opened, (QStringList{"Playing Parameters", "22050", "4096", "1"}));
    EXPECT_EQ(instrument.playLoop, 0);
    EXPECT_STREQ(instrument.playDevice, "USB Audio Line Out");
}

// Each frame is drawn as it arrives: the capture thread wakes the window,
// which takes and draws the frame without waiting for the timer (held still
// here to show it).
TEST_F(AudioWindowTest, TheViewFollowsEachRecordedFrameAsItArrives) {
    instrument.recordLength = 1024;
    // 102400 / 1024 gives 100 frames a second, 10 ms each, while the timer is expected to run at
    // 60 ms.
    instrument.recordSampleRate = 102400;  // a frame of 10 ms: the timer runs every 60 ms
    TriggerToolbar(CmdRecording);
    ASSERT_EQ(instrument.recordingActive, 1);
    EXPECT_EQ(frame->cycleTimer().interval(), 60);
    // With the timer stopped, only the capture thread's wake-up can make the window take a frame.
    frame->cycleTimer().stop();
    // Two frames: the first is taken without redrawing, the second redraws.
    for (const std::int16_t level : {std::int16_t{1024}, std::int16_t{2048}}) {
        const int taken = instrument.recordTickCount;
        audio.lastDevice->Deliver(std::vector<std::int16_t>(1024, level));
        // recordTickCount rises once the window has taken the frame, so this waits for the
        // cross-thread wake-up to be handled.
        ASSERT_TRUE(QTest::qWaitFor([&] { return instrument.recordTickCount > taken; }));
    }
    EXPECT_EQ(captureEngine().framesTaken(), 2);
    // 2048 of 10240 lies 40 pixels above the centre line.
    EXPECT_EQ(frame->view()->Picture().pixel(400, 210) & 0xFFFFFF, 0xFF0000u);
    // The timer is restarted so that StopAll can be seen to stop it.
    frame->cycleTimer().start();
    TriggerToolbar(CmdStopAll);
    EXPECT_EQ(instrument.recordingActive, 0);
    EXPECT_FALSE(frame->cycleTimer().isActive());
}

TEST_F(AudioWindowTest, StopAllEndsEachActivityInTurn) {
    TriggerToolbar(CmdPlaying);  // a loop: the default work
    TriggerToolbar(CmdRecording);
    ASSERT_EQ(instrument.playingActive, 1);
    ASSERT_EQ(instrument.recordingActive, 1);
    // Here each press ends one activity: playing first, while recording keeps the timer running,
    // then recording, after which the timer stops.
    TriggerToolbar(CmdStopAll);
    EXPECT_EQ(instrument.playingActive, 0);
    EXPECT_FALSE(audio.player.playing);
    EXPECT_TRUE(frame->cycleTimer().isActive());
    TriggerToolbar(CmdStopAll);
    EXPECT_EQ(instrument.recordingActive, 0);
    EXPECT_FALSE(frame->cycleTimer().isActive());
    TriggerToolbar(CmdSignalGenerator);
    TriggerToolbar(CmdStopAll);
    EXPECT_EQ(instrument.generatorActive, 0);
}

// The program itself on the test sound server: recording started and the
// window closed by posted commands (as a user program posts them), and
// --timing reports the frames that reached the display.
TEST(AudioProgramTest, WithTimingTheWindowReportsItsFramesOnLeaving) {
    // Without PULSE_SERVER there is no sound server for the program to use, so the test is
    // skipped.
    if (std::getenv("PULSE_SERVER") == nullptr) {
        GTEST_SKIP() << "needs the test sound server: run through scripts/test.sh";
    }
    // The program runs in the background with a 60 s watchdog that kills it if it never leaves.
    // Two commands are posted to its pid 1.5 s apart. The script exits with the program's own
    // status after killing the watchdog.
    const std::string script = R"sh(
        "$1" --timing >/dev/null &
        pid=$!
        (sleep 60; kill -9 $pid) >/dev/null 2>&1 &
        watchdog=$!
        sleep 1.5
        "$2" $pid 32771
        sleep 1.5
        "$2" $pid 57665
        wait $pid
        status=$?
        kill $watchdog
        exit $status
    )sh";
    // "sh" fills $0, so the program becomes $1 and the posting script $2.
    const auto result = test::RunProcess(
        "bash", {"-c", script, "sh", KELVANE_APP, KELVANE_TESTS_DIR "/../scripts/post-command.py"});
    EXPECT_EQ(result.status, 0) << result.err;
    // The phrase is searched from the report's position, so it must follow "kelvane: " and must
    // state that 0 frames were passed over.
    const std::size_t report = result.err.find("kelvane: ");
    ASSERT_NE(report, std::string::npos) << result.err;
    EXPECT_NE(result.err.find(" frames, 0 passed over; completion to display ", report),
              std::string::npos)
        << result.err;
}

}  // namespace
}  // namespace kelvane
