#pragma once

#include <span>
#include <string>
#include <string_view>

#include "shell/Icon.h"

namespace kelvane {

// The one table of the instrument's displays. RedrawView, the command set,
// the menus, toolbar and navigation bar, and kelvane-cli's --display and
// --help are all built from it: a new display is one row here plus its
// routine (and its name in the DisplayMode enum).

struct Plot;

// A display routine: draws the display of the instrument's state through the
// primitives on the plot's canvas, and leaves its curves in the plot's table.
using DisplayRoutine = void (*)(Plot& plot);

// Which channels a display shows, as channelView selects them.
enum class ChannelSupport {
    OneOrBoth,  // channel 1, channel 2, or both one above the other
    OneOfTwo,   // channel 2 when channelView is 2, else channel 1
    Together,   // channels 1 and 2 in one picture, whatever channelView says
    Channel1,   // channel 1 only
    Channel2,   // channel 2 only
};

// Where a display's entries stand in the menus and the navigation bar: the
// layout places each group, and a group lists its displays in table order.
enum class DisplayGroup {
    Waveforms,
    Orbit,
    SpectrumLines,
    Octaves,
    Waterfall,
    Filters,
    Wavelets,
    Zoom,
    Correlations,
    Analysers,
};

struct DisplayEntry {
    int mode;                    // the displayMode value
    const char* cliName;         // kelvane-cli --display NAME
    const char* menuText;        // its menu item; "&&" shows as "&"
    const char* navigationText;  // its navigation bar item
    Icon navigationIcon;         // its navigation bar icon
    int command;                 // the command that selects it
    DisplayRoutine routine;
    ChannelSupport channels;
    DisplayGroup group;
};

// Every display, in the order its group lists them.
std::span<const DisplayEntry> Displays();

// The display of a mode, of a command or of a CLI name; nullptr for none.
const DisplayEntry* DisplayOfMode(int mode);
const DisplayEntry* DisplayOfCommand(int command);
const DisplayEntry* DisplayNamed(std::string_view cliName);

// How a channel support reads in help texts: "1, 2 or both", "1 or 2", ...
std::string_view ChannelSupportText(ChannelSupport channels);

}  // namespace kelvane
