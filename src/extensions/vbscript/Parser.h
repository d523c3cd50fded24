#pragma once

#include <memory>
#include <string_view>

#include "extensions/vbscript/Program.h"

namespace kelvane::vbs {

class ScriptServices;

// Parses a script and binds its names: every variable gets a slot, every
// call its procedure, built-in or object. Throws CompileError with the
// position of the offending token. Named items are looked up in `services`.
std::unique_ptr<Program> Compile(std::string_view source, ScriptServices& services);

// The built-in function or constant of a lowercase name, or -1.
int FindBuiltin(std::string_view name);

}  // namespace kelvane::vbs
