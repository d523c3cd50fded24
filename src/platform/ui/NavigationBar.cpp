#include "platform/ui/NavigationBar.h"

#include <QListWidget>

#include "platform/ui/Icons.h"
#include "shell/FrameLayout.h"

namespace kelvane {

NavigationBar::NavigationBar(QWidget* parent) : QToolBox(parent) {
    setMinimumWidth(0);
    for (const NavigationFolder& folder : NavigationFolders()) {
        auto* list = new QListWidget;
        list->setViewMode(QListView::IconMode);
        list->setFlow(QListView::TopToBottom);
        list->setWrapping(false);
        list->setMovement(QListView::Static);
        list->setIconSize(QSize(32, 32));
        list->setGridSize(QSize(92, 58));
        list->setFrameShape(QFrame::NoFrame);
        for (const NavigationItem& entry : folder.items) {
            auto* item = new QListWidgetItem(NavigationIcon(entry.icon),
                                             QString::fromStdString(ShownText(entry.text)));
            item->setTextAlignment(Qt::AlignHCenter);
            list->addItem(item);
        }
        connect(list, &QListWidget::itemClicked, this,
                [this, list](QListWidgetItem* item) { ItemClicked(list->row(item)); });
        addItem(list, QString::fromUtf8(folder.title));
    }
    setCurrentIndex(0);
}

QListWidget* NavigationBar::folderList(int folder) const {
    return qobject_cast<QListWidget*>(widget(folder));
}

void NavigationBar::ItemClicked(int item) {
    if (const int command = NavigationCommand(currentIndex(), item)) emit commandRequested(command);
}

}  // namespace kelvane
