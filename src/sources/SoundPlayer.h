#pragma once

#include <functional>
#include <string>

namespace kelvane {

// Plays a WAV file on a sound output, on the player's own thread: once (the
// whole file is heard, its last samples included) or in a loop until stopped.
// A new play replaces whatever is playing.
class SoundPlayer {
  public:
    virtual ~SoundPlayer() = default;
    // Called on the player's thread when a play ends because its device
    // went away.
    using LossWake = std::function<void()>;
    // Starts playing `path` on output `device` ("" the default); false with
    // the reason when the file or the device refuses. `onLoss` (may be
    // empty) is called if the device goes away during the play.
    virtual bool Play(const std::string& path, bool loop, const std::string& device,
                      std::string& reason, LossWake onLoss) = 0;
    virtual void Stop() = 0;
    // True while a sound is being heard.
    virtual bool Playing() = 0;
    // Why the last play ended early, its device having gone away (naming the
    // device, with the usual fix); said once, empty otherwise.
    virtual std::string TakeLoss() = 0;
};

}  // namespace kelvane
