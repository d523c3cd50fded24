/*
 * Shows the sample count and expected fundamental from OpenMeasurementFields as editable text and,
 * on Set, passes both texts together to SetMeasurementFields; the dialog is accepted only when
 * that call returns no refusal.
 */
#include "platform/ui/MeasurementDialog.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

#include "measurement/MeasurementParameters.h"
#include "platform/ui/DialogParts.h"

namespace kelvane {

MeasurementParametersDialog::MeasurementParametersDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Measurement Parameters"));
    const MeasurementFields fields = OpenMeasurementFields();
    length = new QLineEdit(QString::fromStdString(fields.length));
    fundamental = new QLineEdit(QString::fromStdString(fields.fundamental));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Samples measured while live (64..1048576)"), length);
    form->addRow(QStringLiteral("Fundamental near (Hz, 0 anywhere)"), fundamental);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(SetCancelButtons(this, [this] {
        const std::optional<std::string> refused =
            SetMeasurementFields({FieldText(length), FieldText(fundamental)});
        if (refused) {
            // The refusal is shown under the dialog's own title, and returning here skips accept
            // so the user's edits stay in the fields for correction.
            QMessageBox::warning(this, windowTitle(), QString::fromStdString(*refused));
            return;
        }
        accept();
    }));
}

}  // namespace kelvane
