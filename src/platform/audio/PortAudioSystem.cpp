#include "platform/audio/PortAudioSystem.h"

#include "platform/audio/PortAudioCapture.h"
#include "platform/audio/PortAudioPlayer.h"

namespace kelvane {

// The library is started when the system is first asked for something, so a
// program that never records or plays never probes the sound devices.
struct PortAudioSystem::Parts {
    std::unique_ptr<PortAudioLibrary> library;
    std::unique_ptr<PortAudioPlayer> player;

    PortAudioLibrary& Library() {
        if (!library) library = std::make_unique<PortAudioLibrary>();
        return *library;
    }
};

PortAudioSystem::PortAudioSystem() : parts_(std::make_unique<Parts>()) {}

PortAudioSystem::~PortAudioSystem() = default;

namespace {

std::vector<std::string> Names(bool inputs) {
    std::vector<std::string> names;
    for (const PortAudioDevice& device : PortAudioDevices(inputs))
        names.push_back(device.name);
    return names;
}

}  // namespace

std::vector<std::string> PortAudioSystem::InputDevices() {
    return parts_->Library().ok() ? Names(true) : std::vector<std::string>{};
}

std::vector<std::string> PortAudioSystem::OutputDevices() {
    return parts_->Library().ok() ? Names(false) : std::vector<std::string>{};
}

std::unique_ptr<CaptureDevice> PortAudioSystem::OpenCapture(const std::string& device,
                                                            std::string& reason) {
    if (!parts_->Library().ok()) {
        reason = parts_->Library().reason();
        return nullptr;
    }
    const PaDeviceIndex index = ChoosePortAudioDevice(device, true, reason);
    if (index == paNoDevice) return nullptr;
    return std::make_unique<PortAudioCapture>(index);
}

SoundPlayer& PortAudioSystem::Player() {
    if (!parts_->player) {
        parts_->Library();
        parts_->player = std::make_unique<PortAudioPlayer>();
    }
    return *parts_->player;
}

}  // namespace kelvane
