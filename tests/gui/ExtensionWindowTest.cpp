#include <gtest/gtest.h>

#include <QTest>

#include "core/CommandIds.h"
#include "core/InstrumentState.h"
#include "extensions/CgiExtension.h"
#include "gui/FrameTest.h"
#include "gui/ModalCloser.h"
#include "platform/ui/MainFrame.h"
#include "platform/ui/PlotViewWidget.h"

namespace kelvane {
namespace {

class ExtensionWindowTest : public test::FrameTest {
  protected:
    void TearDown() override {
        extensionRedirector().Close();
        FrameTest::TearDown();
    }
};

// A user chooses the example program in "CGI Extension"; it inverts channel
// 2 in the instrument's memory and posts the redraw request, which the window
// runs: the view shows the inverted signal.
TEST_F(ExtensionWindowTest, AnExtensionProgramChangesTheSignalAndTheWindowRedraws) {
    for (int i = 0; i < 4096; ++i)
        instrument.ch2Samples[i] = 3000;
    frame->RunCommand(CmdChannel2);
    // 3000 of 10240 lies 58 pixels above the centre line.
    ASSERT_EQ(frame->view()->Picture().pixel(400, 191) & 0xFFFFFF, 0xFF0000u);
    QString filters;
    test::ModalCloser closer(
        [&](QWidget* modal) { filters = test::ChooseFile(modal, KELVANE_INVERT_CH2); });
    TriggerMenu(CmdCgiExtension);
    EXPECT_EQ(filters.toStdString(), "CGI Files (*)");
    ASSERT_TRUE(QTest::qWaitFor([] { return extensionRedirector().ChildEnded(); }));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return (frame->view()->Picture().pixel(400, 308) & 0xFFFFFF) == 0xFF0000u;
    }));
    EXPECT_EQ(instrument.ch2Samples[4095], -3000);
    EXPECT_EQ(frame->view()->Picture().pixel(400, 191) & 0xFFFFFF, 0xFFFFFFu);
}

}  // namespace
}  // namespace kelvane
