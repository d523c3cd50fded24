#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "sources/AudioSystem.h"

namespace kelvane::test {

// A capture device the test feeds by hand: Deliver() writes samples into the
// ring as a sound card would, advancing the read position and signalling
// each block completed. Failures can be planted at each step.
class FakeCaptureDevice : public CaptureDevice {
  public:
    explicit FakeCaptureDevice(int& released) : released_(released) {}
    ~FakeCaptureDevice() override { ++released_; }
    bool CreateBuffer(const CaptureFormat& format, int ringBytes, std::string& reason) override;
    void SetNotifications(int blockBytes, CaptureSignals& notifications) override;
    bool Start(std::string& reason) override;
    int ReadPosition() override;
    RingRegions Lock(int offset, int bytes) override;
    void Unlock(const RingRegions&) override { ++unlocks; }
    void Stop() override;

    // Writes `samples` (interleaved 16-bit values) at the write position,
    // signalling each block completed unless `quiet`.
    void Deliver(const std::vector<std::int16_t>& samples, bool quiet = false);
    // Signals a completed block, as the device does.
    void Notify() { notifications_->BlockCompleted(); }
    // The device goes away, as when it is unplugged.
    void Lose() { notifications_->DeviceLost(); }
    std::string LossReason() override { return "the fake device was pulled out."; }

    std::string failBuffer, failStart;  // a reason makes that step fail
    CaptureFormat format;
    int ringBytes = 0, blockBytes = 0, unlocks = 0, stops = 0;
    bool started = false;

  private:
    int& released_;
    std::mutex mutex_;
    std::vector<std::uint8_t> ring_;
    int written_ = 0;
    CaptureSignals* notifications_ = nullptr;
};

// Records what is played.
class FakePlayer : public SoundPlayer {
  public:
    bool Play(const std::string& path, bool loop, const std::string& device, std::string& reason,
              LossWake onLoss) override;
    void Stop() override;
    bool Playing() override { return playing; }
    std::string TakeLoss() override { return std::exchange(loss, ""); }
    // The output goes away during the play, as when it is unplugged.
    void Lose() {
        playing = false;
        loss = "the fake output was pulled out.";
        if (onLoss_) onLoss_();
    }

    struct Played {
        std::string path;
        bool loop;
        std::string device;
    };
    std::vector<Played> plays;
    std::string failPlay, loss;
    int stops = 0;
    bool playing = false;

  private:
    LossWake onLoss_;
};

// An audio system of fakes, installed for its lifetime. OpenCapture hands out
// a fresh FakeCaptureDevice and keeps a pointer to it in `lastDevice` (valid
// until the engine releases it).
class FakeAudio : public AudioSystem {
  public:
    FakeAudio() { SetAudio(this); }
    ~FakeAudio() override { SetAudio(nullptr); }

    std::vector<std::string> InputDevices() override { return inputs; }
    std::vector<std::string> OutputDevices() override { return outputs; }
    std::unique_ptr<CaptureDevice> OpenCapture(const std::string& device,
                                               std::string& reason) override;
    SoundPlayer& Player() override { return player; }

    std::vector<std::string> inputs = {"Built-in Microphone", "USB Audio Line In"};
    std::vector<std::string> outputs = {"Built-in Speakers", "USB Audio Line Out"};
    // A reason makes that step of the next capture fail.
    std::string failOpen, failBuffer, failStart;
    std::string openedDevice;   // the name the last opening resolved to
    FakeCaptureDevice* lastDevice = nullptr;
    int opened = 0, released = 0;  // devices handed out and released
    FakePlayer player;
};

}  // namespace kelvane::test
