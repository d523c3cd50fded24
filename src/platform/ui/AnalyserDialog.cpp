/*
 * Builds the analyser parameters dialog from the values OpenAnalyserFields returns: combo boxes,
 * check boxes and line edits, each preset from those fields, plus a file chooser for the
 * calibration file. "Set" gathers every control into one SetAnalyserFields call. A refusal keeps
 * the dialog open with a warning; otherwise the dialog accepts.
 */
#include "platform/ui/AnalyserDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "measurement/AnalyserParameters.h"
#include "measurement/Windows.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/FileChooser.h"

namespace kelvane {

namespace {

// Each text field starts with the stored text as it stands, unparsed.
QLineEdit* Edit(const std::string& text) {
    auto* edit = new QLineEdit(QString::fromStdString(text));
    return edit;
}

}  // namespace

AnalyserParametersDialog::AnalyserParametersDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Analyser Parameters"));
    const AnalyserFields fields = OpenAnalyserFields();

    window = new QComboBox;
    // Window kinds 0 to 4 are listed by their names, so the combo index is the window number and
    // can be passed back unchanged.
    for (int w = 0; w <= 4; ++w)
        window->addItem(
            QString::fromUtf8(WindowName(w).data(), static_cast<int>(WindowName(w).size())));
    window->setCurrentIndex(WindowKind(fields.window));
    fftSize = new QComboBox;
    // Powers of two from 256 to 65536, nine entries, each with its size stored as item data so Set
    // reads the number and not the index.
    for (int size = 256; size <= 65536; size *= 2)
        fftSize->addItem(QString::number(size), size);
    // findData gives -1 for a stored size that isn't listed, such as 1000; max turns that into the
    // first entry, 256.
    fftSize->setCurrentIndex(std::max(0, fftSize->findData(fields.fftSize)));
    averaging = new QComboBox;
    averaging->addItems({QStringLiteral("None (first block)"), QStringLiteral("Exponential"),
                         QStringLiteral("Linear (whole signal)")});
    // A stored averaging mode outside 0 to 2 is clamped to the nearest listed one, so 5 shows as
    // "Linear".
    averaging->setCurrentIndex(std::clamp(fields.averaging, 0, 2));
    averages = Edit(fields.averages);
    peakHold = new QCheckBox(QStringLiteral("Peak hold"));
    peakHold->setChecked(fields.peakHold);
    scale = new QComboBox;
    scale->addItems({QStringLiteral("Level (dBFS)"), QStringLiteral("Density (dBFS/Hz)")});
    // Any scale other than 1 shows as level in dBFS.
    scale->setCurrentIndex(fields.scale == 1 ? 1 : 0);
    logFrequency = new QCheckBox(QStringLiteral("Logarithmic frequency axis"));
    logFrequency->setChecked(fields.logFrequency);
    topDb = Edit(fields.topDb);
    rangeDb = Edit(fields.rangeDb);
    calibrationFile = Edit(fields.calibrationFile);
    calibrationOffset = Edit(fields.calibrationOffset);
    auto* browse = new QPushButton(QStringLiteral("Browse..."));
    // A cancelled chooser returns an empty string, which leaves the typed path as it was.
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString chosen =
            ChooseFileToOpen(this, QStringLiteral("Calibration File"),
                             QStringLiteral("Calibration Files (*.txt *.cal *.frd);;All Files (*)"),
                             calibrationFile->text());
        if (!chosen.isEmpty()) calibrationFile->setText(chosen);
    });
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(calibrationFile, 1);
    fileRow->addWidget(browse);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Window"), window);
    form->addRow(QStringLiteral("FFT size"), fftSize);
    form->addRow(QStringLiteral("Averaging"), averaging);
    form->addRow(QStringLiteral("Averages"), averages);
    form->addRow(QString(), peakHold);
    form->addRow(QStringLiteral("Scale"), scale);
    form->addRow(QString(), logFrequency);
    form->addRow(QStringLiteral("Top (dB)"), topDb);
    form->addRow(QStringLiteral("Range (dB)"), rangeDb);
    form->addRow(QStringLiteral("Calibration file"), fileRow);
    form->addRow(QStringLiteral("Calibration offset (dB)"), calibrationOffset);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(SetCancelButtons(this, [this] {
        // The braces fill AnalyserFields in declaration order, so this list must keep the same
        // order as that struct's members.
        const std::optional<std::string> refused = SetAnalyserFields(
            {window->currentIndex(), fftSize->currentData().toInt(), averaging->currentIndex(),
             FieldText(averages), peakHold->isChecked(), scale->currentIndex(),
             logFrequency->isChecked(), FieldText(topDb), FieldText(rangeDb),
             FieldText(calibrationFile), FieldText(calibrationOffset)});
        // A refused set shows the reason and returns without accept(), so the dialog stays open
        // and the user can correct the value.
        if (refused) {
            QMessageBox::warning(this, windowTitle(), QString::fromStdString(*refused));
            return;
        }
        accept();
    }));
}

}  // namespace kelvane
