/*
 * Starts a `kelvane-cli serve` process on a free port with a stereo WAV file. The test then
 * configures this frame through the Net Parameters dialog, starts the cyclic fetch and waits for
 * the served samples to arrive. Stop All must end both the fetch flag and the cycle timer.
 */
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/CommandIds.h"
#include "core/InstrumentState.h"
#include "gui/FrameTest.h"
#include "gui/ModalCloser.h"
#include "platform/ui/MainFrame.h"
#include "platform/ui/NetParametersDialog.h"
#include "sources/WaveFile.h"
#include "support/Ports.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace kelvane {
namespace {

using ShareWindowTest = test::FrameTest;

// Another instrument serves a signal; this window, set up through its Net
// Parameters dialog, fetches it cyclically and shows it.
TEST_F(ShareWindowTest, TheWindowFetchesAnotherInstrumentsSignalCyclically) {
    test::TempDir dir;
    std::vector<std::int16_t> one(4096, 2500), two(4096, -700);
    // Constant channels (2500 and -700) at 16000 Hz, so any fetched sample and the rate can be
    // checked exactly.
    ASSERT_EQ(WriteWaveStereo(dir.File("shared.wav"), 16000, one, two), std::nullopt);
    const int port = test::FreePort();
    test::BackgroundProcess server(KELVANE_CLI, {"serve", dir.File("shared.wav"), "--port",
                                                 std::to_string(port)});
    // Blocks until the server prints its ready line, so the fetch is not attempted before it
    // listens.
    ASSERT_EQ(server.ReadLine(10000),
              "serving on port " + std::to_string(port) + " (every IPv4 interface)");
    instrument.sharePort = port;

    QStringList opened;
    test::ModalCloser closer([&](QWidget* modal) {
        auto* dialog = qobject_cast<NetParametersDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        // Records the dialog's defaults before they are overwritten: title, refresh period and
        // checked type id.
        opened << dialog->windowTitle() << dialog->refreshMs->text()
               << QString::number(dialog->type->checkedId());
        dialog->address->setText("127.0.0.1");
        dialog->refreshMs->setText("50");
        dialog->type->button(1)->setChecked(true);
        test::ButtonNamed(dialog, "Set")->click();
    });
    TriggerMenu(CmdNetParameters);
    EXPECT_EQ(opened, (QStringList{"Get Net Data Parameter", "1000", "0"}));
    TriggerMenu(CmdGetNetData);
    EXPECT_EQ(instrument.netFetchActive, 1);
    // The cycle timer takes its period from the 50 entered in the dialog, not the default 1000.
    EXPECT_EQ(frame->cycleTimer().interval(), 50);
    // qWaitFor runs the event loop while polling, letting timer ticks fetch data until channel 2
    // holds the served value.
    ASSERT_TRUE(QTest::qWaitFor([] { return instrument.ch2Samples[2047] == -700; }));
    EXPECT_EQ(instrument.sampleRate, 16000);
    EXPECT_EQ(instrument.ch1Samples[0], 2500);
    TriggerToolbar(CmdStopAll);
    EXPECT_EQ(instrument.netFetchActive, 0);
    EXPECT_FALSE(frame->cycleTimer().isActive());
}

}  // namespace
}  // namespace kelvane
