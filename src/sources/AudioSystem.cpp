/*
 * Holds the program's current sound system and resolves a chosen device name to its index in a
 * device list. Until SetAudio installs another, the current system is one with no devices: it
 * refuses capture and hands out a player that refuses playback, each with a reason for the user.
 */
#include "sources/AudioSystem.h"

namespace kelvane {

namespace {

class NoPlayer : public SoundPlayer {
  public:
    bool Play(const std::string&, bool, const std::string&, std::string& reason,
              LossWake) override {
        reason = "this program has no sound output";
        return false;
    }
    void Stop() override {}
    bool Playing() override { return false; }
    std::string TakeLoss() override { return {}; }
};

// The system of a program without sound.
class NoAudio : public AudioSystem {
  public:
    std::vector<std::string> InputDevices() override { return {}; }
    std::vector<std::string> OutputDevices() override { return {}; }
    std::unique_ptr<CaptureDevice> OpenCapture(const std::string&, std::string& reason) override {
        reason = "this program has no sound input";
        return nullptr;
    }
    SoundPlayer& Player() override { return player_; }

  private:
    NoPlayer player_;
};

NoAudio noAudio;
// SetAudio never stores null here, so audio() can always dereference it.
AudioSystem* currentAudio = &noAudio;

std::string DeviceList(const std::vector<std::string>& devices) {
    std::string list;
    for (const std::string& device : devices)
        list += (list.empty() ? "\"" : ", \"") + device + "\"";
    return list.empty() ? "none" : list;
}

}  // namespace

AudioSystem& audio() {
    return *currentAudio;
}

void SetAudio(AudioSystem* system) {
    // The pointer is stored, not owned, so an installed system must outlive its use; null brings
    // back the system without devices.
    currentAudio = system != nullptr ? system : &noAudio;
}

int FindDevice(const std::string& name, const std::vector<std::string>& devices,
               const char* kind, std::string& reason) {
    if (devices.empty()) {
        reason = std::string("there is no ") + kind + " device";
        return -1;
    }
    if (name.empty()) return 0;
    for (std::size_t i = 0; i < devices.size(); ++i) {
        // Exact equality is checked before partial matching, so "Mic" still picks its own device
        // when "Mic 2" also exists.
        if (devices[i] == name) return static_cast<int>(i);
    }
    std::vector<std::size_t> matches;
    for (std::size_t i = 0; i < devices.size(); ++i) {
        if (devices[i].find(name) != std::string::npos) matches.push_back(i);
    }
    // With "Mic A", "Mic B" and "Line", the name "B" gives 1, while "Mic" matches twice and gives
    // -1 with both listed.
    if (matches.size() == 1) return static_cast<int>(matches[0]);
    std::vector<std::string> named;
    for (std::size_t i : matches)
        named.push_back(devices[i]);
    reason = matches.empty() ? std::string("no ") + kind + " device is named \"" + name +
                                   "\"; the devices are " + DeviceList(devices)
                             : "\"" + name + "\" is part of more than one " + kind +
                                   " device: " + DeviceList(named);
    return -1;
}

}  // namespace kelvane
