#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "core/CommandIds.h"
#include "core/InstrumentState.h"
#include "gui/FrameTest.h"
#include "gui/ModalCloser.h"
#include "platform/ui/AnalyserDialog.h"
#include "platform/ui/DesktopMemory.h"
#include "platform/ui/PlotViewWidget.h"
#include "platform/ui/Product.h"
#include "shell/FileCommands.h"
#include "sources/WaveFile.h"
#include "support/FakeAudio.h"
#include "support/TempDir.h"

namespace kelvane {
namespace {

// The desktop over a working day: what it remembers, what it shows at once.
class DayToDayWindowTest : public test::FrameTest {
  protected:
    std::string Wave(const std::string& name, std::int16_t level = 3000) {
        const std::vector<std::int16_t> samples(4096, level);
        const std::string path = dir.File(name);
        EXPECT_EQ(WriteWaveMono(path, 8000, samples), std::nullopt);
        return path;
    }
    QMenu* RecentMenu() { return frame->findChild<QMenu*>(QStringLiteral("recentFiles")); }
    QStringList RecentEntries() {
        QMenu* recent = RecentMenu();
        emit recent->aboutToShow();
        QStringList entries;
        for (QAction* action : recent->actions())
            entries << action->text();
        return entries;
    }
    test::TempDir dir;
};

// "Set" in a dialog shows its effect at once, with nothing running.
TEST_F(DayToDayWindowTest, SetRedrawsAtOnce) {
    frame->RunCommand(CmdAnalyser);
    const QImage before = frame->view()->Picture();
    test::ModalCloser closer([](QWidget* modal) {
        auto* dialog = qobject_cast<AnalyserParametersDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->rangeDb->setText("60");
        test::ButtonNamed(dialog, "Set")->click();
    });
    TriggerMenu(CmdAnalyserParameters);
    EXPECT_EQ(instrument.analyserRangeDb, 60);
    EXPECT_NE(frame->view()->Picture(), before);
}

// The title names the file read while it is the signal, the design's
// caption otherwise; the file joins Recent Files, newest first, four at most;
// a file that has gone is taken off with a word.
TEST_F(DayToDayWindowTest, TheTitleNamesTheFileAndRecentFilesKeepFour) {
    EXPECT_EQ(frame->windowTitle(), kCaption);
    std::vector<std::string> files;
    for (const char* name : {"a.wav", "b.wav", "c.wav", "d.wav", "e.wav"}) {
        files.push_back(Wave(name));
        ASSERT_TRUE(ReadFile(files.back()));
        frame->ShowState();
    }
    EXPECT_EQ(frame->windowTitle(), "e.wav - Kelvane");
    EXPECT_EQ(RecentEntries(), (QStringList{"&1 e.wav", "&2 d.wav", "&3 c.wav", "&4 b.wav"}));

    frame->RunCommand(CmdSignalGenerator);
    EXPECT_EQ(frame->windowTitle(), kCaption);
    frame->RunCommand(CmdSignalGenerator);

    std::filesystem::remove(files[2]);
    test::ModalCloser closer;
    RecentMenu()->actions()[2]->trigger();
    EXPECT_TRUE(closer.text().contains("c.wav\" is no longer there"))
        << closer.text().toStdString();
    EXPECT_EQ(RecentEntries(), (QStringList{"&1 e.wav", "&2 d.wav", "&3 b.wav"}));
    RecentMenu()->actions()[1]->trigger();  // d.wav is read again
    EXPECT_EQ(frame->windowTitle(), "d.wav - Kelvane");
}

// Save Settings... and Load Settings... through their choosers; a refused
// file says why and changes nothing.
TEST_F(DayToDayWindowTest, SettingsAreSavedAndLoadedThroughTheChoosers) {
    const std::string path = dir.File("bench");  // ".ini" is added
    instrument.filterOrder = 6;
    {
        test::ModalCloser closer(
            [&](QWidget* modal) { test::ChooseFile(modal, QString::fromStdString(path)); });
        TriggerMenu(CmdSaveSettings);
    }
    ASSERT_TRUE(std::filesystem::exists(path + ".ini"));
    EXPECT_EQ(frame->statusBar()->currentMessage().toStdString(),
              "Settings saved to " + path + ".ini");
    instrument.filterOrder = 2;
    {
        test::ModalCloser closer([&](QWidget* modal) {
            test::ChooseFile(modal, QString::fromStdString(path + ".ini"));
        });
        TriggerMenu(CmdLoadSettings);
    }
    EXPECT_EQ(instrument.filterOrder, 6);

    std::ofstream(dir.File("bad.ini")) << "filterOrder=3\nwaveletAlgorithm=x\n";
    QString said;
    test::ModalCloser closer([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            said = box->text();
            box->accept();
        } else {
            test::ChooseFile(modal, QString::fromStdString(dir.File("bad.ini")));
        }
    });
    TriggerMenu(CmdLoadSettings);
    EXPECT_TRUE(said.contains("line 2: waveletAlgorithm needs a whole number"))
        << said.toStdString();
    EXPECT_EQ(instrument.filterOrder, 6);
}

// Fit Level shows a quiet signal at the waveform's full height; Default Level
// brings back the design's scale.
TEST_F(DayToDayWindowTest, FitLevelShowsAQuietSignalAtFullHeight) {
    ASSERT_TRUE(ReadFile(Wave("quiet.wav", 1000)));
    // 1000 of 10240 lies 20 pixels above the centre line at 250.
    EXPECT_EQ(frame->view()->Picture().pixel(400, 230) & 0xFFFFFF, 0xFF0000u);
    TriggerMenu(CmdFitLevel);
    EXPECT_EQ(instrument.amplitudeFullScale, 1000);
    EXPECT_EQ(frame->view()->Picture().pixel(400, 50) & 0xFFFFFF,
              0xFF0000u);  // the top of the plot
    TriggerMenu(CmdDefaultLevel);
    EXPECT_EQ(frame->view()->Picture().pixel(400, 230) & 0xFFFFFF, 0xFF0000u);
}

// The window's size and Actual Pixels, the sound devices and each chooser's
// folder are there at the next start; a device that has gone gives way to
// the default with a note.
TEST_F(DayToDayWindowTest, TheNextStartRemembersTheDesktop) {
    test::FakeAudio audio;
    frame->resize(900, 640);
    frame->SetActualPixels(true);
    memory::SetDevices(QStringLiteral("USB Audio Line In"), QStringLiteral("Unplugged Speakers"));
    const std::string wave = Wave("x.wav");
    {
        test::ModalCloser closer(
            [&](QWidget* modal) { test::ChooseFile(modal, QString::fromStdString(wave)); });
        TriggerMenu(CmdRead);
    }
    frame->close();
    frame.reset();

    test::ResetInstrument();
    frame = std::make_unique<MainFrame>();
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    EXPECT_EQ(frame->size(), QSize(900, 640));
    EXPECT_TRUE(frame->actualPixels());
    EXPECT_STREQ(instrument.recordDevice, "USB Audio Line In");
    EXPECT_STREQ(instrument.playDevice, "");
    EXPECT_TRUE(frame->statusBar()->currentMessage().contains("\"Unplugged Speakers\""))
        << frame->statusBar()->currentMessage().toStdString();
    QString folder;
    test::ModalCloser closer([&](QWidget* modal) {
        folder = qobject_cast<QFileDialog*>(modal)->directory().absolutePath();
        qobject_cast<QDialog*>(modal)->reject();
    });
    TriggerMenu(CmdRead);
    EXPECT_EQ(folder.toStdString(), dir.path().string());
}

}  // namespace
}  // namespace kelvane
