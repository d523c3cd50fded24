#pragma once

#include <optional>
#include <string_view>

#include "extensions/vbscript/Runtime.h"
#include "extensions/vbscript/ScriptError.h"

namespace kelvane::vbs {

// Compiles `source` and runs its global code to its end with a fresh
// interpreter (no state survives into another run). Returns nothing, or the
// compile or runtime error that ended it (with the source line's position).
std::optional<ScriptError> RunScript(std::string_view source, ScriptServices& services,
                                     Limits limits = {});

}  // namespace kelvane::vbs
