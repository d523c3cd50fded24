/*
 * Builds reusable pieces of the parameter dialogs. Each function creates and returns a group box
 * or layout for the caller to insert. The inner button group or edit is handed back through a
 * reference parameter, so the dialog can read it later. The Set/Cancel row connects its buttons to
 * the dialog it is given.
 */
#include "platform/ui/DialogParts.h"

#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kelvane {

QGroupBox* RadioGroup(const QString& title, std::initializer_list<const char*> names, int selected,
                      QButtonGroup*& buttons, bool vertical) {
    auto* group = new QGroupBox(title);
    QBoxLayout* layout = vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(group))
                                  : static_cast<QBoxLayout*>(new QHBoxLayout(group));
    // Parenting the button group to the group box gives it the box's lifetime.
    buttons = new QButtonGroup(group);
    int id = 0;
    for (const char* name : names) {
        auto* button = new QRadioButton(QString::fromUtf8(name));
        buttons->addButton(button, id);
        layout->addWidget(button);
        // Only the button whose id equals `selected` is checked. An out-of-range value, such as 5
        // with two names, checks none, and checkedId() then returns -1.
        button->setChecked(id == selected);
        ++id;
    }
    return group;
}

QGroupBox* EditGroup(const QString& title, const QString& text, QLineEdit*& edit) {
    auto* group = new QGroupBox(title);
    edit = new QLineEdit(text);
    // Input is limited to 79 characters.
    edit->setMaxLength(79);
    (new QVBoxLayout(group))->addWidget(edit);
    return group;
}

QBoxLayout* SetCancelButtons(QDialog* dialog, std::function<void()> set, const QString& setText) {
    auto* setButton = new QPushButton(setText);
    setButton->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    // The dialog is the connection's context object, so the connection ends with the dialog.
    // Clicking "Set" only runs `set`; if the dialog should close, `set` must accept it.
    QObject::connect(setButton, &QPushButton::clicked, dialog, std::move(set));
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // The row has no parent. The caller's layout takes it over when the row is added.
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(setButton);
    row->addWidget(cancel);
    return row;
}

std::string FieldText(const QLineEdit* edit) {
    return edit->text().toStdString();
}

}  // namespace kelvane
