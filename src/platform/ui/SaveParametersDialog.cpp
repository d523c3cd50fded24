/*
 * Collects a WAV destination, editable start and end points and a source channel, with the sample
 * rate and length shown but disabled, all prefilled from OpenSaveFields. The path is set only
 * through ChooseFile, which forces a .wav extension. Save clamps the stretch, writes it with
 * SaveSignal and leaves the dialog open when the write fails.
 */
#include "platform/ui/SaveParametersDialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/ui/DialogParts.h"
#include "platform/ui/FileChooser.h"
#include "core/Host.h"
#include "sources/SaveParameters.h"

namespace kelvane {

namespace {

// This bar-separated filter goes through QtNameFilter before it reaches the file chooser.
const char* kWaveFilter = "Data Files (*.wav)|*.wav|";

}  // namespace

SaveParametersDialog::SaveParametersDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Save File Parameters"));
    const SaveFields fields = OpenSaveFields();

    pathEdit = new QLineEdit;
    // Read-only, so that the shown path can only change together with path_ in ChooseFile.
    pathEdit->setReadOnly(true);
    auto* fileButton = new QPushButton(QStringLiteral("File"));
    connect(fileButton, &QPushButton::clicked, this, &SaveParametersDialog::BrowseFile);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(pathEdit, 1);
    pathRow->addWidget(fileButton);

    auto* grid = new QGridLayout;
    auto text = [](const std::string& s) { return QString::fromStdString(s); };
    grid->addWidget(
        EditGroup(QStringLiteral("Sample Frequency:"), text(fields.sampleRate), rateEdit), 0, 0);
    grid->addWidget(
        EditGroup(QStringLiteral("Sample Length:"), text(fields.sampleCount), lengthEdit), 0, 1);
    grid->addWidget(EditGroup(QStringLiteral("Start Point:"), text(fields.start), startEdit), 1, 0);
    grid->addWidget(EditGroup(QStringLiteral("End Point:"), text(fields.end), endEdit), 1, 1);
    rateEdit->setEnabled(false);
    lengthEdit->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pathRow);
    layout->addLayout(grid);
    layout->addWidget(
        RadioGroup(QStringLiteral("Source"), {"CH1", "CH2", "CH1&&2"}, fields.source, source));
    layout->addLayout(SetCancelButtons(
        this, [this] { Save(); }, QStringLiteral("Save")));
}

void SaveParametersDialog::ChooseFile(const QString& chosen) {
    path_ = QString::fromStdString(WithWavExtension(chosen.toStdString()));
    pathEdit->setText(path_);
}

void SaveParametersDialog::BrowseFile() {
    const QString chosen =
        ChooseFileToSave(this, QStringLiteral("Save"), QtNameFilter(kWaveFilter));
    // An empty result leaves the current path as it was.
    if (!chosen.isEmpty()) ChooseFile(chosen);
}

void SaveParametersDialog::Save() {
    const SaveStretch stretch =
        ClampSaveStretch(startEdit->text().toStdString(), endEdit->text().toStdString());
    // With no file chosen, Save closes the dialog without writing anything.
    if (path_.isEmpty()) {
        accept();
        return;
    }
    // A checkedId of -1 (no source button checked) is raised to 0, the first source.
    if (const auto error = SaveSignal(path_.toStdString(), std::max(source->checkedId(), 0), stretch)) {
        host().ShowMessage("Cannot write the file \"" + path_.toStdString() +
                           "\": nothing was saved (" + *error + ").");
        return;
    }
    accept();
}

}  // namespace kelvane
