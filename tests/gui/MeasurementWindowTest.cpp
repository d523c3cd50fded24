/*
 * Two GUI tests drive the test frame's shared `instrument` state through navigation clicks and a
 * modal dialog. The first fills both channels so channel 2 clips, switches to the level meters and
 * clicks the lit clip light through the view's canvas-to-widget mapping. The second answers the
 * Measurement Parameters dialog from a `ModalCloser` callback, first with an out-of-range length
 * and then with a valid one.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <cmath>

#include "core/CommandIds.h"
#include "core/InstrumentState.h"
#include "core/Primitives.h"
#include "gui/FrameTest.h"
#include "gui/ModalCloser.h"
#include "platform/ui/MeasurementDialog.h"
#include "platform/ui/PlotViewWidget.h"

namespace kelvane {
namespace {

using MeasurementWindowTest = test::FrameTest;

// The meters and the distortion analyser are in the Analyser folder; a click
// on a lit clip light puts it out.
TEST_F(MeasurementWindowTest, AClickOnTheClipLightPutsItOut) {
    for (int i = 0; i < instrument.sampleCount; ++i) {
        instrument.ch1Samples[i] =
            static_cast<std::int16_t>(std::lround(30000 * std::sin(i * 0.05)));
        // A full-scale square wave with a period of 50 samples: samples 0..24 sit at 32767 and
        // samples 25..49 at -32768. The 30000-amplitude sine on channel 1 stays inside the int16
        // range.
        instrument.ch2Samples[i] = i % 50 < 25 ? 32767 : -32768;  // clipped
    }
    instrument.channelView = 3;
    ClickNavigation(7, 3);
    EXPECT_EQ(instrument.displayMode, DistortionAnalyser);
    ClickNavigation(7, 2);
    ASSERT_EQ(instrument.displayMode, LevelMeters);
    PlotViewWidget* view = frame->view();
    const QPoint light(950, 385);  // channel 2's clip light on the canvas
    // Masking with 0xFFFFFF drops the alpha byte, so only the RGB value is compared.
    EXPECT_EQ(view->Picture().pixel(light) & 0xFFFFFF, RgbOf(Red));
    const QRect image = view->ImageRect();
    // Scales the canvas point into the shown image rectangle, adding half the canvas size before
    // dividing so the result rounds to the nearest widget pixel instead of truncating.
    const QPoint at(image.left() + (light.x() * image.width() + CanvasWidth / 2) / CanvasWidth,
                    image.top() + (light.y() * image.height() + CanvasHeight / 2) / CanvasHeight);
    // The round trip must land within 4 pixels of the light. If the point falls off the image,
    // value_or gives the origin and the check fails, so the click is never sent.
    ASSERT_LE((view->CanvasPoint(at).value_or(QPoint()) - light).manhattanLength(), 4);
    QTest::mouseClick(view, Qt::LeftButton, {}, at);
    EXPECT_EQ(view->Picture().pixel(light) & 0xFFFFFF, RgbOf(Silver));
}

// "Measurement Parameters" refuses a length outside its range and stays
// open; then stores both fields.
TEST_F(MeasurementWindowTest, MeasurementParametersStoreOrRefuseAsAWhole) {
    QStringList said;
    int opened = 0;
    test::ModalCloser closer([&](QWidget* modal) {
        // A refusal box opens nested inside the dialog's Set click; it is recorded and accepted,
        // and the return keeps the dialog branch from running on it.
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            said << box->text();
            box->accept();
            return;
        }
        auto* dialog = qobject_cast<MeasurementParametersDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        ++opened;
        EXPECT_EQ(dialog->length->text(), "65536");
        // 32 lies below the allowed range, so this Set must raise one message box and leave the
        // dialog open.
        dialog->length->setText("32");
        dialog->fundamental->setText("1000");
        test::ButtonNamed(dialog, "Set")->click();
        EXPECT_TRUE(dialog->isVisible());
        dialog->length->setText("16384");
        test::ButtonNamed(dialog, "Set")->click();
    });
    ClickNavigation(7, 5);
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].contains("64..1048576")) << said[0].toStdString();
    // Both fields are checked only after the accepted Set.
    EXPECT_EQ(instrument.measureLength, 16384);
    EXPECT_EQ(instrument.measureFundamental, 1000);
}

}  // namespace
}  // namespace kelvane
