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
    // Opens folder `folder` of the navigation bar and clicks its item `item`;
    // the click only posts the item's command.
    void ClickNavigationItem(int folder, int item);
    // The same, then runs the posted command.
    void ClickNavigation(int folder, int item);
    // Runs what is posted to the event loop (posted commands, queued notices).
    static void RunPosted();

    std::unique_ptr<MainFrame> frame;
};

// The push button of `dialog` with the text `text`, or nullptr.
QPushButton* ButtonNamed(QWidget* dialog, const QString& text);

// Chooses `path` in the file chooser `modal` as a user would, typing it into
// the name field, and returns the chooser's name filters (";;"-joined).
QString ChooseFile(QWidget* modal, const QString& path);

}  // namespace kelvane::test
