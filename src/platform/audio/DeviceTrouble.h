#pragma once

#include <portaudio.h>

#include <string>

namespace kelvane {

// The reason for a PortAudio failure on `device`, as a user of this desktop
// reads it: PortAudio's text, then what it means with the sound server in
// use and the usual fix (for a refused rate, the rates the device takes).
// `rate` and `channels` are what was asked for.
std::string DeviceTrouble(PaError error, PaDeviceIndex device, bool input, int rate, int channels);

// The reason when the sound system lists no device of the kind.
std::string NoDeviceTrouble(const std::string& libraryText, bool input);

// The reason when `device` went away while in use.
std::string LostDeviceTrouble(PaDeviceIndex device, bool input);

}  // namespace kelvane
