#pragma once

#include <memory>

#include "extensions/vbscript/Syntax.h"

namespace kelvane::vbs {

class ScriptServices;

// Resolves every name of a parsed script: each declared or implicit
// variable gets its slot, each call its procedure, built-in or object, each
// constant its value. Throws CompileError for a name declared twice in one
// scope and for an assignment to a procedure. Named items are looked up in
// `services`.
std::unique_ptr<Program> Bind(Syntax syntax, ScriptServices& services);

}  // namespace kelvane::vbs
