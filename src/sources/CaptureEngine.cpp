#include "sources/CaptureEngine.h"

#include <algorithm>
#include <cstring>

#include "core/Host.h"
#include "core/InstrumentState.h"
#include "core/LittleEndian.h"
#include "sources/AudioSystem.h"

namespace kelvane {

namespace {

constexpr int kBlocks = 3;

std::int16_t SampleAt(const std::vector<std::uint8_t>& frame, std::size_t index) {
    return static_cast<std::int16_t>(LittleEndian16(&frame[2 * index]));
}

// Appends the part of `region` from `skip` bytes on to the live ring; returns
// how many of `skip` it used up.
std::size_t AppendPast(LiveRing& live, std::span<const std::uint8_t> region, std::size_t skip) {
    const std::size_t skipped = std::min(skip, region.size());
    live.Append(region.subspan(skipped));
    return skipped;
}

}  // namespace

CaptureEngine::~CaptureEngine() {
    StopCapture();
}

int CaptureEngine::Fail(const char* text, const std::string& reason) {
    device_.reset();
    staging_.clear();
    host().ShowMessage(reason.empty() ? text : std::string(text) + "\n" + reason);
    return -1;
}

int CaptureEngine::StartCapture(int channels, int sampleRate, int frameLength,
                                const std::string& device, FrameWake wake) {
    if (state() == Running) StopCapture();
    state_.store(Idle, std::memory_order_release);

    std::string reason;
    device_ = audio().OpenCapture(device, reason);
    if (!device_) return Fail("Init DirectSound Error.", reason);

    // A frame must fit the channel buffers, and the ring the byte offsets.
    if (channels != 1 && channels != 2) {
        return Fail("Record Buffer Error.",
                    std::to_string(channels) + " channels: recording takes 1 or 2");
    }
    if (frameLength < 1 || frameLength > ChannelCapacity) {
        return Fail("Record Buffer Error.", "a frame of " + std::to_string(frameLength) +
                                                " samples: recording takes 1 to " +
                                                std::to_string(ChannelCapacity));
    }
    channels_ = channels;
    frameLength_ = frameLength;
    blockBytes_ = frameLength * channels * 2;
    ringBytes_ = kBlocks * blockBytes_;
    readOffset_ = 0;
    framesTaken_ = 0;
    passedOver_.store(0, std::memory_order_release);
    liveOffset_ = 0;
    live_.Reset(channels, sampleRate);
    lost_.store(false, std::memory_order_release);
    wake_ = std::move(wake);
    staging_.assign(static_cast<std::size_t>(blockBytes_), 0);
    pending_.store(0, std::memory_order_release);
    if (!device_->CreateBuffer({channels, sampleRate}, ringBytes_, reason)) {
        return Fail("Record Buffer Error.", reason);
    }
    device_->SetNotifications(blockBytes_, signals_);
    if (!device_->Start(reason)) return Fail("Start Buffer Error.", reason);

    state_.store(Running, std::memory_order_release);
    thread_ = std::thread([this] { CaptureThread(); });
    return 1;
}

int CaptureEngine::StopCapture() {
    if (state() != Running) return -1;
    state_.store(Stopping, std::memory_order_release);
    // Stopping the device signals the thread, which ends on that wake-up
    // however long a frame lasts; only then is the device released.
    device_->Stop();
    thread_.join();
    device_.reset();
    staging_.clear();
    return 1;
}

int CaptureEngine::TakeCapturedFrame(std::span<std::int16_t> channel1,
                                     std::span<std::int16_t> channel2) {
    if (state() != Running) return 0;
    if (pending_.load(std::memory_order_acquire) == 0) return 1;
    const auto length = static_cast<std::size_t>(frameLength_);
    if (channels_ == 1) {
        const std::size_t count = std::min(length, channel1.size());
        for (std::size_t i = 0; i < count; ++i)
            channel1[i] = SampleAt(staging_, i);
    } else {
        const std::size_t count = std::min({length, channel1.size(), channel2.size()});
        for (std::size_t i = 0; i < count; ++i) {
            channel1[i] = SampleAt(staging_, 2 * i);
            channel2[i] = SampleAt(staging_, 2 * i + 1);
        }
    }
    ++framesTaken_;
    takenStagedAt_ = stagedAt_;
    pending_.store(0, std::memory_order_release);
    return 1;
}

bool CaptureEngine::WaitForFrame(std::chrono::steady_clock::time_point until) {
    std::unique_lock lock(pendingMutex_);
    return pendingChanged_.wait_until(lock, until, [this] { return framePending(); });
}

std::string CaptureEngine::LossReason() const {
    return device_ != nullptr && deviceLost() ? device_->LossReason() : std::string();
}

void CaptureEngine::CaptureThread() {
    do {
        const unsigned signalled = signals_.Wait();
        TakeWhatArrived();
        if ((signalled & CaptureSignals::Lost) != 0 && !lost_.exchange(true) && wake_) wake_();
    } while (state_.load(std::memory_order_acquire) != Stopping);
}

void CaptureEngine::TakeWhatArrived() {
    const int frameBytes = 2 * channels_;
    int arrived = device_->ReadPosition() - readOffset_;
    if (arrived < 0) arrived += ringBytes_;
    arrived -= arrived % frameBytes;
    if (arrived <= 0) return;
    const RingRegions regions = device_->Lock(readOffset_, arrived);

    // Everything new goes to the live ring as it arrives.
    int fed = liveOffset_ - readOffset_;
    if (fed < 0) fed += ringBytes_;
    const bool news = fed < arrived;
    if (news) {
        const std::size_t left =
            static_cast<std::size_t>(fed) - AppendPast(live_, regions.first, fed);
        AppendPast(live_, regions.second, left);
        liveOffset_ = (readOffset_ + arrived) % ringBytes_;
    }

    // Only the oldest complete block is kept, and only while the staging frame
    // is free; newer blocks are passed over rather than delaying the device.
    // Blocks start at multiples of their size, so a block never wraps.
    const int blocks = arrived / blockBytes_;
    bool staged = false;
    if (blocks > 0 && pending_.load(std::memory_order_acquire) == 0) {
        std::memcpy(staging_.data(), regions.first.data(), staging_.size());
        stagedAt_ = std::chrono::steady_clock::now();
        {
            const std::lock_guard lock(pendingMutex_);
            pending_.store(1, std::memory_order_release);
        }
        pendingChanged_.notify_all();
        staged = true;
    }
    if (blocks > 0) passedOver_.fetch_add(staged ? blocks - 1 : blocks, std::memory_order_acq_rel);
    device_->Unlock(regions);
    readOffset_ = (readOffset_ + blocks * blockBytes_) % ringBytes_;

    // The front end hears of each frame at once, and of new input at most at
    // the live views' rate.
    const auto now = std::chrono::steady_clock::now();
    const bool liveDue = news && now - lastLiveWake_ >= kLiveWakePeriod;
    if ((staged || liveDue) && wake_) {
        lastLiveWake_ = now;
        wake_();
    }
}

CaptureEngine& captureEngine() {
    static CaptureEngine engine;
    return engine;
}

}  // namespace kelvane
