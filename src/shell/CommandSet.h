#pragma once

#include <vector>

namespace kelvane {

// Runs the command with number `id`, whatever sent it (menu, toolbar,
// navigation bar, CLI, another process). Commands that change the view change
// the instrument state and redraw plotView. Returns false when no command has
// that number.
bool RunCommand(int id);

// True when `id` is a command of the instrument.
bool IsCommand(int id);

// Requests that arrived together, as they are run: the instrument's
// commands in order, redraw requests (CmdRefresh) merged into one at the
// end, numbers that are no command dropped. A flood of redraw requests
// costs one redraw.
std::vector<int> MergedRequests(const std::vector<int>& requests);

}  // namespace kelvane
