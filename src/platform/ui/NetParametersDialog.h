#pragma once

#include <QDialog>

class QButtonGroup;
class QLineEdit;

namespace kelvane {

// "Get Net Data Parameter": the share server's address, the refresh period
// of cyclic fetching, and single or cyclic fetching.
class NetParametersDialog : public QDialog {
    Q_OBJECT
  public:
    explicit NetParametersDialog(QWidget* parent = nullptr);
    QLineEdit* address;
    QLineEdit* refreshMs;
    QButtonGroup* type;

  private:
    void Set();
};

}  // namespace kelvane
