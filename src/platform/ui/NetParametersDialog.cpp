/*
 * Shows the share address and the refresh period as text fields capped at 79 characters, plus a
 * Single/Cycle choice, all prefilled from OpenNetFields. Set stores the three values through
 * SetNetFields and accepts without any check here.
 */
#include "platform/ui/NetParametersDialog.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "network/NetParameters.h"
#include "platform/ui/DialogParts.h"

namespace kelvane {

NetParametersDialog::NetParametersDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Get Net Data Parameter"));
    const NetFields fields = OpenNetFields();
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Share IP"), address = new QLineEdit(QString::fromStdString(fields.address)));
    form->addRow(QStringLiteral("Refresh(ms)"),
                 refreshMs = new QLineEdit(QString::fromStdString(fields.refreshMs)));
    address->setMaxLength(79);
    refreshMs->setMaxLength(79);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(RadioGroup(QStringLiteral("Type"), {"Single", "Cycle"}, fields.type, type));
    layout->addLayout(SetCancelButtons(this, [this] { Set(); }));
}

void NetParametersDialog::Set() {
    // The two texts go in unparsed and the radio choice goes in as its button id; because nothing
    // returned here can refuse them, the dialog closes on every Set.
    SetNetFields({FieldText(address), FieldText(refreshMs), type->checkedId()});
    accept();
}

}  // namespace kelvane
