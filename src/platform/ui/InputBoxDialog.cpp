/*
 * Builds the input box: the title label above one answer field, then Set and Cancel buttons from
 * the shared dialog parts. Set only accepts the dialog, so the caller reads the answer field
 * afterwards.
 */
#include "platform/ui/InputBoxDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/Host.h"
#include "platform/ui/DialogParts.h"

namespace kelvane {

InputBoxDialog::InputBoxDialog(const QString& titleText, const QString& initial, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Parameters InputBox"));
    // The title is cut to the same length limit as the answer.
    title = new QLabel(titleText.left(static_cast<int>(kInputBoxLength)));
    answer = new QLineEdit(initial);
    answer->setMaxLength(static_cast<int>(kInputBoxLength));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(answer);
    layout->addLayout(SetCancelButtons(this, [this] { accept(); }));
}

}  // namespace kelvane
