#pragma once

namespace kelvane {

// The product's version (the project's, set in CMakeLists.txt), as the About
// box, --version and the package show it.
inline constexpr const char* kVersion = KELVANE_VERSION;

}  // namespace kelvane
