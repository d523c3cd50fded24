/*
 * Builds the generator dialog from the stored fields that OpenGeneratorFields returns. The dialog
 * has a sample group, a column of Work radio buttons, a waveform combo box and three parameter
 * fields for each channel, and a row of Source radio buttons. Set reads every widget back into a
 * GeneratorFields of the same shape, passes it to SetGeneratorFields and accepts. Cancel stores
 * nothing.
 */
#include "platform/ui/GeneratorDialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/ui/DialogParts.h"
#include "sources/Generator.h"
#include "sources/GeneratorParameters.h"

namespace kelvane {

namespace {

// Edit fields are limited to 79 characters, as in EditGroup.
QLineEdit* Field(const std::string& text) {
    auto* edit = new QLineEdit(QString::fromStdString(text));
    edit->setMaxLength(79);
    return edit;
}

}  // namespace

GeneratorParametersDialog::GeneratorParametersDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Generator Parameters"));
    const GeneratorFields fields = OpenGeneratorFields();

    auto* sample = new QGroupBox(QStringLiteral("Sample Parameters"));
    auto* sampleForm = new QFormLayout(sample);
    // The assignment inside the call stores each new field in its member while adding the row, so
    // Set can read the field later.
    sampleForm->addRow(QStringLiteral("Frequency"), sampleRate = Field(fields.sampleRate));
    sampleForm->addRow(QStringLiteral("Length"), length = Field(fields.length));
    sampleForm->addRow(QStringLiteral("Refresh(ms)"), refreshMs = Field(fields.refreshMs));

    auto* grid = new QGridLayout;
    grid->addWidget(sample, 0, 0);
    grid->addWidget(
        RadioGroup(QStringLiteral("Work"), {"cycle", "single"}, fields.work, work, true), 0, 1);
    for (int c = 0; c < 2; ++c) {
        auto* group =
            new QGroupBox(c == 0 ? QStringLiteral("Channel 1") : QStringLiteral("Channel 2"));
        auto* form = new QFormLayout(group);
        type[c] = new QComboBox;
        // Each combo index equals the waveform's position in kWaveformNames, which is the number
        // fields.type holds.
        for (const char* name : kWaveformNames)
            type[c]->addItem(QString::fromUtf8(name));
        type[c]->setCurrentIndex(fields.type[c]);
        form->addRow(QStringLiteral("Type"), type[c]);
        for (int p = 0; p < 3; ++p) {
            // Rows are labelled Par1 to Par3, and par[c][p] keeps channel c's p-th field.
            form->addRow(QStringLiteral("Par%1").arg(p + 1), par[c][p] = Field(fields.par[c][p]));
        }
        grid->addWidget(group, 1, c);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(
        RadioGroup(QStringLiteral("Source"), {"CH1", "CH2", "CH1&&2"}, fields.source, source));
    layout->addLayout(SetCancelButtons(this, [this] { Set(); }));
}

void GeneratorParametersDialog::Set() {
    GeneratorFields fields;
    // checkedId() gives the checked button's id, or -1 when none is checked.
    fields.work = work->checkedId();
    fields.source = source->checkedId();
    fields.sampleRate = FieldText(sampleRate);
    fields.length = FieldText(length);
    fields.refreshMs = FieldText(refreshMs);
    for (int c = 0; c < 2; ++c) {
        fields.type[c] = type[c]->currentIndex();
        for (int p = 0; p < 3; ++p)
            fields.par[c][p] = FieldText(par[c][p]);
    }
    // Stores the fields before accept(), so the stored values are in place when the dialog closes.
    SetGeneratorFields(fields);
    accept();
}

}  // namespace kelvane
