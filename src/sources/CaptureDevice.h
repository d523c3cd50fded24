#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <string>

namespace kelvane {

// What the capture engine asks of a sound input, and nothing more: a looping
// ring of three frame-sized blocks that the device fills, a notification each
// time a block is complete and as new input arrives, one when the device
// stops and one when it goes away, the position up to which the ring holds complete data, and
// access to one or two regions of it.

// The 16-bit PCM format of a capture: samples interleaved channel 1, channel 2.
struct CaptureFormat {
    int channels = 1;
    int sampleRate = 22050;  // Hz
};

// The device's notifications, each an auto-reset event: set from the
// device's own thread, waited for by the engine's capture thread. Lock-free on
// the setting side, so a real-time audio callback may set them.
class CaptureSignals {
  public:
    enum : unsigned { Block = 1u, Stop = 2u, Lost = 4u, Data = 8u };
    void BlockCompleted() { Set(Block); }
    // New input has arrived, a whole block or not.
    void DataArrived() { Set(Data); }
    void Stopped() { Set(Stop); }
    // The device went away (unplugged, or its sound server removed it).
    void DeviceLost() { Set(Lost); }
    // Waits until any is set; clears them all and returns which were set.
    unsigned Wait();

  private:
    void Set(unsigned which);
    std::atomic<unsigned> set_{0};
};

// One or two regions of the ring (the second when the span wraps past its end).
struct RingRegions {
    std::span<const std::uint8_t> first;
    std::span<const std::uint8_t> second;
};

class CaptureDevice {
  public:
    virtual ~CaptureDevice() = default;
    // Creates the ring of `ringBytes` bytes in `format`; false with the
    // library's reason when the device refuses the format.
    virtual bool CreateBuffer(const CaptureFormat& format, int ringBytes, std::string& reason) = 0;
    // Has `notifications` told each time capture completes a block of `blockBytes`
    // and when the device stops.
    virtual void SetNotifications(int blockBytes, CaptureSignals& notifications) = 0;
    // Starts capture looping round the ring; false with the reason.
    virtual bool Start(std::string& reason) = 0;
    // The byte offset in the ring up to which data has arrived and is safe to
    // read (whole frames of samples, not necessarily whole blocks).
    virtual int ReadPosition() = 0;
    // Locks `bytes` bytes from `offset` (wrapping round the ring).
    virtual RingRegions Lock(int offset, int bytes) = 0;
    virtual void Unlock(const RingRegions& regions) = 0;
    // Stops capture; the stopped notification follows. The device is idle
    // once this returns.
    virtual void Stop() = 0;
    // After the lost notification: what happened to the device and the usual
    // fix, naming the device.
    virtual std::string LossReason() = 0;
};

}  // namespace kelvane
