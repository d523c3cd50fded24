#include "cli/CliHost.h"

#include <cstdio>

namespace kelvane::cli {

void CliHost::ShowMessage(const std::string& text) {
    std::fprintf(stderr, "kelvane-cli: %s\n", text.c_str());
}

}  // namespace kelvane::cli
