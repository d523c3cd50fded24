#pragma once

#include <QDialog>

namespace kelvane {

// "About": the application icon, "Kelvane 3.00", the credit and the contact
// lines, and an OK button.
class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

}  // namespace kelvane
