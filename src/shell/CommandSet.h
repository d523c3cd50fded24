#pragma once

namespace kelvane {

// Runs the command with number `id`, whatever sent it (menu, toolbar,
// navigation bar, CLI, another process). Commands that change the view change
// the instrument state and redraw plotView. Returns false when no command has
// that number.
bool RunCommand(int id);

// True when `id` is a command of the instrument.
bool IsCommand(int id);

}  // namespace kelvane
