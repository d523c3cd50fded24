#pragma once

#include <QIcon>
#include <QPixmap>

#include "shell/Icon.h"

namespace kelvane {

// The instrument's own icon set, painted in code on a 32-unit grid so every
// size is sharp: navy strokes on transparent ground, red for signals.

// A navigation bar icon (32 x 32).
QIcon NavigationIcon(Icon icon);

// The toolbar icon of a command (16 x 16).
QIcon ToolbarIcon(int command);

// The status bar's logo pictures: 0 the product logo (30 x 14), 1 the mail
// address (18 x 14), 2 the home page (16 x 14).
QPixmap LogoPicture(int which);

// The application's window icon.
QIcon ApplicationIcon();

}  // namespace kelvane
