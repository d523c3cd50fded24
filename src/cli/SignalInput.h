#pragma once

#include <string>

namespace kelvane::cli {

// Loads INPUT as the "Read" command does, or throws CliError naming the
// problem. Returns the file's channel count.
int LoadInput(const std::string& path);

// Starts the signal generator (unless it runs) and runs `ticks` ticks of the
// cycle timer, as the window's timer would; throws when it cannot start.
void RunGeneratorTicks(int ticks);

}  // namespace kelvane::cli
