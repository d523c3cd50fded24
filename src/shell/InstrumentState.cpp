#include "shell/InstrumentState.h"

namespace kelvane {

InstrumentState instrument;

}  // namespace kelvane
