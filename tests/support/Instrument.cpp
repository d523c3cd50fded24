/*
 * Restores the global instrument by assigning a default-constructed state.
 */
#include "support/Instrument.h"

namespace kelvane::test {

void ResetInstrument() {
    static const InstrumentState defaults;
    instrument = defaults;
}

}  // namespace kelvane::test
