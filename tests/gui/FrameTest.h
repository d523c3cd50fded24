#pragma once

#include <QString>
#include <memory>

#include "platform/ui/MainFrame.h"
#include "support/Instrument.h"

class QPushButton;
class QWidget;

namespace kelvane::test {

// A test of the desktop instrument: a shown main frame over a fresh instrument
// state, and the ways a user reaches its commands.
class FrameTest : public InstrumentTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Triggers the menu item, or the toolbar button, of `command`.
    void TriggerMenu(int command);
    void TriggerToolbar(int command);
    // Opens folder `folder` of the navigation bar and clicks its item `item`.
    void ClickNavigation(int folder, int item);

    std::unique_ptr<MainFrame> frame;
};

// The push button of `dialog` with the text `text`, or nullptr.
QPushButton* ButtonNamed(QWidget* dialog, const QString& text);

}  // namespace kelvane::test
