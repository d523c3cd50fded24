#pragma once

#include <memory>

#include "sources/AudioSystem.h"

namespace kelvane {

// The machine's sound inputs and outputs through PortAudio (ALSA, and
// PulseAudio or PipeWire behind it).
class PortAudioSystem : public AudioSystem {
  public:
    PortAudioSystem();
    ~PortAudioSystem() override;

    std::vector<std::string> InputDevices() override;
    std::vector<std::string> OutputDevices() override;
    std::unique_ptr<CaptureDevice> OpenCapture(const std::string& device,
                                               std::string& reason) override;
    SoundPlayer& Player() override;

  private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace kelvane
