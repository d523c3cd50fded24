#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "sources/CaptureDevice.h"
#include "sources/LiveRing.h"

namespace kelvane {

// Recording's engine: keeps a capture device running round a ring of three
// frame-sized blocks and, on a thread of its own, hands completed blocks over
// one frame at a time through a one-frame staging area that the user-interface
// thread takes into the channel buffers. The capture thread wakes that thread
// the moment a frame is staged, so a frame reaches the display without
// waiting for a timer.
//
// Threads: Start, Stop, TakeCapturedFrame and WaitForFrame run on the
// user-interface thread; the capture thread only copies into the staging
// frame and calls the wake-up. The pending mark is
// the hand-over (the capture thread writes the staging frame only while it is
// 0, the UI thread reads it only while it is 1), published with release and
// read with acquire, as is the engine state.
class CaptureEngine {
  public:
    enum State : int { Idle = 0, Running = 1, Stopping = -1 };

    CaptureEngine() = default;
    ~CaptureEngine();
    CaptureEngine(const CaptureEngine&) = delete;
    CaptureEngine& operator=(const CaptureEngine&) = delete;

    // Called on the capture thread each time a frame has been staged, as new
    // input arrives (at most every kLiveWakePeriod) and when the device has
    // gone away.
    using FrameWake = std::function<void()>;

    // Opens input `device` ("" the default) and starts capturing frames of
    // `frameLength` samples per channel; stops a running capture first.
    // `wake` (may be empty) is called as for FrameWake.
    // Returns 1, or -1 after telling the user "Init DirectSound Error.",
    // "Record Buffer Error." or "Start Buffer Error." with the device's reason
    // on a second line; the engine is then not running.
    int StartCapture(int channels, int sampleRate, int frameLength, const std::string& device = "",
                     FrameWake wake = {});

    // Stops a running capture: the device stops, the capture thread ends, and
    // only then is the device released. Returns 1, or -1 when nothing ran.
    int StopCapture();

    // When a frame is pending, copies it into the channels (channel 2 only
    // for stereo; at most as many samples as the spans hold) and clears the
    // mark. Returns 1 while the engine runs, 0 otherwise.
    int TakeCapturedFrame(std::span<std::int16_t> channel1, std::span<std::int16_t> channel2);

    // Waits until a frame is pending or `until` has come; true when one is.
    bool WaitForFrame(std::chrono::steady_clock::time_point until);

    State state() const { return static_cast<State>(state_.load(std::memory_order_acquire)); }
    // Frames taken by TakeCapturedFrame since the capture started.
    int framesTaken() const { return framesTaken_; }
    // Completed blocks passed over since the capture started because the
    // staging frame still held one not taken.
    int framesPassedOver() const { return passedOver_.load(std::memory_order_acquire); }
    // The live views' period: new input wakes the front end at most this often.
    static constexpr std::chrono::milliseconds kLiveWakePeriod{33};
    // The newest input of the capture, whatever the frame length.
    const LiveRing& liveInput() const { return live_; }
    // True once the running capture's device has gone away; LossReason says
    // what happened (until the capture is stopped).
    bool deviceLost() const { return lost_.load(std::memory_order_acquire); }
    std::string LossReason() const;
    // True while the staging frame holds a frame not yet taken.
    bool framePending() const { return pending_.load(std::memory_order_acquire) != 0; }
    // When the capture thread staged the frame last taken (its block had just
    // completed), for measuring how late frames reach the display.
    std::chrono::steady_clock::time_point lastFrameStaged() const { return takenStagedAt_; }

  private:
    int Fail(const char* text, const std::string& reason);
    void CaptureThread();
    void TakeWhatArrived();

    std::atomic<int> state_{Idle};
    std::atomic<int> pending_{0};
    std::atomic<int> passedOver_{0};
    std::atomic<bool> lost_{false};
    std::mutex pendingMutex_;  // with pendingChanged_, for WaitForFrame only
    std::condition_variable pendingChanged_;
    FrameWake wake_;
    int channels_ = 1;
    int frameLength_ = 0;
    int blockBytes_ = 0;
    int ringBytes_ = 0;
    int readOffset_ = 0;  // byte offset of the next block to take; capture thread only
    int liveOffset_ = 0;  // byte offset of the next input for the live ring; capture thread only
    std::chrono::steady_clock::time_point lastLiveWake_;  // capture thread only
    LiveRing live_;
    int framesTaken_ = 0;
    std::chrono::steady_clock::time_point stagedAt_;       // capture thread, before the mark
    std::chrono::steady_clock::time_point takenStagedAt_;  // UI thread
    std::vector<std::uint8_t> staging_;
    CaptureSignals signals_;
    std::unique_ptr<CaptureDevice> device_;
    std::thread thread_;
};

// The process's one engine.
CaptureEngine& captureEngine();

}  // namespace kelvane
