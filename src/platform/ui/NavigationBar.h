#pragma once

#include <QToolBox>

class QListWidget;

namespace kelvane {

// The navigation bar: folders of 32 x 32 icon items. A click on an item asks
// for the command of (selected folder, item).
class NavigationBar : public QToolBox {
    Q_OBJECT
  public:
    explicit NavigationBar(QWidget* parent = nullptr);
    QListWidget* folderList(int folder) const;

  signals:
    void commandRequested(int command);

  private:
    void ItemClicked(int item);
};

}  // namespace kelvane
