/*
 * Maps the instrument's octave settings to the dialog's radio selections and text field, and maps
 * them back on "Set".
 */
#include "analysis/OctaveParameters.h"

#include <algorithm>

#include "core/DialogText.h"
#include "core/InstrumentState.h"

namespace kelvane {

namespace {

// A stored value outside 0..count−1 opens with no radio selected. For example, a window value of 7
// gives −1.
int Selection(int value, int count) {
    return value >= 0 && value < count ? value : -1;
}

}  // namespace

OctaveFields OpenOctaveFields() {
    return {Selection(instrument.octaveWeighting, 4), Selection(instrument.octaveWindow, 4),
            Selection(instrument.octaveLogMode, 2), DialogInt(instrument.octaveDbLimit)};
}

void SetOctaveFields(const OctaveFields& fields) {
    // A group with no selection (−1) is stored as 0.
    instrument.octaveWeighting = std::max(fields.weighting, 0);
    instrument.octaveWindow = std::max(fields.window, 0);
    instrument.octaveLogMode = std::max(fields.mode, 0);
    instrument.octaveDbLimit = ReadDialogInt(fields.dbLimit);
}

}  // namespace kelvane
