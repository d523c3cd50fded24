/*
 * Lays out four groups in one row, prefilled from OpenOctaveFields: three radio choices for
 * weighting, window and level mode, and a DB Limit text field. Set writes the three checked ids
 * and the limit text with SetOctaveFields, then closes the dialog.
 */
#include "platform/ui/OctaveDialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "analysis/OctaveParameters.h"
#include "platform/ui/DialogParts.h"

namespace kelvane {

OctaveParameterDialog::OctaveParameterDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Octave Spectrum Parameter"));
    const OctaveFields fields = OpenOctaveFields();
    auto* grid = new QGridLayout;
    grid->addWidget(RadioGroup(QStringLiteral("Weighting"), {"Linear", "A", "B", "C"},
                               fields.weighting, weighting, true),
                    0, 0);
    grid->addWidget(RadioGroup(QStringLiteral("Window"), {"Rect.", "Hann.", "Hamm.", "Flat"},
                               fields.window, window, true),
                    0, 1);
    grid->addWidget(RadioGroup(QStringLiteral("Mode"), {"Linear", "Log"}, fields.mode, mode, true),
                    0, 2);
    // AlignTop keeps the single edit group at its natural height at the top of the row instead of
    // stretching it to match the taller radio groups.
    grid->addWidget(
        EditGroup(QStringLiteral("DB Limit"), QString::fromStdString(fields.dbLimit), dbLimit), 0,
        3, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(SetCancelButtons(this, [this] {
        SetOctaveFields(
            {weighting->checkedId(), window->checkedId(), mode->checkedId(), FieldText(dbLimit)});
        accept();
    }));
}

}  // namespace kelvane
