#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace kelvane {

// "Parameters InputBox": a title line and one answer of at most 79
// characters; "Set" takes the answer, "Cancel" leaves none.
class InputBoxDialog : public QDialog {
    Q_OBJECT
  public:
    InputBoxDialog(const QString& title, const QString& initial, QWidget* parent = nullptr);
    QLabel* title;
    QLineEdit* answer;
};

}  // namespace kelvane
