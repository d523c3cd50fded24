#include "platform/ui/SaveParametersDialog.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/FileChooser.h"
#include "shell/Host.h"
#include "sources/SaveParameters.h"

namespace kelvane {

namespace {

const char* kWaveFilter = "Data Files (*.wav)|*.wav|";

QLineEdit* Field(QGroupBox*& group, const QString& title, const std::string& text) {
    group = new QGroupBox(title);
    auto* edit = new QLineEdit(QString::fromStdString(text));
    (new QVBoxLayout(group))->addWidget(edit);
    return edit;
}

}  // namespace

SaveParametersDialog::SaveParametersDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Save File Parameters"));
    const SaveFields fields = OpenSaveFields();

    pathEdit = new QLineEdit;
    pathEdit->setReadOnly(true);
    auto* fileButton = new QPushButton(QStringLiteral("File"));
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(pathEdit, 1);
    pathRow->addWidget(fileButton);

    QGroupBox *rateGroup, *lengthGroup, *startGroup, *endGroup;
    rateEdit = Field(rateGroup, QStringLiteral("Sample Frequency:"), fields.sampleRate);
    lengthEdit = Field(lengthGroup, QStringLiteral("Sample Length:"), fields.sampleCount);
    startEdit = Field(startGroup, QStringLiteral("Start Point:"), fields.start);
    endEdit = Field(endGroup, QStringLiteral("End Point:"), fields.end);
    rateEdit->setEnabled(false);
    lengthEdit->setEnabled(false);

    auto* source = new QGroupBox(QStringLiteral("Source"));
    auto* sourceLayout = new QHBoxLayout(source);
    auto* group = new QButtonGroup(this);
    const char* names[] = {"CH1", "CH2", "CH1&&2"};
    for (int i = 0; i < 3; ++i) {
        sourceButtons[i] = new QRadioButton(QString::fromUtf8(names[i]));
        group->addButton(sourceButtons[i], i);
        sourceLayout->addWidget(sourceButtons[i]);
    }
    sourceButtons[fields.source]->setChecked(true);

    auto* save = new QPushButton(QStringLiteral("Save"));
    save->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);

    auto* grid = new QGridLayout;
    grid->addWidget(rateGroup, 0, 0);
    grid->addWidget(lengthGroup, 0, 1);
    grid->addWidget(startGroup, 1, 0);
    grid->addWidget(endGroup, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pathRow);
    layout->addLayout(grid);
    layout->addWidget(source);
    layout->addLayout(buttons);

    connect(fileButton, &QPushButton::clicked, this, &SaveParametersDialog::BrowseFile);
    connect(save, &QPushButton::clicked, this, &SaveParametersDialog::Save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void SaveParametersDialog::ChooseFile(const QString& chosen) {
    path_ = QString::fromStdString(WithWavExtension(chosen.toStdString()));
    pathEdit->setText(path_);
}

void SaveParametersDialog::BrowseFile() {
    const QString chosen =
        QFileDialog::getSaveFileName(this, QStringLiteral("Save"), QString(), QtNameFilter(kWaveFilter));
    if (!chosen.isEmpty()) ChooseFile(chosen);
}

void SaveParametersDialog::Save() {
    int source = SaveCH1;
    for (int i = 0; i < 3; ++i) {
        if (sourceButtons[i]->isChecked()) source = i;
    }
    const SaveStretch stretch =
        ClampSaveStretch(startEdit->text().toStdString(), endEdit->text().toStdString());
    if (!path_.isEmpty() && SaveSignal(path_.toStdString(), source, stretch) != 1) {
        host().ShowMessage("Cannot write the file \"" + path_.toStdString() +
                           "\": nothing was saved.");
        return;
    }
    accept();
}

}  // namespace kelvane
