/*
 * Builds the main window and routes every menu item, toolbar button, navigation click, view click
 * and outside request to the instrument's command dispatcher. It also refreshes the window's
 * checked items, captions and status panes after each command. Commands are stored in one
 * multi-hash from command number to actions, so one command can have a menu item and a toolbar
 * button that are checked together. Construction order matters: actions must exist before
 * shortcuts are assigned, and the client widgets must exist before the saved settings are
 * restored. Closing the window saves the geometry and the Actual Pixels setting for the next
 * start.
 */
#include "platform/ui/MainFrame.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QSocketNotifier>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>
#include <cstring>

#include "core/CommandIds.h"
#include "core/Host.h"
#include "core/InstrumentState.h"
#include "core/PlotCanvas.h"
#include "core/Readout.h"
#include "platform/ui/DesktopHost.h"
#include "platform/ui/DesktopMemory.h"
#include "platform/ui/Icons.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/PlotViewWidget.h"
#include "platform/ui/Product.h"
#include "platform/ui/StatusPanes.h"
#include "shell/CommandSet.h"
#include "shell/FileCommands.h"
#include "shell/FrameLayout.h"
#include "shell/FrameStatus.h"
#include "shell/NetCommands.h"
#include "shell/TickSteps.h"
#include "sources/AudioSystem.h"
#include "sources/CaptureEngine.h"

namespace kelvane {

MainFrame::MainFrame() : host_(std::make_unique<DesktopHost>(*this)) {
    setWindowTitle(QStringLiteral("Kelvane"));
    setWindowIcon(ApplicationIcon());
    CreateToolbar();
    status_ = new StatusPanes(this);
    setStatusBar(status_);
    CreateMenus();
    CreateClient();
    AddShortcuts();
    // A null primary screen (for example with no display attached) falls back to the fixed default
    // size.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        resize(DefaultSize(screen->availableGeometry()));
    } else {
        resize(1160, 850);
    }

    connect(status_, &StatusPanes::aboutRequested, this, [this] { RunCommand(CmdAbout); });
    connect(status_, &StatusPanes::homePageRequested, this, [this] { RunCommand(CmdHome); });
    connect(status_, &StatusPanes::mailRequested, this, [this] { host_->WriteMail(); });
    // The timers are only connected here; other code starts them through cycleTimer() and
    // liveTimer().
    connect(&cycleTimer_, &QTimer::timeout, this, [] { CycleTick(); });
    connect(&liveTimer_, &QTimer::timeout, this, [] { LiveTick(); });
    ListenForRequests();

    // Asking for winId() gives the window a native handle, which the instrument state then keeps.
    instrument.mainWindow = static_cast<std::uintptr_t>(winId());
    const QByteArray directory = QDir::currentPath().toLocal8Bit();
    // At most TextFieldSize - 1 bytes are copied, so a longer directory path is cut short.
    std::strncpy(instrument.startDirectory, directory.constData(), TextFieldSize - 1);
    SetHost(host_.get());
    // This runs last because SetActualPixels needs scroll_, view_ and the actions to exist
    // already.
    RestoreMemory();
}

void MainFrame::RestoreMemory() {
    if (const QByteArray geometry = memory::WindowGeometry(); !geometry.isEmpty())
        restoreGeometry(geometry);
    SetActualPixels(memory::ActualPixels());
    // Each row pairs a remembered device name with the instrument field it fills and the
    // AudioSystem member function that lists the devices present.
    const struct {
        QString remembered;
        char* field;
        std::vector<std::string> (AudioSystem::*devices)();
        const char* kind;
    } choices[] = {
        {memory::InputDevice(), instrument.recordDevice, &AudioSystem::InputDevices, "input"},
        {memory::OutputDevice(), instrument.playDevice, &AudioSystem::OutputDevices, "output"},
    };
    QStringList gone;
    for (const auto& choice : choices) {
        // With no remembered name, the field is left as it was.
        if (choice.remembered.isEmpty()) continue;
        const std::string name = choice.remembered.toStdString();
        const std::vector<std::string> present = (audio().*choice.devices)();
        if (std::find(present.begin(), present.end(), name) == present.end()) {
            // If the remembered input device "USB Mic" is missing, the note reads: the input
            // device "USB Mic" of the last session is not there; the default is used.
            gone << QStringLiteral("the %1 device \"%2\"").arg(choice.kind, choice.remembered);
            continue;
        }
        std::strncpy(choice.field, name.c_str(), TextFieldSize - 1);
    }
    if (!gone.isEmpty()) {
        // If both devices are gone, the two notes are joined with " and ". The message disappears
        // after 15000 ms.
        statusBar()->showMessage(
            gone.join(QStringLiteral(" and ")) +
                QStringLiteral(" of the last session is not there; the default is used."),
            15000);
    }
}

void MainFrame::closeEvent(QCloseEvent* event) {
    memory::SetWindowGeometry(saveGeometry());
    memory::SetActualPixels(actualPixels());
    QMainWindow::closeEvent(event);
}

MainFrame::~MainFrame() {
    FinishNetFetch();               // a fetch under way posts to this window's host
    captureEngine().StopCapture();  // and so does a capture, as each frame arrives
    // The global host is cleared only if it still points to this frame's host, so a host installed
    // by something else is left in place.
    if (&host() == host_.get()) SetHost(nullptr);
}

QSize MainFrame::DefaultSize(const QRect& available) {
    // Example: an available area of 1280 x 800 gives 1152 x 720 at 90%, which is smaller than 1160
    // x 850 in both directions, so 1152 x 720 is used.
    return QSize(1160, 850).boundedTo(QSize(available.width() * 9 / 10, available.height() * 9 / 10));
}

void MainFrame::RunCommand(int command) {
    // Actual Pixels only changes this frame's widgets, so it is handled here and never reaches the
    // shared dispatcher.
    if (command == CmdActualPixels) {
        SetActualPixels(!actualPixels());
    } else {
        kelvane::RunCommand(command);
    }
    ShowState();
}

void MainFrame::SetActualPixels(bool actual) {
    // Turning off widget resizing, together with a fixed canvas size, makes the scroll area show
    // scroll bars whenever the canvas is larger than the view.
    scroll_->setWidgetResizable(!actual);
    if (actual) {
        view_->setFixedSize(CanvasWidth, CanvasHeight);
    } else {
        // The fixed size is removed so that the scroll area can stretch the view again.
        view_->setMinimumSize(0, 0);
        view_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    for (QAction* action : actionsOf(CmdActualPixels))
        action->setChecked(actual);
}

bool MainFrame::actualPixels() const {
    // The scroll area's resizable flag is the only record of the mode, so the getter reads it back
    // from there.
    return !scroll_->widgetResizable();
}

void MainFrame::ShowState() {
    for (auto it = actions_.cbegin(); it != actions_.cend(); ++it) {
        // Only commands that report CommandToggles are refreshed here. Actual Pixels is made
        // checkable separately in AddAction, and its check mark is set in SetActualPixels.
        if (CommandToggles(it.key())) it.value()->setChecked(CommandChecked(it.key()));
    }
    status_->signalPane()->setText(QString::fromStdString(SignalSummary()));
    // The window caption changes to kCaption once the first drawing has been made.
    const QString caption = instrument.firstDrawDone != 0 ? kCaption : QStringLiteral("Kelvane");
    setWindowTitle(QString::fromStdString(WindowTitle(caption.toStdString())));
    navigation_->ShowCurrent(CurrentDisplayCommand());
}

QList<QAction*> MainFrame::actionsOf(int command) const {
    return actions_.values(command);
}

void MainFrame::AddAction(QAction* action, int command) {
    action->setData(command);
    // Storing the command number in the action's data lets other code find out which command an
    // action sends.
    action->setCheckable(CommandToggles(command) || command == CmdActualPixels);
    actions_.insert(command, action);
    connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
}

// Each shortcut goes to one action of its command (a menu item where there
// is one, else the toolbar button), since a key bound twice fires neither.
void MainFrame::AddShortcuts() {
    // uniqueKeys visits each command once, and it must run after the menus and the toolbar are
    // filled.
    for (const int command : actions_.uniqueKeys()) {
        const char* keys = Shortcut(command);
        if (keys == nullptr) continue;
        QAction* chosen = nullptr;
        for (QAction* action : actionsOf(command)) {
            // A non-toolbar action replaces the current choice, so a menu item wins. If every
            // action is a toolbar button, the first one seen is kept.
            if (chosen == nullptr || !action->associatedObjects().contains(toolbar_)) chosen = action;
        }
        chosen->setShortcut(QKeySequence(QString::fromUtf8(keys)));
        chosen->setShortcutContext(Qt::WindowShortcut);
    }
}

// A redraw request waits for the one already queued: a flood of them (a
// script calling DataChanged in a loop) costs one redraw.
void MainFrame::PostCommand(int command) {
    // exchange returns the previous flag. Example: three quick refresh requests post one call, and
    // the second and third return here.
    if (command == CmdRefresh && refreshPosted_.exchange(true)) return;
    QMetaObject::invokeMethod(
        this,
        [this, command] {
            // The flag is cleared before the redraw runs, so a refresh requested during the redraw
            // is posted again rather than lost.
            if (command == CmdRefresh) refreshPosted_ = false;
            RunCommand(command);
        },
        Qt::QueuedConnection);
}

// A user program asks for a redraw (or any command of the table) with a
// signal; other values are ignored.
void MainFrame::ListenForRequests() {
    // A negative descriptor means there is no request channel, so no notifier is created.
    if (requests_.descriptor() < 0) return;
    auto* notifier = new QSocketNotifier(requests_.descriptor(), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        // The taken requests are passed through MergedRequests and run one after another.
        for (const int command : MergedRequests(requests_.Take()))
            RunCommand(command);
    });
}

void MainFrame::CreateMenus() {
    const auto popups = MenuBar();
    for (std::size_t m = 0; m < popups.size(); ++m) {
        QMenu* menu = menuBar()->addMenu(QString::fromStdString(AccessTitle(m)));
        for (const MenuItem& item : popups[m].items) {
            // Command 0 in the menu table stands for a separator.
            if (item.command == 0) {
                menu->addSeparator();
                continue;
            }
            AddAction(menu->addAction(QString::fromUtf8(item.text)), item.command);
        }
        // The first popup of the table gets the recent-files submenu.
        if (m == 0) AddRecentFilesMenu(menu);
    }
}

// Before "Exit", the last item of the Signal menu.
void MainFrame::AddRecentFilesMenu(QMenu* signalMenu) {
    auto* recent = new QMenu(QStringLiteral("Recent Files"), signalMenu);
    recent->setObjectName(QStringLiteral("recentFiles"));
    // This assumes the last action of the menu at this point is Exit, so it must be called after
    // the menu's items have been added.
    QAction* exit = signalMenu->actions().constLast();
    signalMenu->insertMenu(exit, recent);
    signalMenu->insertSeparator(exit);
    connect(recent, &QMenu::aboutToShow, this, [this, recent] {
        // The list is rebuilt every time the menu opens, so it always shows the stored list as it
        // is at that moment.
        recent->clear();
        const QStringList files = memory::RecentFiles();
        for (int i = 0; i < files.size(); ++i) {
            const QString& path = files[i];
            QAction* action = recent->addAction(
                QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
            action->setToolTip(path);
            connect(action, &QAction::triggered, this, [this, path] { OpenRecentFile(path); });
        }
        if (files.isEmpty()) recent->addAction(QStringLiteral("(none)"))->setEnabled(false);
    });
}

void MainFrame::OpenRecentFile(const QString& path) {
    if (!QFileInfo::exists(path)) {
        // A file that has gone is taken off the stored list, so it will not show up again the next
        // time the menu opens.
        memory::RemoveRecentFile(path);
        messages_.Show(
            QStringLiteral("\"%1\" is no longer there; it has been taken off the recent files.")
                .arg(path));
        return;
    }
    ReadFile(path.toStdString());
    ShowState();
}

void MainFrame::CreateToolbar() {
    toolbar_ = addToolBar(QStringLiteral("Toolbar"));
    toolbar_->setObjectName(QStringLiteral("toolbar"));
    toolbar_->setIconSize(QSize(16, 16));
    toolbar_->setMovable(true);
    toolbar_->setAllowedAreas(Qt::AllToolBarAreas);
    for (const ToolbarButton& button : ToolbarButtons()) {
        // The toolbar table uses command 0 for a separator, as the menu table does.
        if (button.command == 0) {
            toolbar_->addSeparator();
            continue;
        }
        const QString tooltip = QString::fromUtf8(button.tooltip);
        QAction* action = toolbar_->addAction(ToolbarIcon(button.command), tooltip);
        action->setToolTip(tooltip);
        AddAction(action, button.command);
    }
}

void MainFrame::CreateClient() {
    splitter_ = new QSplitter(Qt::Horizontal, this);
    navigation_ = new NavigationBar(splitter_);
    scroll_ = new QScrollArea(splitter_);
    scroll_->setObjectName(QStringLiteral("viewScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setWidgetResizable(true);
    view_ = new PlotViewWidget;
    scroll_->setWidget(view_);
    splitter_->addWidget(navigation_);
    splitter_->addWidget(scroll_);
    splitter_->setCollapsible(0, true);
    splitter_->setStretchFactor(1, 1);
    // The navigation bar starts at its minimum width, and the scroll area gets the rest of 1160.
    // Only the scroll area grows, because of stretch factor 1.
    splitter_->setSizes({navigation_->minimumWidth(), 1160 - navigation_->minimumWidth()});
    setCentralWidget(splitter_);
    // Navigation requests are queued through PostCommand, so they run after the click's own event
    // handling has finished.
    connect(navigation_, &NavigationBar::commandRequested, this, &MainFrame::PostCommand);
    connect(view_, &PlotViewWidget::noticeRaised, this,
            [this](const QString& text) { messages_.Show(text); });
    connect(view_, &PlotViewWidget::presented, this, [this] {
        ShowState();
        ShowReadout();  // the display may have changed under a still cursor
    });
    connect(view_, &PlotViewWidget::commandClicked, this,
            [this](int command) { RunCommand(command); });
    connect(view_, &PlotViewWidget::cursorMoved, this, [this](std::optional<QPoint> point) {
        // The point becomes empty when the mouse leaves the canvas, and then the readout is
        // blanked.
        cursor_ = point;
        ShowReadout();
    });
}

void MainFrame::ShowReadout() {
    std::optional<std::string> values;
    if (cursor_) values = ReadoutAt(view_->OffscreenCanvas(), cursor_->x(), cursor_->y());
    // The readout pane shows empty text when there is no cursor or ReadoutAt returns no values.
    status_->readoutPane()->setText(QString::fromStdString(values.value_or("")));
}

}  // namespace kelvane
