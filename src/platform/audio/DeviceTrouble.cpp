/*
 * Turns a PortAudio failure on a device into advice text. It gathers where the failure happened:
 * the sound server, device name, direction, channel limit, and the requested rate and channels. It
 * sorts the error into a refused rate, a refused channel count, a busy device or other, and hands
 * all of this with PortAudio's own text to AudioAdvice. The server is judged from the host API and
 * device names, and from whether PULSE_SERVER is set or a PipeWire or PulseAudio socket sits in
 * the runtime directory. For a refused rate, the usual rates are probed so the advice can list
 * those the device takes.
 */
#include "platform/audio/DeviceTrouble.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/audio/PortAudioLibrary.h"
#include "sources/AudioAdvice.h"

namespace kelvane {

namespace {

// The rates offered in the dialogs and used by sound cards.
constexpr int kUsualRates[] = {8000,  11025, 16000, 22050,  32000, 44100,
                               48000, 88200, 96000, 176400, 192000};

// Returns false when XDG_RUNTIME_DIR is unset or empty, so a bare relative name is never checked.
// Otherwise it returns true when the runtime directory plus "/" plus `name` exists.
bool RuntimeFileExists(const char* name) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') return false;
    return ::access((std::string(runtime) + "/" + name).c_str(), F_OK) == 0;
}

std::string ServerOf(PaDeviceIndex device) {
    const PaDeviceInfo* info = Pa_GetDeviceInfo(device);
    // Without device info the host API is unknown, so "ALSA" and an empty device name are passed
    // in their place.
    const PaHostApiInfo* api = info != nullptr ? Pa_GetHostApiInfo(info->hostApi) : nullptr;
    const bool pulse = std::getenv("PULSE_SERVER") != nullptr || RuntimeFileExists("pulse/native");
    return SoundServerName(api != nullptr ? api->name : "ALSA", info != nullptr ? info->name : "",
                           RuntimeFileExists("pipewire-0"), pulse);
}

// With no device info the name reads "?" and maxChannels keeps its default.
AudioPlace PlaceOf(PaDeviceIndex device, bool input) {
    const PaDeviceInfo* info = Pa_GetDeviceInfo(device);
    AudioPlace place;
    place.server = ServerOf(device);
    place.device = info != nullptr ? info->name : "?";
    place.input = input;
    if (info != nullptr)
        place.maxChannels = input ? info->maxInputChannels : info->maxOutputChannels;
    return place;
}

// The usual rates the device takes in 16-bit PCM with `channels` channels.
std::vector<int> RatesTaken(PaDeviceIndex device, bool input, int channels) {
    std::vector<int> rates;
    PaStreamParameters parameters{};
    parameters.device = device;
    parameters.channelCount = channels;
    parameters.sampleFormat = paInt16;
    for (const int rate : kUsualRates) {
        // Pa_IsFormatSupported takes the parameters on the input or output side by direction, the
        // other side null; suggestedLatency stays zero from the value-initialised struct.
        const PaError taken = input ? Pa_IsFormatSupported(&parameters, nullptr, rate)
                                    : Pa_IsFormatSupported(nullptr, &parameters, rate);
        if (taken == paFormatIsSupported) rates.push_back(rate);
    }
    return rates;
}

// An ALSA EBUSY arrives as paUnanticipatedHostError, so the last host error is inspected to count
// it as busy alongside paDeviceUnavailable.
bool HostSaysBusy(PaError error) {
    if (error == paDeviceUnavailable) return true;
    if (error != paUnanticipatedHostError) return false;
    const PaHostErrorInfo* host = Pa_GetLastHostErrorInfo();
    return host != nullptr && host->hostApiType == paALSA && host->errorCode == -EBUSY;
}

}  // namespace

std::string DeviceTrouble(PaError error, PaDeviceIndex device, bool input, int rate, int channels) {
    AudioPlace place = PlaceOf(device, input);
    place.rate = rate;
    place.channels = channels;
    AudioTrouble trouble = AudioTrouble::Other;
    // Only a refused rate costs the extra probing, one format query per usual rate.
    if (error == paInvalidSampleRate) {
        trouble = AudioTrouble::RateRefused;
        place.rates = RatesTaken(device, input, channels);
    } else if (error == paInvalidChannelCount) {
        trouble = AudioTrouble::ChannelsRefused;
    } else if (HostSaysBusy(error)) {
        trouble = AudioTrouble::Busy;
    }
    return AudioAdvice(trouble, place, PortAudioReason(error));
}

// No device index is known here, so the server is judged as for ALSA's "default" device.
std::string NoDeviceTrouble(const std::string& libraryText, bool input) {
    AudioPlace place;
    place.server = SoundServerName(
        "ALSA", "default", RuntimeFileExists("pipewire-0"),
        std::getenv("PULSE_SERVER") != nullptr || RuntimeFileExists("pulse/native"));
    place.input = input;
    return AudioAdvice(AudioTrouble::NoDevice, place, libraryText);
}

std::string LostDeviceTrouble(PaDeviceIndex device, bool input) {
    return AudioAdvice(AudioTrouble::Lost, PlaceOf(device, input), "");
}

}  // namespace kelvane
