/*
 * Moves the Net Parameters dialog's address, refresh period and single/cycle choice between the
 * dialog and the instrument state; any netCycle other than 0 or 1 opens with no radio selected.
 */
#include "network/NetParameters.h"

#include <cstring>

#include "core/DialogText.h"
#include "core/InstrumentState.h"

namespace kelvane {

NetFields OpenNetFields() {
    const int type = instrument.netCycle == 0 ? 0 : instrument.netCycle == 1 ? 1 : -1;
    return {instrument.shareAddress, DialogInt(instrument.netRefreshMs), type};
}

void SetNetFields(const NetFields& fields) {
    // Zeroing the whole field first means the copy, limited to TextFieldSize - 1 characters,
    // always ends in a terminator.
    std::memset(instrument.shareAddress, 0, TextFieldSize);
    std::strncpy(instrument.shareAddress, fields.address.c_str(), TextFieldSize - 1);
    instrument.netRefreshMs = ReadDialogInt(fields.refreshMs);
    instrument.netCycle = fields.type == 1 ? 1 : 0;
}

}  // namespace kelvane
