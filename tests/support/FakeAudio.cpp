/*
 * Fakes for the audio layer. FakeAudio resolves a capture device name and hands out a
 * FakeCaptureDevice carrying its planted failures. The test then writes samples through Deliver,
 * while the engine reads them back through ReadPosition and Lock. FakePlayer only records each
 * play request. A non-empty reason string makes its step fail with that reason.
 */
#include "support/FakeAudio.h"

#include <algorithm>

namespace kelvane::test {

bool FakeCaptureDevice::CreateBuffer(const CaptureFormat& wanted, int bytes, std::string& reason) {
    if (!failBuffer.empty()) {
        reason = failBuffer;
        return false;
    }
    format = wanted;
    ringBytes = bytes;
    // The ring is zero-filled at the requested size, and Deliver wraps its write position at
    // ringBytes.
    ring_.assign(static_cast<std::size_t>(bytes), 0);
    return true;
}

void FakeCaptureDevice::SetNotifications(int bytes, CaptureSignals& notifications) {
    blockBytes = bytes;
    // Deliver, Notify and Lose call through this pointer without checking it, so SetNotifications
    // has to come before them.
    notifications_ = &notifications;
}

bool FakeCaptureDevice::Start(std::string& reason) {
    if (!failStart.empty()) {
        reason = failStart;
        return false;
    }
    started = true;
    return true;
}

int FakeCaptureDevice::ReadPosition() {
    const std::lock_guard lock(mutex_);
    // The write position is read under the same mutex that Deliver holds while advancing it.
    return written_;
}

RingRegions FakeCaptureDevice::Lock(int offset, int bytes) {
    const std::span<const std::uint8_t> ring(ring_);
    const auto start = static_cast<std::size_t>(offset);
    // Splits a read that runs past the end of the ring. With a 100-byte ring, offset 90 and 20
    // bytes, first is min(20, 10) = 10: the first region is bytes 90..99 and the second wraps to
    // bytes 0..9.
    const std::size_t first = std::min(static_cast<std::size_t>(bytes), ring.size() - start);
    return {ring.subspan(start, first), ring.first(static_cast<std::size_t>(bytes) - first)};
}

void FakeCaptureDevice::Stop() {
    ++stops;
    started = false;
    if (notifications_ != nullptr) notifications_->Stopped();
}

void FakeCaptureDevice::Deliver(const std::vector<std::int16_t>& samples, bool quiet) {
    for (std::int16_t sample : samples) {
        bool completed = false;
        {
            const std::lock_guard lock(mutex_);
            // Each sample is stored little-endian through its unsigned bit pattern, so -2 becomes
            // 0xFFFE and is written as FE then FF.
            const auto value = static_cast<std::uint16_t>(sample);
            ring_[static_cast<std::size_t>(written_)] = static_cast<std::uint8_t>(value);
            ring_[static_cast<std::size_t>(written_) + 1] = static_cast<std::uint8_t>(value >> 8);
            written_ = (written_ + 2) % ringBytes;
            // A block completes when the write position lands on a multiple of blockBytes; the
            // signal is sent after the lock is released.
            completed = written_ % blockBytes == 0;
        }
        if (completed && !quiet) notifications_->BlockCompleted();
    }
    // DataArrived is sent once per call, after all the samples have been written.
    if (!quiet) notifications_->DataArrived();
}

bool FakePlayer::Play(const std::string& path, bool loop, const std::string& device,
                      std::string& reason, LossWake onLoss) {
    if (!failPlay.empty()) {
        reason = failPlay;
        return false;
    }
    plays.push_back({path, loop, device});
    playing = true;
    onLoss_ = std::move(onLoss);
    return true;
}

void FakePlayer::Stop() {
    ++stops;
    playing = false;
}

std::unique_ptr<CaptureDevice> FakeAudio::OpenCapture(const std::string& name,
                                                      std::string& reason) {
    if (!failOpen.empty()) {
        reason = failOpen;
        return nullptr;
    }
    const int index = FindDevice(name, inputs, "input", reason);
    if (index < 0) return nullptr;
    openedDevice = inputs[static_cast<std::size_t>(index)];
    // The device increments the shared released count when it is destroyed, so tests can compare
    // opened against released.
    auto device = std::make_unique<FakeCaptureDevice>(released);
    device->failBuffer = failBuffer;
    device->failStart = failStart;
    lastDevice = device.get();
    ++opened;
    return device;
}

}  // namespace kelvane::test
