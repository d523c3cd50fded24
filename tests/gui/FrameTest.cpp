/*
 * Implements the FrameTest fixture and helpers that stand in for a user's hands. SetUp clears the
 * stored settings, then builds and shows a MainFrame over the state InstrumentTest prepares. It
 * waits for the first draw, so every test starts from a painted window. TearDown destroys the
 * frame before the instrument state goes. The trigger and click helpers find commands by the
 * integer in each action's data.
 */
#include "gui/FrameTest.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QToolBar>

#include "platform/ui/NavigationBar.h"

namespace kelvane::test {

void FrameTest::SetUp() {
    InstrumentTest::SetUp();
    QSettings().clear();  // each test starts from a window that remembers nothing
    frame = std::make_unique<MainFrame>();
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    // The frame's first paint sets firstDrawDone; waiting for it keeps a test from reading a
    // picture not yet drawn.
    ASSERT_TRUE(QTest::qWaitFor([] { return instrument.firstDrawDone == 1; }));
}

void FrameTest::TearDown() {
    // The frame is destroyed while the instrument state it was built over still exists.
    frame.reset();
    InstrumentTest::TearDown();
}

void FrameTest::TriggerMenu(int command) {
    for (QAction* popup : frame->menuBar()->actions()) {
        for (QAction* item : popup->menu()->actions()) {
            // Every item carrying the command is triggered, not just the first; an unknown command
            // triggers nothing.
            if (item->data().toInt() == command) item->trigger();
        }
    }
}

void FrameTest::TriggerToolbar(int command) {
    for (QAction* action : frame->toolbar()->actions()) {
        if (action->data().toInt() == command) action->trigger();
    }
}

void FrameTest::ClickNavigationItem(int folder, int item) {
    NavigationBar* bar = frame->navigationBar();
    bar->setCurrentIndex(folder);
    QListWidget* list = bar->folderList(folder);
    // A hidden or zero-height list has no item rectangles to hit, so the click waits for layout.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible() && list->height() > 0; }));
    // No keyboard modifiers; the click lands on the centre of the item's rectangle.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(item)).center());
}

void FrameTest::ClickNavigation(int folder, int item) {
    ClickNavigationItem(folder, item);
    RunPosted();
}

void FrameTest::RunPosted() {
    // Posted events go out first, then one pass over whatever else is queued.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

QString ChooseFile(QWidget* modal, const QString& path) {
    auto* chooser = qobject_cast<QFileDialog*>(modal);
    EXPECT_NE(chooser, nullptr);
    if (chooser == nullptr) return {};
    // selectFile leaves a focused name field alone: type into it instead.
    auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    EXPECT_NE(name, nullptr);
    if (name != nullptr) name->setText(path);
    // The typed text must already be the chooser's selection before it is accepted.
    EXPECT_EQ(chooser->selectedFiles().value(0), path);
    const QString filters = chooser->nameFilters().join(";;");
    // The filters are read before accept, while the chooser is still open.
    static_cast<QDialog*>(chooser)->accept();
    return filters;
}

QPushButton* ButtonNamed(QWidget* dialog, const QString& text) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == text) return button;
    }
    return nullptr;
}

}  // namespace kelvane::test
