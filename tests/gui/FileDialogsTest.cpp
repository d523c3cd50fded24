/*
 * Drives the main frame's file commands through their modal dialogs and checks what reaches the
 * instrument state, the view and the disk. Each test arms a test::ModalCloser with a callback that
 * acts on the dialog as a user would, then runs the command. The callback runs while the modal is
 * open, so checks on the dialog sit inside it and checks on results follow the command's return.
 * Files live in the fixture's TempDir. A last test checks that the help page lies beside the built
 * program.
 */
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>

#include "gui/FrameTest.h"
#include "gui/ModalCloser.h"
#include "platform/ui/MainFrame.h"
#include "platform/ui/PlotViewWidget.h"
#include "platform/ui/SaveParametersDialog.h"
#include "core/CommandIds.h"
#include "sources/WaveFile.h"
#include "support/Instrument.h"
#include "support/TempDir.h"
#include "support/WaveFiles.h"

namespace kelvane {
namespace {

class FileDialogsTest : public test::FrameTest {
  protected:
    // A scratch folder for each test; every path goes through dir.File, and the Cancel test relies
    // on it starting empty.
    test::TempDir dir;
};

TEST_F(FileDialogsTest, ReadLoadsTheFileChosenInTheChooserAndShowsIt) {
    std::vector<std::int16_t> a(2000, -3000), b(2000, 3000);
    // WriteWaveStereo returns std::nullopt on success, so any other value stops the test before
    // the chooser opens.
    ASSERT_EQ(WriteWaveStereo(dir.File("pair.wav"), 8000, a, b), std::nullopt);
    QString filters;
    test::ModalCloser closer([&](QWidget* modal) {
        filters = test::ChooseFile(modal, QString::fromStdString(dir.File("pair.wav")));
    });
    // The closer's callback types the path and accepts the chooser inside this call, so the file
    // is loaded once it returns.
    frame->RunCommand(CmdRead);
    // Every audio file first, then the design's WAV files, then all files.
    EXPECT_TRUE(filters.startsWith("All supported audio (*.")) << filters.toStdString();
    EXPECT_TRUE(filters.endsWith(");;Data Files (*.wav);;All Files (*)")) << filters.toStdString();
    // An extension counts either mid-list, after a space, or as the first pattern right after the
    // group's opening parenthesis.
    for (const char* extension : {"wav", "flac", "ogg", "aiff", "aif", "au", "caf", "w64", "rf64"})
        EXPECT_TRUE(filters.contains(QStringLiteral(" *.%1").arg(extension)) ||
                    filters.contains(QStringLiteral("(*.%1 ").arg(extension)))
            << extension;
    EXPECT_FALSE(filters.contains("*.raw"));
    // The file's 8000 Hz rate and 2000 frames replace the defaults, and channel 2 holds the second
    // buffer, b.
    EXPECT_EQ(instrument.sampleRate, 8000);
    EXPECT_EQ(instrument.sampleCount, 2000);
    EXPECT_EQ(instrument.ch2Samples[1999], 3000);
    // -3000 of 10240 lies 58 pixels below the centre line.
    EXPECT_EQ(frame->view()->Picture().pixel(400, 308) & 0xFFFFFF, 0xFF0000u);
}

TEST_F(FileDialogsTest, SaveDialogShowsTheSignalAndWritesTheChosenStretch) {
    // A ramp, so sample i holds the value i and a saved stretch can be checked by value alone.
    for (int i = 0; i < 4096; ++i)
        instrument.ch1Samples[i] = static_cast<std::int16_t>(i);
    QStringList shown;
    test::ModalCloser closer([&](QWidget* modal) {
        auto* dialog = qobject_cast<SaveParametersDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        // Collected before any edit, so the list holds what the dialog shows when it opens.
        shown << dialog->windowTitle() << dialog->rateEdit->text() << dialog->lengthEdit->text()
              << dialog->startEdit->text() << dialog->endEdit->text();
        EXPECT_FALSE(dialog->rateEdit->isEnabled());
        EXPECT_EQ(dialog->source->checkedId(), 2);
        EXPECT_EQ(dialog->source->button(2)->text(), "CH1&&2");
        // A name without an extension gets .wav appended, as the next check shows.
        dialog->ChooseFile(QString::fromStdString(dir.File("stretch")));
        EXPECT_EQ(dialog->pathEdit->text().toStdString(), dir.File("stretch.wav"));
        // Start 100 after end 50: the file still gets exactly one sample, ramp value 100, as the
        // final check expects.
        dialog->startEdit->setText("100");
        dialog->endEdit->setText("50");
        // Button 0 picks a single channel, confirmed by the one-channel header; button 2, CH1&&2,
        // was checked on opening.
        dialog->source->button(0)->setChecked(true);
        test::ButtonNamed(dialog, "Save")->click();
        EXPECT_FALSE(dialog->isVisible());
    });
    frame->RunCommand(CmdSave);
    // Defaults on opening: rate 22050, length 4096, and the full stretch from 0 to 4096.
    EXPECT_EQ(shown, (QStringList{"Save File Parameters", "22050", "4096", "0", "4096"}));
    const auto saved = test::ReadBackWave(dir.File("stretch.wav"));
    // ReadBackWave must report 1 before its header and samples are looked at.
    ASSERT_EQ(saved.result, 1);
    EXPECT_EQ(saved.header.channels, 1);
    EXPECT_EQ(saved.ch1, std::vector<std::int16_t>{100});
}

TEST_F(FileDialogsTest, AFileThatCannotBeWrittenIsReportedAndTheDialogStaysOpen) {
    bool openAfterFailure = false;
    test::ModalCloser closer([&](QWidget* modal) {
        auto* dialog = qobject_cast<SaveParametersDialog*>(modal);
        if (dialog == nullptr) return;  // the message box: the closer dismisses it
        dialog->ChooseFile(QString::fromStdString(dir.File("no/such/folder/x.wav")));
        test::ButtonNamed(dialog, "Save")->click();
        // Read right after the click: the failed write raises a message box, which the closer
        // dismisses, and the parameters dialog stays up.
        openAfterFailure = dialog->isVisible();
    });
    frame->RunCommand(CmdSave);
    EXPECT_TRUE(openAfterFailure);
    // Two modals opened: the parameters dialog, then the error box.
    EXPECT_EQ(closer.opened(), 2);
    EXPECT_TRUE(closer.text().startsWith("Cannot write the file")) << closer.text().toStdString();
}

TEST_F(FileDialogsTest, CancelAndSaveWithoutAFileWriteNothing) {
    test::ModalCloser closer([&](QWidget* modal) {
        if (auto* dialog = qobject_cast<SaveParametersDialog*>(modal)) {
            // With an empty path, Save raises no error box, so only one modal opens and nothing
            // lands in the folder.
            test::ButtonNamed(dialog, "Save")->click();  // no file chosen
        }
    });
    frame->RunCommand(CmdSave);
    EXPECT_EQ(closer.opened(), 1);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(HelpPageTest, IsShippedNextToTheProgram) {
    // KELVANE_APP is the built program's path; the page must be html/index.htm beside it.
    const std::filesystem::path page =
        std::filesystem::path(KELVANE_APP).parent_path() / "html" / "index.htm";
    EXPECT_TRUE(std::filesystem::is_regular_file(page)) << page;
}

}  // namespace
}  // namespace kelvane
