/*
 * Checks the signal generator as the main frame runs it. The cycle timer advances its phase and
 * redraws; a faster live timer follows its stream while a live view is shown. Stop All halts both,
 * and the parameters dialog stores its settings in the instrument state. The timers are real, so
 * the tests wait with QTest::qWaitFor under timeouts.
 */
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

#include "core/CommandIds.h"
#include "core/InstrumentState.h"
#include "gui/FrameTest.h"
#include "gui/ModalCloser.h"
#include "measurement/InstrumentMeasurements.h"
#include "platform/ui/GeneratorDialog.h"
#include "platform/ui/MainFrame.h"
#include "platform/ui/PlotViewWidget.h"
#include "support/Instrument.h"

namespace kelvane {
namespace {

using GeneratorWindowTest = test::FrameTest;

TEST_F(GeneratorWindowTest, TheGeneratorMovesTheViewOnItsTimerUntilStopAll) {
    // This 40 ms refresh becomes the cycle timer's interval as soon as the generator starts.
    instrument.generatorRefreshMs = 40;
    TriggerToolbar(CmdSignalGenerator);
    EXPECT_TRUE(frame->cycleTimer().isActive());
    EXPECT_EQ(frame->cycleTimer().interval(), 40);
    // generatorPar3[0] is the phase; a tick adds 15 degrees, so reaching 15 means at least one
    // tick has run and redrawn.
    ASSERT_TRUE(QTest::qWaitFor([] { return instrument.generatorPar3[0] >= 15.0; }, 2000));
    const QImage first = frame->view()->Picture();
    const double phase = instrument.generatorPar3[0];
    // Waits for one more tick so the second picture differs from the first by one phase step.
    ASSERT_TRUE(QTest::qWaitFor([&] { return instrument.generatorPar3[0] > phase; }, 2000));
    const QImage second = frame->view()->Picture();
    EXPECT_NE(first, second);  // the sine moved by 15 degrees
    // The copy table's first time step is one sample period at the default 22050 Hz rate.
    EXPECT_EQ(instrument.copyTable[1][0], 1.0 / 22050);

    TriggerToolbar(CmdStopAll);
    EXPECT_EQ(instrument.generatorActive, 0);
    EXPECT_FALSE(frame->cycleTimer().isActive());
    const double stopped = instrument.generatorPar3[0];
    // Posted work run after Stop All must leave the phase where it stopped.
    RunPosted();
    EXPECT_EQ(instrument.generatorPar3[0], stopped);
}

// With a live view shown, the window redraws it from the generator's stream
// on a timer of its own, far more often than the generator ticks.
TEST_F(GeneratorWindowTest, ALiveViewFollowsTheGeneratorsStreamBetweenTicks) {
    instrument.generatorRefreshMs = 100000;  // no tick of the generator's own in this test
    // The analyser display serves as the live view that starts the live timer.
    frame->RunCommand(CmdAnalyser);
    TriggerToolbar(CmdSignalGenerator);
    ASSERT_TRUE(frame->liveTimer().isActive());
    // 33 ms, about thirty redraws a second.
    EXPECT_EQ(frame->liveTimer().interval(), 33);
    const std::uint64_t start = LiveInputEnd();
    // The live input must move past more than one 4096-sample block within five seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return LiveInputEnd() > start + 4096; }, 5000));
    EXPECT_NE(frame->view()->Picture(), QImage());
    TriggerToolbar(CmdStopAll);
    EXPECT_FALSE(frame->liveTimer().isActive());
    EXPECT_FALSE(LiveInputRuns());
}

TEST_F(GeneratorWindowTest, ParametersDialogShowsAndStoresTheSettings) {
    QStringList opened;
    test::ModalCloser closer([&](QWidget* modal) {
        auto* dialog = qobject_cast<GeneratorParametersDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        opened << dialog->windowTitle() << dialog->sampleRate->text() << dialog->length->text()
               << dialog->refreshMs->text() << dialog->type[0]->currentText()
               << dialog->par[0][0]->text() << QString::number(dialog->work->checkedId())
               << QString::number(dialog->source->checkedId());
        // The second channel's type box offers seven waveforms; index 4 is picked below.
        EXPECT_EQ(dialog->type[1]->count(), 7);
        // Not kept as typed: 1025 comes back as 2048 in generatorLength.
        dialog->length->setText("1025");
        // A rate of 0 comes back as 1.
        dialog->sampleRate->setText("0");
        dialog->type[1]->setCurrentIndex(4);
        dialog->par[1][1]->setText("250.5");
        dialog->source->button(2)->setChecked(true);
        // Work button 1 sets generatorSingle to 1; source button 2 set generatorSource to 2.
        dialog->work->button(1)->setChecked(true);
        test::ButtonNamed(dialog, "Set")->click();
    });
    frame->RunCommand(CmdGeneratorParameters);
    // Opening values: 22050 Hz, 4096 samples, a 250 ms refresh, a sine, a first parameter of 5000,
    // and both groups on button 0.
    EXPECT_EQ(opened, (QStringList{"Generator Parameters", "22050", "4096", "250", "Sine Wave",
                                   "5000.000000", "0", "0"}));
    EXPECT_EQ(instrument.generatorLength, 2048);
    EXPECT_EQ(instrument.generatorSampleRate, 1);
    EXPECT_EQ(instrument.generatorType[1], 4);
    EXPECT_EQ(instrument.generatorPar2[1], 250.5);
    EXPECT_EQ(instrument.generatorSource, 2);
    EXPECT_EQ(instrument.generatorSingle, 1);
}

}  // namespace
}  // namespace kelvane
