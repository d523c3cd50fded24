#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "core/CommandIds.h"
#include "core/InstrumentState.h"
#include "core/Readout.h"
#include "gui/FrameTest.h"
#include "gui/ModalCloser.h"
#include "platform/ui/MainFrame.h"
#include "platform/ui/PlotViewWidget.h"
#include "platform/ui/StatusPanes.h"
#include "shell/FileCommands.h"
#include "sources/WaveFile.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace kelvane {
namespace {

class ViewWindowTest : public test::FrameTest {
  protected:
    // The mouse moves to `point` of the view (delivered as the window
    // system's move event is; the real-window test moves a real pointer).
    void MoveMouse(QPoint point) {
        QMouseEvent move(QEvent::MouseMove, point, frame->view()->mapToGlobal(point), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(frame->view(), &move);
    }
    // The point of the view widget that shows canvas point (x, y).
    QPoint WidgetPoint(int x, int y) const {
        const QRect image = frame->view()->ImageRect();
        return {image.left() + x * image.width() / 1024, image.top() + y * image.height() / 720};
    }
    test::TempDir dir;
};

TEST(WindowGeometry, TheFirstSizeFitsTheScreenAndNeverExceedsTheOriginal) {
    EXPECT_EQ(MainFrame::DefaultSize(QRect(0, 0, 1366, 768)), QSize(1160, 691));
    EXPECT_EQ(MainFrame::DefaultSize(QRect(0, 0, 1366, 740)), QSize(1160, 666));  // less its panel
    EXPECT_EQ(MainFrame::DefaultSize(QRect(0, 0, 1024, 600)), QSize(921, 540));
    EXPECT_EQ(MainFrame::DefaultSize(QRect(0, 0, 3840, 2160)), QSize(1160, 850));
}

// The picture fills the view with its aspect kept; Actual Pixels shows it
// unscaled, pixel for pixel, with scroll bars where the view is smaller.
TEST_F(ViewWindowTest, ThePictureFillsTheViewAndActualPixelsShowsItUnscaled) {
    frame->resize(900, 600);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->view()->width() < 1024; }));
    const QRect image = frame->view()->ImageRect();
    const QSize view = frame->view()->size();
    EXPECT_TRUE(image.width() == view.width() || image.height() == view.height());
    EXPECT_NEAR(image.width() * 720.0 / image.height(), 1024.0, 2.0);
    // The zero signal's red line at canvas y = 250, scaled (the grab has the
    // device's pixels: QT_SCALE_FACTOR runs these tests at 1.5 and 2 too).
    const QImage shown = frame->view()->grab().toImage();
    const double dpr = shown.devicePixelRatio();
    const QPoint line = WidgetPoint(400, 250) * dpr;
    bool reddish = false;
    for (int dy = -2; dy <= 2; ++dy) {
        const QColor c = shown.pixelColor(line.x(), line.y() + dy);
        reddish = reddish || (c.red() > 200 && c.green() < 160 && c.blue() < 160);
    }
    EXPECT_TRUE(reddish);

    TriggerMenu(CmdActualPixels);
    EXPECT_TRUE(frame->actualPixels());
    EXPECT_TRUE(frame->actionsOf(CmdActualPixels).first()->isChecked());
    EXPECT_EQ(frame->view()->size(), QSize(1024, 720));
    EXPECT_EQ(frame->view()->ImageRect(), QRect(0, 0, 1024, 720));
    auto* scroll = frame->findChild<QScrollArea*>(QStringLiteral("viewScroll"));
    ASSERT_NE(scroll, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return scroll->verticalScrollBar()->maximum() > 0; }));
    frame->view()->repaint();
    // Pixel for pixel; at a whole-number device scale each canvas pixel is a
    // sharp block of device pixels, not a blur.
    const QImage actual = frame->view()->grab().toImage();
    const int scale = static_cast<int>(dpr);
    if (scale == dpr) {
        for (int d = 0; d < scale; ++d)
            EXPECT_EQ(actual.pixel(400 * scale + d, 250 * scale + d) & 0xFFFFFF, 0xFF0000u);
        EXPECT_EQ(actual.pixel(400 * scale, 251 * scale) & 0xFFFFFF, 0xFFFFFFu);
    }

    TriggerMenu(CmdActualPixels);
    EXPECT_FALSE(frame->actualPixels());
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->view()->width() < 1024; }));
}

TEST_F(ViewWindowTest, RunningActivitiesShowAsChecked) {
    instrument.generatorRefreshMs = 1000;
    for (QAction* action : frame->actionsOf(CmdSignalGenerator))
        EXPECT_FALSE(action->isChecked());
    TriggerToolbar(CmdSignalGenerator);
    ASSERT_EQ(frame->actionsOf(CmdSignalGenerator).size(), 2);  // menu item and button
    for (QAction* action : frame->actionsOf(CmdSignalGenerator))
        EXPECT_TRUE(action->isChecked());
    EXPECT_EQ(frame->statusPanes()->signalPane()->text().toStdString(),
              "Generator | 22050 Hz | 4096 samples | 1 channel");
    TriggerToolbar(CmdStopAll);
    for (QAction* action : frame->actionsOf(CmdSignalGenerator))
        EXPECT_FALSE(action->isChecked());
}

// After Read the status bar names the file; over a plot it reads the values
// under the cursor, and nothing off the plot.
TEST_F(ViewWindowTest, TheStatusBarShowsTheSignalAndTheValuesUnderTheCursor) {
    std::vector<std::int16_t> a(2000, 0), b(2000, 0);
    for (int i = 0; i < 2000; ++i) {
        a[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
        b[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(-2 * i);
    }
    ASSERT_EQ(WriteWaveStereo(dir.File("pair.wav"), 8000, a, b), std::nullopt);
    ASSERT_TRUE(ReadFile(dir.File("pair.wav")));
    RunPosted();
    EXPECT_EQ(frame->statusPanes()->signalPane()->text().toStdString(),
              "pair.wav | 8000 Hz | 2000 samples | 2 channels");

    TriggerMenu(CmdActualPixels);  // canvas point = widget point
    MoveMouse(QPoint(220, 150));
    EXPECT_EQ(frame->statusPanes()->readoutPane()->text().toStdString(),
              "t = 0.0125 s, y = 5120 | nearest 0.0125 s: CH1 100, CH2 -200");  // 100 / 8000
    // The display changes under the still cursor: the read-out follows.
    frame->RunCommand(CmdPowerSpectrum);
    EXPECT_EQ(frame->statusPanes()->readoutPane()->text().toStdString().substr(0, 4), "f = ");
    frame->RunCommand(CmdWaveForm);
    MoveMouse(QPoint(30, 30));
    EXPECT_EQ(frame->statusPanes()->readoutPane()->text().toStdString(), "");
    TriggerMenu(CmdActualPixels);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->view()->width() < 1024; }));
    // Scaled: the point of the view maps back to the canvas point it shows.
    const QPoint shown = WidgetPoint(300, 100);
    const std::optional<QPoint> canvas = frame->view()->CanvasPoint(shown);
    ASSERT_TRUE(canvas.has_value());
    const double perViewPixel = 1024.0 / frame->view()->ImageRect().width();  // canvas pixels
    EXPECT_LE(std::abs(canvas->x() - 300), perViewPixel + 1);
    EXPECT_LE(std::abs(canvas->y() - 100), perViewPixel + 1);
    MoveMouse(shown);
    EXPECT_EQ(frame->statusPanes()->readoutPane()->text().toStdString(),
              ReadoutAt(frame->view()->OffscreenCanvas(), canvas->x(), canvas->y()).value_or("(none)"));
}

// Save Picture and Save Data write what kelvane-cli writes for the same
// state, byte for byte.
TEST_F(ViewWindowTest, SavedFilesAreTheFilesTheCliWrites) {
    const std::string png = dir.File("view"), txt = dir.File("data.txt"), csv = dir.File("data.csv");
    for (const auto& [command, path] : {std::pair{CmdSavePicture, png}, std::pair{CmdSaveData, txt},
                                        std::pair{CmdSaveData, csv}}) {
        test::ModalCloser closer([&](QWidget* modal) { test::ChooseFile(modal, QString::fromStdString(path)); });
        TriggerMenu(command);
    }
    const auto cli = test::RunCli({"render", "--png", dir.File("cli.png"), "--data", dir.File("cli.txt")});
    ASSERT_EQ(cli.status, 0) << cli.err;
    EXPECT_EQ(test::ReadFileBytes(png + ".png"), test::ReadFileBytes(dir.File("cli.png")));
    EXPECT_EQ(test::ReadFileBytes(txt), test::ReadFileBytes(dir.File("cli.txt")));
    const std::string table = test::ReadFileBytes(csv);
    EXPECT_EQ(table.substr(0, 40), "row,curve 1\nstep,4.5351473922902495e-05\n");  // 1 / 22050 s
}

// The octave display's "Data Length <4096" speaks when the condition begins,
// not on every tick while it lasts, and again once it has cleared and
// returned.
TEST_F(ViewWindowTest, ANoticeSpeaksOncePerOnsetWhileTheGeneratorTicks) {
    instrument.generatorLength = 2048;
    instrument.generatorRefreshMs = 30;
    frame->RunCommand(CmdOctave11);  // 4096 samples: no notice yet
    test::ModalCloser closer([](QWidget*) {});
    TriggerToolbar(CmdSignalGenerator);
    const double start = instrument.generatorPar3[0];
    ASSERT_TRUE(QTest::qWaitFor([&] { return instrument.generatorPar3[0] >= start + 15 * 6; }, 5000));
    RunPosted();
    EXPECT_EQ(closer.opened(), 1);
    EXPECT_EQ(closer.text().toStdString(), "Data Length <4096");
    TriggerToolbar(CmdStopAll);
    instrument.sampleCount = 4096;
    frame->RunCommand(CmdRefresh);  // cleared
    instrument.sampleCount = 2048;
    frame->RunCommand(CmdRefresh);  // and back
    ASSERT_TRUE(QTest::qWaitFor([&] { return closer.opened() == 2; }, 2000));
}

}  // namespace
}  // namespace kelvane
