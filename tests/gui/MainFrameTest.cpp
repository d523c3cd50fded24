/*
 * Checks the main frame as a user meets it. It pins the exact menus, toolbar and navigation
 * folders, and follows a click or command through to the instrument state and the redrawn picture.
 * It also covers the clipboard copies, the single-instance message box, the cycle timer, the About
 * box and the status bar. Each test runs on a fresh, shown frame from FrameTest. Texts are
 * compared character for character; a && in a menu text is Qt's escape for a shown &.
 */
#include "platform/ui/MainFrame.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QSet>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include "core/CommandIds.h"
#include "core/CurveData.h"
#include "core/CycleTimer.h"
#include "core/Host.h"
#include "gui/FrameTest.h"
#include "gui/ModalCloser.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/PlotViewWidget.h"
#include "platform/ui/StatusPanes.h"
#include "shell/FrameLayout.h"
#include "shell/FrameStatus.h"
#include "shell/TickSteps.h"
#include "support/Instrument.h"

namespace kelvane {
namespace {

// Entries of a menu or toolbar: "text" per action, "-" per separator.
std::vector<std::string> Entries(const QList<QAction*>& actions) {
    std::vector<std::string> entries;
    for (QAction* action : actions) {
        // Separators have no text, so each becomes "-" and keeps its place in the comparison.
        entries.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    }
    return entries;
}

using MainFrameTest = test::FrameTest;

TEST_F(MainFrameTest, MenusHoldEveryItemInOrder) {
    // Titles in menu-bar order without their & marker, which the loop strips before comparing,
    // each with the item texts its popup holds.
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"Signal",
         {"Read", "Save", "Save Settings...", "Load Settings...", "-", "Recording",
          "Recording Parameters", "-", "Signal Generator", "Generator Parmeters", "-", "Playing",
          "Playing Parameters", "-", "Recent Files", "-", "Exit"}},
        {"WaveForm", {"WaveForm", "WaveForw Estimator", "-", "Orbit Analysis"}},
        {"Spectrum",
         {"Power Spectrum", "Amplitude Spectrum", "Waveform && Amplitude Spectrum",
          "Spectrum Parameters", "-", "1/1 Octave Spectrum", "1/3 Octave Spectrum",
          "Octave Spectrum Parameters", "-", "Spectrum Array"}},
        {"Filtering", {"Digital Filtering", "Envelop Filtering", "-", "Filter Design"}},
        {"Wavelet",
         {"Wavelet Transform(Line)", "Wavelet Transform(Color)", "-", "Wavelet Parameters"}},
        {"Other",
         {"Zoom Spectrum", "Zoom Spectrum Parameters", "-", "Correlation  of CH1",
          "Correlation  of CH2", "Cross Correlation of CH1&&CH2"}},
        {"Analyser",
         {"Spectrum Analyser", "Spectrogram", "Level Meters", "Distortion Analyser",
          "Analyser Parameters", "Reset Peak Hold", "-", "Measurement Parameters", "Reset Meters",
          "-", "Whole-File Spectrogram..."}},
        {"Extension", {"CGI Extension", "-", "Script Extension", "Script Editor"}},
        {"Share", {"Net Share", "-", "Get Net Data", "Net Parameters"}},
        {"View",
         {"Channel 1",
          "Channel 2",
          "Channel 1&&2",
          "-",
          "Refresh",
          "Stop All",
          "-",
          "Zoom In",
          "Zoom Out",
          "Enlarge",
          "Compress",
          "Move Left",
          "Move Right",
          "Reset Display Parameters",
          "-",
          "Fit Level",
          "Default Level",
          "-",
          "Actual Pixels",
          "-",
          "Screen Copy",
          "Data Copy",
          "Save Picture...",
          "Save Data..."}},
        {"Help", {"About", "-", "Help", "Home Page"}},
    };
    const QList<QAction*> popups = frame->menuBar()->actions();
    // An extra or missing menu fails here, before the loop indexes popups[i].
    ASSERT_EQ(popups.size(), static_cast<qsizetype>(expected.size()));
    QString keys;  // each title's Alt access key, all different
    for (std::size_t i = 0; i < expected.size(); ++i) {
        QString title = popups[i]->text();
        // Exactly one & per title, so the character after it is that menu's single access key.
        ASSERT_EQ(title.count('&'), 1) << title.toStdString();
        // Lowercased, so keys differing only in case count as the same key.
        keys += title[title.indexOf('&') + 1].toLower();
        EXPECT_EQ(title.remove('&').toStdString(), expected[i].first);
        EXPECT_EQ(Entries(popups[i]->menu()->actions()), expected[i].second) << expected[i].first;
        for (QAction* item : popups[i]->menu()->actions()) {
            EXPECT_TRUE(item->isEnabled());
            // Activities and Actual Pixels show whether they are on.
            const int command = item->data().toInt();
            // Only toggling commands and Actual Pixels may be checkable; any other checkable item
            // fails, as does a toggle that isn't checkable.
            EXPECT_EQ(item->isCheckable(), CommandToggles(command) || command == CmdActualPixels)
                << item->text().toStdString();
        }
    }
    // Each collected key must occur once, so no two menus share an Alt key.
    for (const QChar key : keys)
        EXPECT_EQ(keys.count(key), 1) << keys.toStdString();
    // "&&" is shown as a single "&".
    QAction* both = popups[9]->menu()->actions()[2];
    EXPECT_EQ(both->iconText().toStdString(), "Channel 1&2");
    EXPECT_EQ(both->data().toInt(), CmdChannelBoth);
}

// Every command of the toolbar and of the navigation bar is also in a menu,
// so the keyboard reaches it.
TEST_F(MainFrameTest, EveryButtonAndNavigationItemIsAlsoAMenuItem) {
    // Command numbers of every menu item, gathered once for the lookups below.
    QSet<int> inMenus;
    for (QAction* popup : frame->menuBar()->actions()) {
        for (QAction* item : popup->menu()->actions())
            inMenus.insert(item->data().toInt());
    }
    for (const ToolbarButton& button : ToolbarButtons()) {
        // Buttons with command 0 carry no command and are not looked up.
        if (button.command != 0) {
            EXPECT_TRUE(inMenus.contains(button.command)) << button.tooltip;
        }
    }
    for (const NavigationFolder& folder : NavigationFolders()) {
        for (const NavigationItem& item : folder.items)
            EXPECT_TRUE(inMenus.contains(item.command)) << item.text;
    }
}

// The design's nineteen buttons, then Fit Level.
TEST_F(MainFrameTest, ToolbarHasTheNineteenButtonsInOrderWithTooltipsThenFitLevel) {
    // Tooltip texts in toolbar order, "-" per separator; the two "Zoom in" entries are distinct
    // buttons with different commands.
    const std::vector<std::string> expected = {"Open a data file.",
                                               "Save a data file ",
                                               "-",
                                               "Recording",
                                               "-",
                                               "Signal Generator",
                                               "-",
                                               "Playing",
                                               "-",
                                               "Stop All",
                                               "-",
                                               "Refresh the show.",
                                               "-",
                                               "Zoom in",
                                               "Zoom in",
                                               "-",
                                               "Enlarge",
                                               "Compress",
                                               "-",
                                               "Move left",
                                               "Move right",
                                               "-",
                                               "Reset dispaly parameters",
                                               "-",
                                               "Screen copy",
                                               "Data copy",
                                               "-",
                                               "Help",
                                               "-",
                                               "Home",
                                               "-",
                                               "About",
                                               "-",
                                               "Fit the level to the signal"};
    const QList<QAction*> actions = frame->toolbar()->actions();
    EXPECT_EQ(Entries(actions), expected);
    std::vector<int> commands;
    for (QAction* action : actions) {
        if (action->isSeparator()) continue;
        commands.push_back(action->data().toInt());
        // Tooltip and text must match, so the list above checks both.
        EXPECT_EQ(action->toolTip(), action->text());
        EXPECT_FALSE(action->icon().isNull());
    }
    // The commands in the order of the list above: 32784 and 32785 are the two Zoom in buttons,
    // 57670 is Help, 57664 is About.
    EXPECT_EQ(commands, (std::vector<int>{32781, 32780, 32771, 32776, 32779, 32817,      32816,
                                          32784, 32785, 32803, 32804, 32786, 32787,      32805,
                                          32788, 32789, 57670, 32790, 57664, CmdFitLevel}));
}

TEST_F(MainFrameTest, NavigationBarHasTheFoldersAndItems) {
    NavigationBar* bar = frame->navigationBar();
    const std::vector<std::string> folders = {"Signal",  "WaveForm",     "Spectrum", "Filtering",
                                              "Wavelet", "Other Method", "View",     "Analyser"};
    // Eight folders, so the fixed index loops below stay in range.
    ASSERT_EQ(bar->count(), 8);
    for (int f = 0; f < 8; ++f)
        EXPECT_EQ(bar->itemText(f).toStdString(), folders[f]);
    EXPECT_EQ(bar->currentIndex(), 0);
    EXPECT_EQ(bar->folderList(2)->item(2)->text().toStdString(), "Waveform & Amp.");
    // List items show & literally, so navigation labels carry a single &, unlike the menu texts.
    EXPECT_EQ(bar->folderList(6)->item(2)->text().toStdString(), "Channel 1&2");
    // Item counts: Signal 6, Spectrum 8, Other Method 5, Analyser 6.
    EXPECT_EQ(bar->folderList(0)->count(), 6);
    EXPECT_EQ(bar->folderList(2)->count(), 8);
    EXPECT_EQ(bar->folderList(5)->count(), 5);
    EXPECT_EQ(bar->folderList(7)->count(), 6);
    // Every label fits its cell and shows in full as a tooltip.
    for (int f = 0; f < 8; ++f) {
        QListWidget* list = bar->folderList(f);
        EXPECT_EQ(bar->itemToolTip(f), bar->itemText(f));
        for (int i = 0; i < list->count(); ++i) {
            const QString text = list->item(i)->text();
            EXPECT_EQ(list->item(i)->toolTip(), text);
            // Strictly narrower than the grid cell, so no label is clipped.
            EXPECT_LT(list->fontMetrics().horizontalAdvance(text), list->gridSize().width()) << text.toStdString();
        }
    }
    // The bar must be at least one cell of the first folder wide.
    EXPECT_GE(bar->width(), bar->folderList(0)->gridSize().width());
}

TEST_F(MainFrameTest, NavigationBarHighlightsTheDisplayShown) {
    // The current item's text if it is also selected, else "-", so a current but unselected item
    // counts as no highlight.
    const auto current = [&](int folder) {
        QListWidgetItem* item = frame->navigationBar()->folderList(folder)->currentItem();
        return item != nullptr && item->isSelected() ? item->text().toStdString() : std::string("-");
    };
    // At start the waveform display is shown, so its entry in folder 1 is lit.
    EXPECT_EQ(current(1), "Waveform");
    frame->RunCommand(CmdPowerSpectrum);
    // Switching the display moves the highlight from the WaveForm folder to the Spectrum folder.
    EXPECT_EQ(current(1), "-");
    EXPECT_EQ(current(2), "Power Spectrum");
    ClickNavigation(6, 1);  // "Channel 2": the display stays
    EXPECT_EQ(current(6), "-");
    EXPECT_EQ(current(2), "Power Spectrum");
}

TEST_F(MainFrameTest, NavigationClickPostsTheCommandOfTheOpenFolder) {
    ClickNavigationItem(5, 2);             // "CH1 Correlation" posts 32811
    EXPECT_EQ(instrument.displayMode, 0);  // posted: runs once the event loop gets control
    RunPosted();
    // The posted correlation command sets display mode 14; below, Channel 2 sets channelView to 2
    // and Power Spectrum sets mode 3.
    EXPECT_EQ(instrument.displayMode, 14);
    ClickNavigation(6, 1);  // "Channel 2"
    EXPECT_EQ(instrument.channelView, 2);
    ClickNavigation(2, 0);  // "Power Spectrum"
    EXPECT_EQ(instrument.displayMode, 3);
}

TEST_F(MainFrameTest, FirstPaintSetsTheCaptionAndShowsTheZeroSignal) {
    EXPECT_EQ(instrument.firstDrawDone, 1);
    // The frame's view is registered with the instrument as its plot view.
    EXPECT_EQ(instrument.plotView, static_cast<PlotView*>(frame->view()));
    EXPECT_TRUE(frame->windowTitle().startsWith("Kelvane -- "));
    // The prefix is 11 characters, so more than 12 means at least two follow it.
    EXPECT_GT(frame->windowTitle().size(), 12);
    const QImage picture = frame->view()->Picture();
    // A zero signal is drawn on row 250, the centre line, with white just above it.
    EXPECT_EQ(picture.pixel(400, 250) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(picture.pixel(400, 249) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(frame->statusPanes()->message()->text().toStdString(), "Ready");
}

TEST_F(MainFrameTest, ViewCommandsFromTheToolbarRedrawTheView) {
    for (int i = 0; i < 4096; ++i)
        instrument.ch1Samples[i] = 2048;
    // With every channel 1 sample at 2048, the trace lies 40 rows above the centre row 250.
    TriggerToolbar(CmdRefresh);
    EXPECT_EQ(frame->view()->Picture().pixel(400, 210) & 0xFFFFFF, 0xFF0000u);  // 250 - 40
    // The toolbar's scale command sets amplitudeScale to 0.8, and the same samples now lie 50 rows
    // up, 40 / 0.8.
    TriggerToolbar(CmdScaleDown);
    EXPECT_DOUBLE_EQ(instrument.amplitudeScale, 0.8);
    EXPECT_EQ(frame->view()->Picture().pixel(400, 200) & 0xFFFFFF, 0xFF0000u);  // 250 - 50
}

TEST_F(MainFrameTest, ScreenCopyAndDataCopyReachTheClipboard) {
    // Cleared first, so the image read below can only come from Screen Copy.
    QApplication::clipboard()->clear();
    {
        // Scoped to this block: the closer dismisses the confirmation box and is gone before Data
        // Copy, which opens none.
        test::ModalCloser closer;
        frame->RunCommand(CmdScreenCopy);
        EXPECT_EQ(closer.text().toStdString(),
                  "Curve area has been copy to clipboard, use a graph viewer to see.");
    }
    const QImage image = QApplication::clipboard()->image();
    EXPECT_EQ(image.size(), QSize(1024, 720));  // the picture itself, whatever the view's scale
    EXPECT_EQ(image.pixel(400, 250) & 0xFFFFFF, 0xFF0000u);
    frame->RunCommand(CmdDataCopy);  // confirmed in the status bar, no box to dismiss
    EXPECT_EQ(frame->statusBar()->currentMessage().toStdString(),
              "Curve data has been copy to clipboard as ascii, use a text viewer to see.");
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), CurveDataText(instrument));
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("1\r\n512\r\n0.000045\r\n"));
}

TEST_F(MainFrameTest, SameMessageNeverStacksWhileItIsShown) {
    int nestedShows = 0;
    bool stillOne = false;
    test::ModalCloser closer([&](QWidget*) {
        // A timer tick that raises the same message again while it is open.
        host().ShowMessage("Data Length <4096");
        ++nestedShows;
        // Exactly one top-level widget is the active modal, and the text is still marked as
        // showing after the second call.
        stillOne = QApplication::topLevelWidgets().count(QApplication::activeModalWidget()) == 1 &&
                   frame->messages().IsShowing("Data Length <4096");
    });
    // ShowMessage blocks in the modal; the callback runs inside it and repeats the same text.
    host().ShowMessage("Data Length <4096");
    // The repeat opened no second box.
    EXPECT_EQ(closer.opened(), 1);
    EXPECT_EQ(nestedShows, 1);
    EXPECT_TRUE(stillOne);
    // Once the box closes the text is no longer marked as showing, so it could be shown again.
    EXPECT_FALSE(frame->messages().IsShowing("Data Length <4096"));
}

TEST_F(MainFrameTest, CycleTimerArmsRearmsAndStops) {
    // Arms the frame's cycle timer; calling it again on a running timer re-arms it with the new
    // interval.
    StartCycleTimer(250);
    EXPECT_TRUE(frame->cycleTimer().isActive());
    EXPECT_EQ(frame->cycleTimer().interval(), 250);
    StartCycleTimer(1000);
    EXPECT_EQ(frame->cycleTimer().interval(), 1000);
    StopCycleTimer();
    EXPECT_FALSE(frame->cycleTimer().isActive());
}

TEST_F(MainFrameTest, AboutShowsTheVersion) {
    QStringList texts;
    test::ModalCloser closer([&](QWidget* dialog) {
        texts << dialog->windowTitle();
        for (QLabel* label : dialog->findChildren<QLabel*>())
            texts << label->text();
    });
    frame->RunCommand(CmdAbout);
    EXPECT_EQ(closer.opened(), 1);
    EXPECT_TRUE(texts.contains("About"));
    // contains on a QStringList needs a whole label, so some label must read exactly "Kelvane
    // 3.00".
    EXPECT_TRUE(texts.contains("Kelvane 3.00"));
}

TEST_F(MainFrameTest, StatusBarShowsLockIndicatorsWhileOn) {
    StatusPanes* status = frame->statusPanes();
    // Three flags in indicator order; an off lock leaves its pane empty, and each call sets all
    // three panes anew.
    status->ShowLocks({true, false, true});
    EXPECT_EQ(status->indicator(0)->text(), QStringLiteral("大写"));
    EXPECT_EQ(status->indicator(1)->text(), QString());
    EXPECT_EQ(status->indicator(2)->text(), QStringLiteral("滚动"));
    // The second call clears pane 0, which was on before, while pane 1 turns on.
    status->ShowLocks({false, true, false});
    EXPECT_EQ(status->indicator(1)->text(), QStringLiteral("数字"));
    EXPECT_EQ(status->indicator(0)->text(), QString());
}

}  // namespace
}  // namespace kelvane
