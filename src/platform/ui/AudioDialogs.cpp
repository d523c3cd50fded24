/*
 * Builds the recording and playing parameter dialogs. Each reads its stored fields once, builds
 * radio groups, text fields and a device list from them, and keeps a copy of the device names. Its
 * Set writes the controls back and accepts. The playing dialog shows the sample frequency and
 * length without letting them be edited or written back.
 */
#include "platform/ui/AudioDialogs.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/ui/DialogParts.h"
#include "sources/RecordingParameters.h"

namespace kelvane {

namespace {

// A group box "Device" around a list of `devices`, entry `selected` chosen;
// a machine without devices shows a disabled "(none)".
QGroupBox* DeviceGroup(const std::vector<std::string>& devices, int selected, QComboBox*& box) {
    auto* group = new QGroupBox(QStringLiteral("Device"));
    auto* layout = new QHBoxLayout(group);
    box = new QComboBox;
    for (const std::string& name : devices)
        box->addItem(QString::fromStdString(name));
    // With no devices the list still needs an entry, and disabling it keeps "(none)" from being
    // chosen as a device.
    if (devices.empty()) {
        box->addItem(QStringLiteral("(none)"));
        box->setEnabled(false);
    }
    // The stored index is applied after the items exist, because an index can only select an item
    // that is already in the list.
    box->setCurrentIndex(selected);
    layout->addWidget(box);
    return group;
}

}  // namespace

RecordingParametersDialog::RecordingParametersDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Recording Parameters"));
    const RecordingFields fields = OpenRecordingFields();
    // The device names are kept so that Set can return the same list with the chosen index; the
    // combo box holds only display strings.
    devices_ = fields.devices;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        RadioGroup(QStringLiteral("Source"), {"mono", "Stero"}, fields.source, source));
    layout->addWidget(EditGroup(QStringLiteral("Sample Frequency:"),
                                QString::fromStdString(fields.sampleRate), sampleRate));
    layout->addWidget(EditGroup(QStringLiteral("Sample Length:"),
                                QString::fromStdString(fields.length), length));
    layout->addWidget(RadioGroup(QStringLiteral("Work"), {"cycle", "single"}, fields.work, work));
    layout->addWidget(DeviceGroup(fields.devices, fields.device, device));
    layout->addLayout(SetCancelButtons(this, [this] { Set(); }));
}

// Reads every control and stores the result in one call. Nothing here rejects a value, so the
// dialog always closes as accepted and the caller redraws.
void RecordingParametersDialog::Set() {
    RecordingFields fields;
    fields.source = source->checkedId();
    fields.work = work->checkedId();
    fields.sampleRate = FieldText(sampleRate);
    fields.length = FieldText(length);
    fields.devices = devices_;
    fields.device = device->currentIndex();
    SetRecordingFields(fields);
    accept();
}

PlayingParametersDialog::PlayingParametersDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Playing Parameters"));
    const PlayingFields fields = OpenPlayingFields();
    devices_ = fields.devices;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        RadioGroup(QStringLiteral("Source"), {"mono", "Stero"}, fields.source, source));
    layout->addWidget(EditGroup(QStringLiteral("Sample Frequency:"),
                                QString::fromStdString(fields.sampleRate), sampleRate));
    layout->addWidget(EditGroup(QStringLiteral("Sample Length:"),
                                QString::fromStdString(fields.sampleCount), sampleCount));
    // Both fields are shown for reference only; Set never reads them back.
    sampleRate->setEnabled(false);
    sampleCount->setEnabled(false);
    // These options are listed in the opposite order from the recording dialog's.
    layout->addWidget(RadioGroup(QStringLiteral("Work"), {"Single", "Cycle"}, fields.work, work));
    layout->addWidget(DeviceGroup(fields.devices, fields.device, device));
    layout->addLayout(SetCancelButtons(this, [this] { Set(); }));
}

// Only the source, the work mode and the device are stored; sampleRate and sampleCount keep
// whatever PlayingFields holds by default.
void PlayingParametersDialog::Set() {
    PlayingFields fields;
    fields.source = source->checkedId();
    fields.work = work->checkedId();
    fields.devices = devices_;
    fields.device = device->currentIndex();
    SetPlayingFields(fields);
    accept();
}

}  // namespace kelvane
