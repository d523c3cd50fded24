#pragma once

#include <string>

namespace kelvane {

// Plays a WAV file on a sound output, on the player's own thread: once (the
// whole file is heard, its last samples included) or in a loop until stopped.
// A new play replaces whatever is playing.
class SoundPlayer {
  public:
    virtual ~SoundPlayer() = default;
    // Starts playing `path` on output `device` ("" the default); false with
    // the reason when the file or the device refuses.
    virtual bool Play(const std::string& path, bool loop, const std::string& device,
                      std::string& reason) = 0;
    virtual void Stop() = 0;
    // True while a sound is being heard.
    virtual bool Playing() = 0;
};

}  // namespace kelvane
