#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sources/CaptureDevice.h"
#include "sources/SoundPlayer.h"

namespace kelvane {

// The sound inputs and outputs of the machine, as the program's front end
// provides them (PortAudio in the window and the CLI, fakes in tests). Until
// a front end installs one, a system without any device is in place.
class AudioSystem {
  public:
    virtual ~AudioSystem() = default;
    // Device names, the default device first.
    virtual std::vector<std::string> InputDevices() = 0;
    virtual std::vector<std::string> OutputDevices() = 0;
    // Opens input `device` ("" the default, else as FindDevice resolves it);
    // nullptr with the reason when there is none or it cannot be opened.
    virtual std::unique_ptr<CaptureDevice> OpenCapture(const std::string& device,
                                                       std::string& reason) = 0;
    virtual SoundPlayer& Player() = 0;
};

AudioSystem& audio();
void SetAudio(AudioSystem* system);

// The device a chosen name stands for among `devices` (default first): ""
// is the default; a name equal to a device's wins; else a name that is part
// of exactly one device's. Returns its index, or -1 with `reason` naming the
// problem and listing the devices.
int FindDevice(const std::string& name, const std::vector<std::string>& devices,
               const char* kind, std::string& reason);

}  // namespace kelvane
