#pragma once

#include <span>
#include <string>
#include <string_view>

#include "shell/Icon.h"

namespace kelvane {

// The main frame's controls as data: toolbar, menus and navigation bar, each
// entry naming the command it sends; display entries come from the display
// registry. Texts are the instrument's own, spelling included; a "&&" shows as
// a single "&".

// A text as it shows: "&&" becomes "&".
std::string ShownText(std::string_view text);

// A toolbar button and its tooltip; command 0 is a separator.
struct ToolbarButton {
    int command;
    const char* tooltip;
};
std::span<const ToolbarButton> ToolbarButtons();

// A menu item; command 0 is a separator.
struct MenuItem {
    int command;
    const char* text;
};
struct MenuPopup {
    const char* title;
    std::span<const MenuItem> items;
};
std::span<const MenuPopup> MenuBar();

// Menu `menu`'s title with its Alt access key marked ("&Signal", "S&pectrum"):
// the first letter of the title that no earlier title took. The title shows
// as it is.
std::string AccessTitle(std::size_t menu);

// The keyboard shortcut of a command ("Ctrl+O", "F5"), or nullptr.
const char* Shortcut(int command);

struct NavigationItem {
    const char* text;
    Icon icon;
    int command;
};
struct NavigationFolder {
    const char* title;
    std::span<const NavigationItem> items;
};
std::span<const NavigationFolder> NavigationFolders();

// The command a click on item `item` posts while folder `folder` is selected,
// or 0 when there is no such item.
int NavigationCommand(int folder, int item);

}  // namespace kelvane
