/*
 * Builds two parameter dialogs that load their fields from the spectral parameter store when
 * constructed. They write the fields back only from the Set button's lambda, as one struct, before
 * accepting. Cancel leaves the stored values as they were.
 */
#include "platform/ui/LevelAndBandDialogs.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/ui/DialogParts.h"
#include "spectral/LevelAndBandParameters.h"

namespace kelvane {

SpectrumParametersDialog::SpectrumParametersDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Spectrum Parameters"));
    const SpectrumFields fields = OpenSpectrumFields();
    auto* row = new QHBoxLayout;
    // The mode's buttons get their ids from RadioGroup, and the Set lambda reads back the checked
    // one.
    row->addWidget(RadioGroup(QStringLiteral("Mode"), {"Linear", "Log"}, fields.mode, mode, true));
    // Top alignment keeps the single edit group from stretching to the radio group's height.
    row->addWidget(
        EditGroup(QStringLiteral("DB Limit"), QString::fromStdString(fields.dbLimit), dbLimit), 0,
        Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(SetCancelButtons(this, [this] {
        // The mode goes back as the group's checked id, and the DB Limit as the edit's text, so
        // both values must be written together.
        SetSpectrumFields({mode->checkedId(), FieldText(dbLimit)});
        accept();
    }));
}

ZoomParametersDialog::ZoomParametersDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Zoom Spectrum Parameters"));
    const ZoomFields fields = OpenZoomFields();
    low = new QLineEdit(QString::fromStdString(fields.low));
    high = new QLineEdit(QString::fromStdString(fields.high));
    low->setMaxLength(79);
    high->setMaxLength(79);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Low Frequency"), low);
    form->addRow(QStringLiteral("High Frequency"), high);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(SetCancelButtons(this, [this] {
        // Low and high are stored as typed, so ordering or range checks happen wherever the
        // spectral code reads them.
        SetZoomFields({FieldText(low), FieldText(high)});
        accept();
    }));
}

}  // namespace kelvane
