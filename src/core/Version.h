#pragma once

namespace kelvane {

// The product's version, as the About box, --version and the package show it.
inline constexpr const char* kVersion = "3.00";

}  // namespace kelvane
