#pragma once

#include <portaudio.h>

#include <string>
#include <vector>

namespace kelvane {

// One use of the PortAudio library for the life of the object: PortAudio
// counts its initialisations, so every device and player holds one and the
// library stays up as long as any of them lives. The library's start-up notes
// (JACK and ALSA probing) go nowhere; failures are reported through ok().
class PortAudioLibrary {
  public:
    PortAudioLibrary();
    ~PortAudioLibrary();
    PortAudioLibrary(const PortAudioLibrary&) = delete;
    PortAudioLibrary& operator=(const PortAudioLibrary&) = delete;

    bool ok() const { return error_ == paNoError; }
    std::string reason() const;

  private:
    PaError error_;
};

// What PortAudio says about an error, with the host API's own text when it
// has one.
std::string PortAudioReason(PaError error);

// The devices that can record (inputs) or play (outputs), the default first:
// their PortAudio indices and names.
struct PortAudioDevice {
    PaDeviceIndex index;
    std::string name;
};
std::vector<PortAudioDevice> PortAudioDevices(bool inputs);

// The device chosen by name ("" the default), as FindDevice resolves it; or
// paNoDevice with the reason.
PaDeviceIndex ChoosePortAudioDevice(const std::string& name, bool inputs, std::string& reason);

}  // namespace kelvane
