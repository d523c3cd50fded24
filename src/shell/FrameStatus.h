#pragma once

#include <string>

namespace kelvane {

// What the frame shows of the instrument's state beside the picture.

// True for the commands that start and stop an activity (Recording, Signal
// Generator, Playing, Net Share, Get Net Data): their buttons and menu
// items can show as held down.
bool CommandToggles(int command);
// True while the activity of such a command runs (Playing: a looped
// playback; Get Net Data: cyclic fetching).
bool CommandChecked(int command);

// The command of the display shown, or 0.
int CurrentDisplayCommand();

// The signal in a few words: "tone.wav | 44100 Hz | 4096 samples | 2
// channels" (the source is "Signal" before any has been loaded).
std::string SignalSummary();

// The window's title: "tone.wav - Kelvane" while a file read is the signal
// source; else `caption`, the design's own.
std::string WindowTitle(const std::string& caption);

}  // namespace kelvane
