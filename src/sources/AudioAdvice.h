#pragma once

#include <string>
#include <vector>

namespace kelvane {

// What went wrong with a sound device, as far as the user can act on it.
enum class AudioTrouble {
    NoDevice,         // the sound system lists no device of the kind
    Busy,             // another program holds the device
    RateRefused,      // the device does not take the sample rate
    ChannelsRefused,  // the device has fewer channels than asked for
    Lost,             // the device went away while in use
    Other,            // anything else: the library's own words stand alone
};

// Where the trouble happened.
struct AudioPlace {
    std::string server;      // "PipeWire", "PulseAudio", "ALSA" or "JACK"
    std::string device;      // the device's name
    bool input = true;       // recording, else playing
    int rate = 0;            // the sample rate asked for, Hz
    int channels = 0;        // the channels asked for
    int maxChannels = 0;     // the channels the device has
    std::vector<int> rates;  // the usual rates the device takes, Hz
};

// The sound server a device's sound goes through: the host API PortAudio
// reports (`hostApi`, such as "ALSA") and, for ALSA's own "pipewire",
// "pulse" and "default" devices, the server that runs on this desktop.
std::string SoundServerName(const std::string& hostApi, const std::string& device,
                            bool pipeWireRuns, bool pulseAudioRuns);

// The reason after one of the instrument's own messages: the library's text
// (`libraryText`), then what the trouble means on this system and the usual
// fix, in a sentence or two.
std::string AudioAdvice(AudioTrouble trouble, const AudioPlace& place,
                        const std::string& libraryText);

}  // namespace kelvane
