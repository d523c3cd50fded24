/*
 * Checks the spectrum and zoom parameter dialogs, reached from the menu, a direct command and the
 * navigation bar. Set stores the edited values in the instrument state; Cancel stores nothing. The
 * zoom band is clamped, from 0 Hz up to half the 22050 Hz sample rate.
 */
#include "platform/ui/LevelAndBandDialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "gui/FrameTest.h"
#include "gui/ModalCloser.h"
#include "platform/ui/MainFrame.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/PlotViewWidget.h"
#include "core/CommandIds.h"
#include "core/InstrumentState.h"
#include "support/Instrument.h"

namespace kelvane {
namespace {

using SpectrumDialogsTest = test::FrameTest;

TEST_F(SpectrumDialogsTest, SpectrumParametersFromTheMenuSwitchTheNextRedrawToDecibels) {
    // Starts in the amplitude spectrum so the later Refresh draws a spectrum.
    instrument.displayMode = AmplitudeSpectrum;
    QStringList opened;
    test::ModalCloser closer([&](QWidget* modal) {
        auto* dialog = qobject_cast<SpectrumParametersDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        opened << dialog->windowTitle() << QString::number(dialog->mode->checkedId())
               << dialog->dbLimit->text();
        // Mode button 1 is the dB scale: spectrumLogMode becomes 1.
        dialog->mode->button(1)->setChecked(true);
        dialog->dbLimit->setText("-40");
        test::ButtonNamed(dialog, "Set")->click();
    });
    TriggerMenu(CmdSpectrumParameters);
    EXPECT_EQ(opened, (QStringList{"Spectrum Parameters", "0", "-20"}));
    EXPECT_EQ(instrument.spectrumLogMode, 1);
    EXPECT_EQ(instrument.dbLimit, -40);
    // The stored mode takes effect on this redraw, placing silence on the bottom row.
    frame->RunCommand(CmdRefresh);
    // Silence in dB lies on the bottom edge: the dB axis is in use.
    EXPECT_EQ(frame->view()->Picture().pixel(300, 450) & 0xFFFFFF, 0xFF0000u);
}

TEST_F(SpectrumDialogsTest, CancelStoresNothing) {
    test::ModalCloser closer([&](QWidget* modal) {
        auto* dialog = qobject_cast<SpectrumParametersDialog*>(modal);
        dialog->mode->button(1)->setChecked(true);
        dialog->dbLimit->setText("5");
        test::ButtonNamed(dialog, "Cancel")->click();
    });
    frame->RunCommand(CmdSpectrumParameters);
    // Cancel closes the only modal, and the defaults 0 and -20 stay.
    EXPECT_EQ(closer.opened(), 1);
    EXPECT_EQ(instrument.spectrumLogMode, 0);
    EXPECT_EQ(instrument.dbLimit, -20);
}

TEST_F(SpectrumDialogsTest, ZoomParametersFromTheNavigationBarClampTheBand) {
    QStringList opened;
    test::ModalCloser closer([&](QWidget* modal) {
        auto* dialog = qobject_cast<ZoomParametersDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        opened << dialog->windowTitle() << dialog->low->text() << dialog->high->text();
        // -5 is raised to 0 and 20000 lowered to 11025, half of 22050.
        dialog->low->setText("-5");
        dialog->high->setText("20000");
        test::ButtonNamed(dialog, "Set")->click();
    });
    // Folder 5, item 1 opens the zoom dialog; ClickNavigation runs the posted command, so the
    // dialog opens and closes inside this call.
    ClickNavigation(5, 1);
    EXPECT_EQ(opened, (QStringList{"Zoom Spectrum Parameters", "0.000000", "1500.000000"}));
    EXPECT_EQ(instrument.zoomLowFreq, 0.0);
    EXPECT_EQ(instrument.zoomHighFreq, 11025.0);
}

}  // namespace
}  // namespace kelvane
