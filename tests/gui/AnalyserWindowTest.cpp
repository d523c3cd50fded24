/*
 * Drives the analyser parts of the main frame through its menu, navigation bar and dialogs, with
 * FrameTest supplying the frame and the shared instrument state that each test reads back. Dialogs
 * and message boxes are answered inside ModalCloser callbacks, which click buttons and record what
 * was shown. The instrument fields are then checked once the menu command returns. The whole-file
 * spectrogram window works in the background, so its tests poll with QTest::qWaitFor until it
 * finishes or stops.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include "core/CommandIds.h"
#include "core/InstrumentState.h"
#include "gui/FrameTest.h"
#include "gui/ModalCloser.h"
#include "platform/ui/AnalyserDialog.h"
#include "platform/ui/FileSpectrogramWindow.h"
#include "platform/ui/PlotViewWidget.h"
#include "shell/FileCommands.h"
#include "sources/WaveFile.h"
#include "support/TempDir.h"

namespace kelvane {
namespace {

using AnalyserWindowTest = test::FrameTest;

// The dialog stores what it is given; a malformed calibration file is said
// to be one, the dialog stays open and nothing changes.
TEST_F(AnalyserWindowTest, AnalyserParametersStoreOrRefuseAsAWhole) {
    test::TempDir dir;
    std::ofstream(dir.File("mic.txt")) << "20 -1\n20k 0\n";
    QStringList said;
    int opened = 0;
    // The callback sees both the parameter dialog and the message box raised by the refused Set,
    // so the box is handled and returns before the cast that asserts on a dialog.
    test::ModalCloser closer([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            said << box->text();
            box->accept();
            return;
        }
        auto* dialog = qobject_cast<AnalyserParametersDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        ++opened;
        EXPECT_EQ(dialog->fftSize->currentText(), "8192");
        EXPECT_EQ(dialog->window->currentText(), "Hann");
        // These choices are already on the form when the first Set is refused, so the values
        // checked below can only come from the second, accepted Set.
        dialog->fftSize->setCurrentIndex(dialog->fftSize->findText("1024"));
        dialog->window->setCurrentIndex(3);
        dialog->calibrationFile->setText(QString::fromStdString(dir.File("mic.txt")));
        test::ButtonNamed(dialog, "Set")->click();  // refused: the dialog stays
        EXPECT_TRUE(dialog->isVisible());
        dialog->calibrationFile->clear();
        dialog->rangeDb->setText("90");
        test::ButtonNamed(dialog, "Set")->click();
    });
    TriggerMenu(CmdAnalyserParameters);
    // One dialog and one message show that the refusal kept the dialog open rather than reopening
    // it.
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].contains("line 2")) << said[0].toStdString();
    EXPECT_EQ(instrument.analyserFftSize, 1024);
    EXPECT_EQ(instrument.analyserWindow, 3);
    EXPECT_EQ(instrument.analyserRangeDb, 90);
    EXPECT_STREQ(instrument.calibrationFile, "");
}

// The analyser and the spectrogram are in the menu and the navigation bar.
TEST_F(AnalyserWindowTest, TheAnalyserFolderShowsItsDisplays) {
    ClickNavigation(7, 0);
    EXPECT_EQ(instrument.displayMode, Analyser);
    ClickNavigation(7, 1);
    EXPECT_EQ(instrument.displayMode, Spectrogram);
    TriggerMenu(CmdAnalyser);
    EXPECT_EQ(instrument.displayMode, Analyser);
}

// Reading a file longer than the buffers says so and offers the whole-file
// spectrogram, which is worked out in the background and shown when done.
TEST_F(AnalyserWindowTest, ALongFileIsOfferedAsAWholeFileSpectrogram) {
    test::TempDir dir;
    // 250000 frames at 8000 Hz is 31.25 s, shown below as 31.250 s, and this is more than the
    // 200000 frames the displays hold.
    std::vector<std::int16_t> samples(250000);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(8000 * std::sin(static_cast<double>(i) * 0.1));
    ASSERT_EQ(WriteWaveMono(dir.File("long.wav"), 8000, samples), std::nullopt);
    QString offer;
    test::ModalCloser closer([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        offer = box->text();
        // Answering Yes is what creates the spectrogram window that is found below as a child of
        // the frame.
        box->button(QMessageBox::Yes)->click();
    });
    ASSERT_TRUE(ReadFile(dir.File("long.wav")));
    EXPECT_EQ(offer.toStdString(),
              "\"long.wav\" holds 250000 frames; the displays hold its first 200000.\n\n"
              "Show the whole file as a spectrogram?");
    auto* window = frame->findChild<FileSpectrogramWindow*>();
    ASSERT_NE(window, nullptr);
    // The canvas appears only when the background work ends, so this waits up to ten seconds for
    // it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->canvas() != nullptr; }, 10000));
    EXPECT_EQ(window->progress->value(), 1000);
    EXPECT_TRUE(window->save->isEnabled());
    EXPECT_EQ(window->status->text().toStdString(), "long.wav, 8000 Hz, 1 channel, 31.250 s");
    EXPECT_FALSE(window->picture->pixmap().isNull());
    window->close();
}

// Cancel stops the work, and a file that cannot be read says why.
TEST_F(AnalyserWindowTest, AWholeFileSpectrogramCanBeCancelled) {
    test::TempDir dir;
    std::ofstream(dir.File("not.wav")) << "not a sound file";
    auto* failed = new FileSpectrogramWindow(dir.File("not.wav"), frame.get());
    // The cancel button turning into Close marks the end of the work, whether it failed or was
    // cancelled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed->cancel->text() == "Close"; }, 10000));
    EXPECT_TRUE(failed->status->text().startsWith("cannot read"))
        << failed->status->text().toStdString();
    failed->close();

    std::vector<std::int16_t> samples(8000 * 600, 100);  // ten minutes: long enough to stop
    ASSERT_EQ(WriteWaveMono(dir.File("ten.wav"), 8000, samples), std::nullopt);
    // A large FFT size over ten minutes of samples keeps the work running long enough for the
    // click right after construction to stop it.
    instrument.analyserFftSize = 65536;
    auto* window = new FileSpectrogramWindow(dir.File("ten.wav"), frame.get());
    window->cancel->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->cancel->text() == "Close"; }, 10000));
    EXPECT_EQ(window->status->text(), "Cancelled.");
    EXPECT_EQ(window->canvas(), nullptr);
    window->close();
}

}  // namespace
}  // namespace kelvane
