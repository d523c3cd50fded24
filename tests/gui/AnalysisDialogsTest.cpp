/*
 * Checks the filter design, octave and wavelet dialogs and the analysis displays through the main
 * frame, again with FrameTest's shared instrument state and ModalCloser callbacks that answer each
 * dialog. Dialog plots are judged by counting pure red pixels in a grab of the plot widget. Whole
 * displays are judged by counting coloured pixels in the view's picture. The tests therefore check
 * that something was drawn, not its exact shape. The last test depends on the generator's timer
 * ticking while a message box is open.
 */
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "gui/FrameTest.h"
#include "gui/ModalCloser.h"
#include "platform/ui/DialogPlot.h"
#include "platform/ui/FilterDesignDialog.h"
#include "platform/ui/MainFrame.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/OctaveDialog.h"
#include "platform/ui/PlotViewWidget.h"
#include "platform/ui/WaveletDialog.h"
#include "core/CommandIds.h"
#include "core/InstrumentState.h"
#include "support/Instrument.h"

namespace kelvane {
namespace {

// Red pixels of a dialog plot as painted.
int RedPixels(DialogPlot* plot) {
    // The alpha byte is masked off before comparing, so only pixels whose RGB is exactly full red
    // count.
    const QImage image = plot->grab().toImage();
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            red += (image.pixel(x, y) & 0xFFFFFF) == 0xFF0000;
    }
    return red;
}

using AnalysisDialogsTest = test::FrameTest;

TEST_F(AnalysisDialogsTest, FilterDesignComputesReplotsAndSets) {
    int before = 0, after = 0;
    QStringList opened;
    {
        // The block scope ends this closer before the second one is made, so each command is
        // answered by its own callback.
        test::ModalCloser closer([&](QWidget* modal) {
            auto* dialog = qobject_cast<FilterDesignDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            opened << dialog->windowTitle() << dialog->order->text() << dialog->lowCut->text()
                   << dialog->highCut->text();
            before = RedPixels(dialog->plot);
            dialog->order->setText("25");
            dialog->lowCut->setText("0.1");
            dialog->highCut->setText("0.7");
            test::ButtonNamed(dialog, "Compute")->click();
            // Compute stores at once, and the 25 typed is expected back as 20, as 0.7 is expected
            // back as 0.5 below, so what is stored is not the text as typed.
            EXPECT_EQ(instrument.filterOrder, 20);  // stored at once
            EXPECT_TRUE(dialog->isVisible());
            after = RedPixels(dialog->plot);
            test::ButtonNamed(dialog, "Close")->click();
        });
        ClickNavigation(3, 2);  // "Filter Par."
    }
    // The dialog opens with the stored order and cut-offs, and the cut-offs are printed with six
    // decimals.
    EXPECT_EQ(opened, (QStringList{"Digital Filter Design", "8", "0.000000", "0.250000"}));
    // More than 250 red pixels both before and after Compute shows that a curve is drawn at
    // opening and after recomputing.
    EXPECT_GT(before, 250);
    EXPECT_GT(after, 250);
    EXPECT_EQ(instrument.filterLowCut, 0.1);
    EXPECT_EQ(instrument.filterHighCut, 0.5);

    test::ModalCloser setter([&](QWidget* modal) {
        auto* dialog = qobject_cast<FilterDesignDialog*>(modal);
        dialog->order->setText("4");
        test::ButtonNamed(dialog, "Set")->click();
    });
    TriggerMenu(CmdFilterDesign);
    EXPECT_EQ(instrument.filterOrder, 4);
}

TEST_F(AnalysisDialogsTest, OctaveParametersAreStoredOnSet) {
    QString title;
    test::ModalCloser closer([&](QWidget* modal) {
        auto* dialog = qobject_cast<OctaveParameterDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        // Weighting starts at button id 0, and choosing id 1 in each group before Set stores 1 in
        // each matching field.
        EXPECT_EQ(dialog->weighting->checkedId(), 0);
        dialog->weighting->button(1)->setChecked(true);
        dialog->window->button(1)->setChecked(true);
        dialog->mode->button(1)->setChecked(true);
        dialog->dbLimit->setText("-40");
        test::ButtonNamed(dialog, "Set")->click();
    });
    ClickNavigation(2, 7);  // "Octave Par."
    EXPECT_EQ(title, "Octave Spectrum Parameter");
    EXPECT_EQ(instrument.octaveWeighting, 1);
    EXPECT_EQ(instrument.octaveWindow, 1);
    EXPECT_EQ(instrument.octaveLogMode, 1);
    EXPECT_EQ(instrument.octaveDbLimit, -40);
}

TEST_F(AnalysisDialogsTest, WaveletButtonsActAtOnceAndCancelKeepsThem) {
    QString title, typeText;
    int redFir = 0, redFft = 0;
    test::ModalCloser closer([&](QWidget* modal) {
        auto* dialog = qobject_cast<WaveletParameterDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        // These buttons store and replot straight away, which is why the type and cutoff picked
        // before the FFT button survive the later Cancel.
        test::ButtonNamed(dialog, "Anti-summetrical Wavelet")->click();
        redFir = RedPixels(dialog->plot);
        dialog->type->setCurrentIndex(2);
        dialog->cutoff->setCurrentIndex(5);
        test::ButtonNamed(dialog, "Wavelet(FFT Algorithm)")->click();
        typeText = dialog->typeText->text();
        redFft = RedPixels(dialog->plot);
        dialog->cutoff->setCurrentIndex(9);
        test::ButtonNamed(dialog, "Cancel")->click();
    });
    TriggerMenu(CmdWaveletParameters);
    EXPECT_EQ(title, "Dialog");
    EXPECT_EQ(typeText, "Wavelet Type = 4");
    EXPECT_EQ(instrument.waveletAlgorithm, 4);
    EXPECT_EQ(instrument.waveletType, 2);
    EXPECT_EQ(instrument.waveletCutoff, 5);  // Cancel did not read the lists again
    EXPECT_GT(redFir, 250);
    EXPECT_GT(redFft, 250);
}

TEST_F(AnalysisDialogsTest, EveryDisplayDrawsInTheWindow) {
    // 4096 samples per channel at two different frequencies give the orbit and correlation
    // displays distinct signals on the two channels.
    for (int i = 0; i < 4096; ++i) {
        instrument.ch1Samples[i] = static_cast<std::int16_t>(6000 * std::sin(i * 0.3));
        instrument.ch2Samples[i] = static_cast<std::int16_t>(4000 * std::cos(i * 0.05));
    }
    const int commands[] = {CmdOrbitAnalysis, CmdDigitalFiltering, CmdEnvelopeFiltering,
                            CmdOctave11,      CmdOctave13,         CmdWaveletLine,
                            CmdWaveletColor,  CmdCrossCorrelation, CmdCorrelationCH1,
                            CmdCorrelationCH2};
    for (int command : commands) {
        frame->RunCommand(command);
        const QImage picture = frame->view()->Picture();
        int coloured = 0;  // curve, bar or map pixels: neither white nor grey nor black
        // Every second pixel of a 640 by 520 region is tested, 320 by 260 points; a pixel counts
        // when its red, green and blue are not all equal.
        for (int y = 40; y < 560; y += 2) {
            for (int x = 100; x < 740; x += 2) {
                const QRgb p = picture.pixel(x, y);
                coloured += !(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p));
            }
        }
        EXPECT_GT(coloured, 50) << command;
    }
}

TEST_F(AnalysisDialogsTest, ShortSignalMessageIsShownOnceWhileTheGeneratorTicks) {
    // 1024 samples is below the 4096 this display needs, so Octave11 raises the short-data
    // message, and a 20 ms refresh keeps ticks coming while it is open.
    instrument.generatorLength = 1024;
    instrument.generatorRefreshMs = 20;
    instrument.displayMode = Octave11;
    int boxes = 0;
    test::ModalCloser closer([&](QWidget*) {
        ++boxes;
        // The box opens after the redraw, so the timer keeps ticking: ten
        // ticks redraw the display while it is open, and no second box opens.
        const double phase = instrument.generatorPar3[0];
        EXPECT_TRUE(QTest::qWaitFor([&] { return instrument.generatorPar3[0] >= phase + 150; }));
        // Stopping the generator and running posted work inside the callback leaves no tick that
        // could raise the message again once the box closes.
        frame->RunCommand(CmdStopAll);
        RunPosted();
    });
    frame->RunCommand(CmdSignalGenerator);
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxes > 0; }, 2000));
    EXPECT_EQ(closer.text(), "Data Length <4096");
    // Posted work is run again after the box has closed, so a second message queued by then would
    // be counted.
    RunPosted();
    EXPECT_EQ(boxes, 1);
}

}  // namespace
}  // namespace kelvane
