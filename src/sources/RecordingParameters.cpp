/*
 * Fills the recording and playing dialogs from the instrument state and writes their choices back.
 * Radio buttons are indices found by RadioOf, and devices are entries of the audio system's
 * current device lists. A chosen device is stored by name in a fixed text field, so a device
 * missing from the list when the dialog opens shows as the default.
 */
#include "sources/RecordingParameters.h"

#include <algorithm>
#include <cstring>

#include "core/DialogText.h"
#include "core/InstrumentState.h"
#include "sources/AudioSystem.h"

namespace kelvane {

namespace {

// Example: RadioOf(2, 1, 2) is 1, and a value matching neither gives -1, with no button selected.
int RadioOf(int value, int first, int second) {
    return value == first ? 0 : value == second ? 1 : -1;
}

// The entry of the device the state names, or the default (entry 0).
int EntryOf(const char* chosen, const std::vector<std::string>& devices) {
    // A stored name no longer in the list, such as an unplugged device, falls back to entry 0.
    const auto found = std::find(devices.begin(), devices.end(), chosen);
    return found != devices.end() ? static_cast<int>(found - devices.begin()) : 0;
}

void StoreDevice(char (&field)[TextFieldSize], const std::vector<std::string>& devices,
                 int entry) {
    // Clearing first and copying at most TextFieldSize - 1 bytes keeps the field terminated;
    // longer names are cut.
    std::memset(field, 0, TextFieldSize);
    // Entry 0 and any entry outside the list store no name.
    if (entry <= 0 || entry >= static_cast<int>(devices.size())) return;  // the default
    std::strncpy(field, devices[entry].c_str(), TextFieldSize - 1);
}

}  // namespace

RecordingFields OpenRecordingFields() {
    RecordingFields fields;
    fields.source = RadioOf(instrument.recordChannels, 1, 2);
    fields.work = RadioOf(instrument.recordSingle, 0, 1);
    fields.sampleRate = DialogInt(instrument.recordSampleRate);
    fields.length = DialogInt(instrument.recordLength);
    fields.devices = audio().InputDevices();
    fields.device = EntryOf(instrument.recordDevice, fields.devices);
    return fields;
}

void SetRecordingFields(const RecordingFields& fields) {
    instrument.recordChannels = fields.source == 1 ? 2 : 1;
    instrument.recordSingle = fields.work == 1 ? 1 : 0;
    instrument.recordSampleRate = std::max(ReadDialogInt(fields.sampleRate), 100);
    instrument.recordLength = RoundDialogLength(ReadDialogInt(fields.length));
    StoreDevice(instrument.recordDevice, fields.devices, fields.device);
}

PlayingFields OpenPlayingFields() {
    PlayingFields fields;
    fields.source = RadioOf(instrument.playChannels, 1, 2);
    fields.work = RadioOf(instrument.playLoop, 0, 1);
    fields.sampleRate = DialogInt(instrument.sampleRate);
    fields.sampleCount = DialogInt(instrument.sampleCount);
    fields.devices = audio().OutputDevices();
    fields.device = EntryOf(instrument.playDevice, fields.devices);
    return fields;
}

// The shown rate and count are not read back; only channels, loop and device change.
void SetPlayingFields(const PlayingFields& fields) {
    instrument.playChannels = fields.source == 1 ? 2 : 1;
    instrument.playLoop = fields.work == 1 ? 1 : 0;
    StoreDevice(instrument.playDevice, fields.devices, fields.device);
}

}  // namespace kelvane
