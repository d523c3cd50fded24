#include "platform/audio/PortAudioSystem.h"

#include <chrono>

#include "platform/audio/PortAudioCapture.h"
#include "platform/audio/PortAudioPlayer.h"

namespace kelvane {

// The library is started when the system is first asked for something, so a
// program that never records or plays never probes the sound devices.
// PortAudio reads the device list when it starts, so the list is read afresh
// by starting it again: whenever a device choice is offered and before every
// opening, so a device plugged in since, or one that failed, is seen as it
// now is; only while no stream is open, and not again within half a second
// (the input and output lists asked for one after the other, at start-up or
// by a dialog, share one start: probing the cards can take a while).
struct PortAudioSystem::Parts {
    using Clock = std::chrono::steady_clock;
    static constexpr auto kFresh = std::chrono::milliseconds(500);

    std::unique_ptr<PortAudioLibrary> library;
    Clock::time_point started;
    std::unique_ptr<PortAudioPlayer> player;

    // The library, started again with a fresh device list when nothing
    // records or plays; false with the reason when it cannot start.
    bool Ready(std::string& reason) {
        if (library && Clock::now() - started > kFresh && Idle()) library.reset();
        if (!library) {
            library = std::make_unique<PortAudioLibrary>();
            started = Clock::now();
        }
        if (library->ok()) return true;
        reason = library->reason();
        return false;
    }
    bool Idle() {
        if (PortAudioCapture::Open() > 0) return false;
        if (!player) return true;
        if (player->Playing()) return false;
        player->Stop();  // a play that has ended keeps its stream until stopped
        return true;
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
    std::string reason;
    return parts_->Ready(reason) ? Names(true) : std::vector<std::string>{};
}

std::vector<std::string> PortAudioSystem::OutputDevices() {
    std::string reason;
    return parts_->Ready(reason) ? Names(false) : std::vector<std::string>{};
}

std::unique_ptr<CaptureDevice> PortAudioSystem::OpenCapture(const std::string& device,
                                                            std::string& reason) {
    if (!parts_->Ready(reason)) return nullptr;
    const PaDeviceIndex index = ChoosePortAudioDevice(device, true, reason);
    if (index == paNoDevice) return nullptr;
    return std::make_unique<PortAudioCapture>(index);
}

SoundPlayer& PortAudioSystem::Player() {
    if (!parts_->player) {
        parts_->player = std::make_unique<PortAudioPlayer>(
            [parts = parts_.get()](std::string& reason) { return parts->Ready(reason); });
    }
    return *parts_->player;
}

}  // namespace kelvane
