#pragma once

#include <QString>
#include <functional>
#include <initializer_list>
#include <string>

class QBoxLayout;
class QButtonGroup;
class QDialog;
class QGroupBox;
class QLineEdit;
class QWidget;

namespace kelvane {

// Building blocks shared by the parameter dialogs.

// A group box titled `title` around a row (or column) of radio buttons, the
// button ids 0, 1, ... in order; `selected` -1 checks none.
QGroupBox* RadioGroup(const QString& title, std::initializer_list<const char*> names, int selected,
                      QButtonGroup*& buttons, bool vertical = false);

// A group box titled `title` around one edit field holding `text`.
QGroupBox* EditGroup(const QString& title, const QString& text, QLineEdit*& edit);

// The "Set" (default) and "Cancel" buttons: "Set" runs `set`, "Cancel",
// Escape and the close box reject the dialog without storing.
QBoxLayout* SetCancelButtons(QDialog* dialog, std::function<void()> set,
                             const QString& setText = QStringLiteral("Set"));

// Text of an edit field as UTF-8 for the dialog rules.
std::string FieldText(const QLineEdit* edit);

}  // namespace kelvane
