/*
 * Ties one PortAudio initialisation to the life of a PortAudioLibrary object, and adds helpers to
 * list and pick devices. Initialisation runs with standard error sent to /dev/null, so back-end
 * probing prints nothing. The device list puts the system's default device first. The chooser
 * resolves a name against that list with FindDevice, and turns an empty list into no-device
 * advice.
 */
#include "platform/audio/PortAudioLibrary.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/audio/DeviceTrouble.h"
#include "sources/AudioSystem.h"

namespace kelvane {

namespace {

// Runs `step` with standard error pointed at /dev/null: the audio back ends
// print their probing (a missing JACK server, ALSA cards) there.
template <typename Step>
auto Quietly(Step step) {
    // Flushed first so text already buffered still reaches the real stream before it is
    // redirected.
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Redirects only when both descriptors exist, so stderr can always be restored; otherwise the
    // step runs with stderr unchanged.
    if (saved >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
    auto result = step();
    if (saved >= 0) {
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
    }
    return result;
}

}  // namespace

PortAudioLibrary::PortAudioLibrary() : error_(Quietly([] { return Pa_Initialize(); })) {}

PortAudioLibrary::~PortAudioLibrary() {
    // Only a successful Pa_Initialize is matched with Pa_Terminate, keeping PortAudio's
    // initialisation count balanced.
    if (ok()) Pa_Terminate();
}

std::string PortAudioLibrary::reason() const {
    return PortAudioReason(error_);
}

std::string PortAudioReason(PaError error) {
    std::string reason = Pa_GetErrorText(error);
    if (error == paUnanticipatedHostError) {
        const PaHostErrorInfo* host = Pa_GetLastHostErrorInfo();
        // Host text is appended only when present and non-empty, after a colon.
        if (host != nullptr && host->errorText != nullptr && *host->errorText) {
            reason += ": ";
            reason += host->errorText;
        }
    }
    return reason;
}

std::vector<PortAudioDevice> PortAudioDevices(bool inputs) {
    std::vector<PortAudioDevice> devices;
    const PaDeviceIndex preferred = inputs ? Pa_GetDefaultInputDevice() : Pa_GetDefaultOutputDevice();
    const PaDeviceIndex count = Pa_GetDeviceCount();
    for (PaDeviceIndex i = 0; i < count; ++i) {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
        if (info == nullptr) continue;
        // Devices with no channels in the asked direction are left out.
        if ((inputs ? info->maxInputChannels : info->maxOutputChannels) <= 0) continue;
        const PortAudioDevice device{i, info->name};
        if (i == preferred) {
            // The default goes to the front, so it is index 0 whenever it qualifies.
            devices.insert(devices.begin(), device);
        } else {
            devices.push_back(device);
        }
    }
    return devices;
}

PaDeviceIndex ChoosePortAudioDevice(const std::string& name, bool inputs, std::string& reason) {
    const std::vector<PortAudioDevice> devices = PortAudioDevices(inputs);
    std::vector<std::string> names;
    for (const PortAudioDevice& device : devices)
        names.push_back(device.name);
    const int chosen = FindDevice(name, names, inputs ? "input" : "output", reason);
    // With no devices at all, FindDevice's reason is wrapped as the no-device advice.
    if (devices.empty()) reason = NoDeviceTrouble(reason, inputs);
    return chosen < 0 ? paNoDevice : devices[static_cast<std::size_t>(chosen)].index;
}

}  // namespace kelvane
