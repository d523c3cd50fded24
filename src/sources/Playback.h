#pragma once

#include <string>

namespace kelvane {

// "Playing": stops a looping playback; otherwise writes the signal of the
// moment (channel 1 as a mono file, or both channels for playChannels 2, at
// sampleRate) to the playback file and plays it on playDevice once or in a
// loop (playLoop). Only a loop counts as playing. A file that cannot be
// written or played is reported and nothing plays.
void PlayingCommand();

// Ends a looping playback: the sound stops and playingActive goes to 0.
void StopLoopedPlayback();

// After a play whose output device went away: playing stops and a message
// names the device and says what happened. Nothing when no play was lost.
void StopPlaybackAfterLoss();

// The file every playback writes: "temp.wav" in the instrument's own runtime
// folder ($XDG_RUNTIME_DIR/kelvane, else a private folder made under /tmp
// once per run), so no file of the user's is ever overwritten. Empty when no
// such folder can be made.
std::string PlaybackFilePath();

}  // namespace kelvane
