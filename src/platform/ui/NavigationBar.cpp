/*
 * Builds a tool box with one icon-mode list per folder from NavigationFolders, sizing the grid
 * cell of every list to the widest text so that labels fit. Each item stores its command under
 * Qt::UserRole. A click is turned back into a command through NavigationCommand, using the open
 * folder and the row. ShowCurrent compares the stored commands to set the highlight.
 */
#include "platform/ui/NavigationBar.h"

#include <QListWidget>
#include <QStyle>
#include <algorithm>

#include "platform/ui/Icons.h"
#include "shell/FrameLayout.h"

namespace kelvane {

namespace {

// Room around an item's label in its grid cell.
constexpr int kLabelMargin = 16;

// The widest folder title or item label at `metrics`.
int WidestText(const QFontMetrics& metrics) {
    // Starting from 92 keeps the cell at least that wide even when every text is narrower.
    int widest = 92;  // the grid cell of the original bar
    for (const NavigationFolder& folder : NavigationFolders()) {
        // Titles are padded by two margins and item labels by one, so a 60 px title needs a 92 px
        // cell while a 60 px label needs only 76.
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromUtf8(folder.title)) + 2 * kLabelMargin);
        for (const NavigationItem& entry : folder.items) {
            const QString text = QString::fromStdString(ShownText(entry.text));
            widest = std::max(widest, metrics.horizontalAdvance(text) + kLabelMargin);
        }
    }
    return widest;
}

}  // namespace

NavigationBar::NavigationBar(QWidget* parent) : QToolBox(parent) {
    const int cell = WidestText(fontMetrics());
    for (const NavigationFolder& folder : NavigationFolders()) {
        auto* list = new QListWidget;
        list->setViewMode(QListView::IconMode);
        list->setFlow(QListView::TopToBottom);
        list->setWrapping(false);
        list->setMovement(QListView::Static);
        list->setIconSize(QSize(32, 32));
        // Every folder's list uses the same cell width, computed once above; 58 is the cell
        // height.
        list->setGridSize(QSize(cell, 58));
        list->setFrameShape(QFrame::NoFrame);
        for (const NavigationItem& entry : folder.items) {
            const QString text = QString::fromStdString(ShownText(entry.text));
            auto* item = new QListWidgetItem(NavigationIcon(entry.icon), text);
            item->setTextAlignment(Qt::AlignHCenter);
            item->setToolTip(text);
            item->setData(Qt::UserRole, entry.command);
            list->addItem(item);
        }
        connect(list, &QListWidget::itemClicked, this,
                [this, list](QListWidgetItem* item) { ItemClicked(list->row(item)); });
        const QString title = QString::fromUtf8(folder.title);
        setItemToolTip(addItem(list, title), title);
    }
    // Leaves room for the cell, the frame on both sides and a vertical scroll bar.
    setMinimumWidth(cell + 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    setCurrentIndex(0);
}

void NavigationBar::ShowCurrent(int command) {
    for (int folder = 0; folder < count(); ++folder) {
        QListWidget* list = folderList(folder);
        list->clearSelection();
        list->setCurrentItem(nullptr);
        for (int row = 0; row < list->count(); ++row) {
            // Command 0 matches nothing, so ShowCurrent(0) only clears the highlights; with
            // several matching rows in one list, the last one stays current.
            if (command != 0 && list->item(row)->data(Qt::UserRole).toInt() == command) {
                list->setCurrentRow(row);
            }
        }
    }
}

QListWidget* NavigationBar::folderList(int folder) const {
    // Null when the index is out of range or the page is not a list.
    return qobject_cast<QListWidget*>(widget(folder));
}

void NavigationBar::ItemClicked(int item) {
    // A zero from NavigationCommand means no command, so no signal is emitted.
    if (const int command = NavigationCommand(currentIndex(), item)) emit commandRequested(command);
}

}  // namespace kelvane
