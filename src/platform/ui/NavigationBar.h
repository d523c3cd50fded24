#pragma once

#include <QToolBox>

class QListWidget;

namespace kelvane {

// The navigation bar: folders of 32 x 32 icon items, wide enough for the
// longest folder title and item label, each with its full text as a tooltip.
// A click on an item asks for the command of (selected folder, item); the
// item of the display shown is highlighted.
class NavigationBar : public QToolBox {
    Q_OBJECT
  public:
    explicit NavigationBar(QWidget* parent = nullptr);
    QListWidget* folderList(int folder) const;
    // Highlights the items of `command` (the current display's) and no other.
    void ShowCurrent(int command);

  signals:
    void commandRequested(int command);

  private:
    void ItemClicked(int item);
};

}  // namespace kelvane
