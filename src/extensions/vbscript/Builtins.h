#pragma once

#include <span>
#include <string_view>

#include "extensions/vbscript/Value.h"

namespace kelvane::vbs {

struct Runtime;

// The built-in function or constant of a lowercase name, or -1.
int FindBuiltin(std::string_view name);

// The built-in functions and constants, by index (FindBuiltin gives it).
// Arguments arrive evaluated; a wrong count is error 450.
Value CallBuiltin(int builtin, std::span<const Value> args, Runtime& rt);

}  // namespace kelvane::vbs
