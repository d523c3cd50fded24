#include "platform/ui/MainFrame.h"

#include <QDesktopServices>
#include <QDir>
#include <QMenuBar>
#include <QSocketNotifier>
#include <QSplitter>
#include <QToolBar>
#include <QUrl>
#include <cstring>

#include "platform/ui/DesktopHost.h"
#include "platform/ui/Icons.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/PlotViewWidget.h"
#include "platform/ui/Product.h"
#include "platform/ui/StatusPanes.h"
#include "core/CommandIds.h"
#include "shell/CommandSet.h"
#include "shell/TickSteps.h"
#include "shell/FrameLayout.h"
#include "core/Host.h"
#include "core/InstrumentState.h"

namespace kelvane {

MainFrame::MainFrame() : host_(std::make_unique<DesktopHost>(*this)) {
    setWindowTitle(QStringLiteral("Kelvane"));
    setWindowIcon(ApplicationIcon());
    CreateToolbar();
    status_ = new StatusPanes(this);
    setStatusBar(status_);
    CreateMenus();
    CreateClient();
    resize(1160, 850);

    connect(status_, &StatusPanes::aboutRequested, this, [this] { RunCommand(CmdAbout); });
    connect(status_, &StatusPanes::homePageRequested, this, [this] { RunCommand(CmdHome); });
    connect(status_, &StatusPanes::mailRequested, this,
            [] { QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + kContactMail)); });
    connect(&cycleTimer_, &QTimer::timeout, this, [] { CycleTick(); });
    ListenForRequests();

    instrument.mainWindow = static_cast<std::uintptr_t>(winId());
    const QByteArray directory = QDir::currentPath().toLocal8Bit();
    std::strncpy(instrument.startDirectory, directory.constData(), TextFieldSize - 1);
    SetHost(host_.get());
}

MainFrame::~MainFrame() {
    if (&host() == host_.get()) SetHost(nullptr);
}

void MainFrame::RunCommand(int command) {
    kelvane::RunCommand(command);
}

void MainFrame::PostCommand(int command) {
    QMetaObject::invokeMethod(
        this, [this, command] { RunCommand(command); }, Qt::QueuedConnection);
}

// A user program asks for a redraw (or any command of the table) with a
// signal; other values are ignored.
void MainFrame::ListenForRequests() {
    if (requests_.descriptor() < 0) return;
    auto* notifier = new QSocketNotifier(requests_.descriptor(), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        for (const int command : requests_.Take()) {
            if (kelvane::IsCommand(command)) RunCommand(command);
        }
    });
}

void MainFrame::CreateMenus() {
    for (const MenuPopup& popup : MenuBar()) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(popup.title));
        for (const MenuItem& item : popup.items) {
            if (item.command == 0) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(QString::fromUtf8(item.text));
            action->setData(item.command);
            connect(action, &QAction::triggered, this,
                    [this, id = item.command] { RunCommand(id); });
        }
    }
}

void MainFrame::CreateToolbar() {
    toolbar_ = addToolBar(QStringLiteral("Toolbar"));
    toolbar_->setObjectName(QStringLiteral("toolbar"));
    toolbar_->setIconSize(QSize(16, 16));
    toolbar_->setMovable(true);
    toolbar_->setAllowedAreas(Qt::AllToolBarAreas);
    for (const ToolbarButton& button : ToolbarButtons()) {
        if (button.command == 0) {
            toolbar_->addSeparator();
            continue;
        }
        const QString tooltip = QString::fromUtf8(button.tooltip);
        QAction* action = toolbar_->addAction(ToolbarIcon(button.command), tooltip);
        action->setToolTip(tooltip);
        action->setData(button.command);
        connect(action, &QAction::triggered, this, [this, id = button.command] { RunCommand(id); });
    }
}

void MainFrame::CreateClient() {
    splitter_ = new QSplitter(Qt::Horizontal, this);
    navigation_ = new NavigationBar(splitter_);
    view_ = new PlotViewWidget(splitter_);
    splitter_->addWidget(navigation_);
    splitter_->addWidget(view_);
    splitter_->setCollapsible(0, true);
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({100, 1060});
    setCentralWidget(splitter_);
    connect(navigation_, &NavigationBar::commandRequested, this, &MainFrame::PostCommand);
    connect(view_, &PlotViewWidget::noticeRaised, this,
            [this](const QString& text) { messages_.Show(text); });
}

}  // namespace kelvane
