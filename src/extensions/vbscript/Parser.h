#pragma once

#include <memory>
#include <string_view>

#include "extensions/vbscript/Program.h"

namespace kelvane::vbs {

class ScriptServices;

// Parses a script (Parse) and binds its names (Bind): every variable gets a
// slot, every call its procedure, built-in or object. Throws CompileError with the
// position of the offending token. Named items are looked up in `services`.
std::unique_ptr<Program> Compile(std::string_view source, ScriptServices& services);

}  // namespace kelvane::vbs
