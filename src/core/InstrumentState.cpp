#include "core/InstrumentState.h"

namespace kelvane {

InstrumentState instrument;

}  // namespace kelvane
