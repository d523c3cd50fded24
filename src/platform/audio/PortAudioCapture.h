#pragma once

#include <portaudio.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/audio/PortAudioLibrary.h"
#include "sources/CaptureDevice.h"

namespace kelvane {

// A capture device on a PortAudio input stream. The stream's callback (its
// real-time thread) copies each incoming buffer into the ring, publishes the
// new write position with release ordering and signals every block it
// completes; readers only touch blocks behind that position. A stream that
// ends without being stopped (its device went away) signals the loss.
class PortAudioCapture : public CaptureDevice {
  public:
    explicit PortAudioCapture(PaDeviceIndex device);
    ~PortAudioCapture() override;
    // How many capture devices exist (each may hold an open stream).
    static int Open() { return open_.load(std::memory_order_acquire); }

    bool CreateBuffer(const CaptureFormat& format, int ringBytes, std::string& reason) override;
    void SetNotifications(int blockBytes, CaptureSignals& notifications) override;
    bool Start(std::string& reason) override;
    int ReadPosition() override;
    RingRegions Lock(int offset, int bytes) override;
    void Unlock(const RingRegions&) override {}
    void Stop() override;
    std::string LossReason() override;

  private:
    static int Callback(const void* input, void* output, unsigned long frames,
                        const PaStreamCallbackTimeInfo* time, PaStreamCallbackFlags flags,
                        void* self);
    void Receive(const std::uint8_t* bytes, std::size_t count);
    static void Finished(void* self);

    static std::atomic<int> open_;
    PortAudioLibrary library_;
    PaDeviceIndex device_;
    PaStream* stream_ = nullptr;
    std::vector<std::uint8_t> ring_;
    int frameBytes_ = 2;
    int sampleRate_ = 0;
    int blockBytes_ = 0;
    CaptureSignals* signals_ = nullptr;
    std::atomic<int> written_{0};  // write position in the ring, bytes
    std::atomic<bool> stopping_{false};
};

}  // namespace kelvane
