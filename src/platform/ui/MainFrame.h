#pragma once

#include <QMainWindow>
#include <QMultiHash>
#include <QTimer>
#include <atomic>
#include <memory>
#include <optional>

#include "platform/process/CommandSignals.h"
#include "platform/ui/MessageBoxes.h"

class QAction;
class QMenu;
class QScrollArea;
class QSplitter;
class QToolBar;

namespace kelvane {

class DesktopHost;
class NavigationBar;
class PlotViewWidget;
class StatusPanes;

// The instrument's main window: menus, toolbar, status bar, and a splitter
// with the navigation bar on the left and the plot view on the right. Every
// control sends its command number to one dispatcher; the frame also owns the
// cycle timer.
class MainFrame : public QMainWindow {
    Q_OBJECT
  public:
    MainFrame();
    ~MainFrame() override;

    PlotViewWidget* view() const { return view_; }
    NavigationBar* navigationBar() const { return navigation_; }
    StatusPanes* statusPanes() const { return status_; }
    QToolBar* toolbar() const { return toolbar_; }
    QTimer& cycleTimer() { return cycleTimer_; }
    QTimer& liveTimer() { return liveTimer_; }
    MessageBoxes& messages() { return messages_; }

    // Runs a command now; PostCommand runs it once control returns to the
    // event loop, as a posted command message does.
    void RunCommand(int command);
    void PostCommand(int command);

    // Actual Pixels: the picture unscaled, with scroll bars; else scaled to
    // the view.
    void SetActualPixels(bool actual);
    bool actualPixels() const;
    // Shows the state beside the picture: checked activity buttons and menu
    // items, the signal pane, the navigation bar's current display.
    void ShowState();
    // The actions that send `command` (menu items and toolbar buttons).
    QList<QAction*> actionsOf(int command) const;

    // The window's first size: 1160 x 850, or 90% of the available screen
    // when that is smaller.
    static QSize DefaultSize(const QRect& available);

  protected:
    // Remembers the window's place, size and Actual Pixels for the next start.
    void closeEvent(QCloseEvent* event) override;

  private:
    void CreateMenus();
    // "Recent Files" in the Signal menu, filled each time it opens.
    void AddRecentFilesMenu(QMenu* signalMenu);
    void OpenRecentFile(const QString& path);
    // The window's place and size and the sound devices of the last session;
    // a device that is gone gives way to the default, with a note.
    void RestoreMemory();
    void CreateToolbar();
    void CreateClient();
    void AddAction(QAction* action, int command);
    void AddShortcuts();
    void ListenForRequests();
    // The values under the cursor in the status bar, from the picture shown.
    void ShowReadout();

    PlotViewWidget* view_ = nullptr;
    std::optional<QPoint> cursor_;  // the canvas point under the mouse
    NavigationBar* navigation_ = nullptr;
    StatusPanes* status_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QMultiHash<int, QAction*> actions_;
    std::atomic<bool> refreshPosted_{false};  // a posted redraw waits to run
    QTimer cycleTimer_;
    QTimer liveTimer_;         // the live views' redraws while the generator runs
    CommandSignals requests_;  // commands posted by other processes
    MessageBoxes messages_{this};
    std::unique_ptr<DesktopHost> host_;
};

}  // namespace kelvane
