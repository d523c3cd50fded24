#include "gui/FrameTest.h"

#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

#include "platform/ui/NavigationBar.h"

namespace kelvane::test {

void FrameTest::SetUp() {
    InstrumentTest::SetUp();
    frame = std::make_unique<MainFrame>();
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    ASSERT_TRUE(QTest::qWaitFor([] { return instrument.firstDrawDone == 1; }));
}

void FrameTest::TearDown() {
    frame.reset();
    InstrumentTest::TearDown();
}

void FrameTest::TriggerMenu(int command) {
    for (QAction* popup : frame->menuBar()->actions()) {
        for (QAction* item : popup->menu()->actions()) {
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible() && list->height() > 0; }));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(item)).center());
}

void FrameTest::ClickNavigation(int folder, int item) {
    ClickNavigationItem(folder, item);
    RunPosted();
}

void FrameTest::RunPosted() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

QPushButton* ButtonNamed(QWidget* dialog, const QString& text) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == text) return button;
    }
    return nullptr;
}

}  // namespace kelvane::test
