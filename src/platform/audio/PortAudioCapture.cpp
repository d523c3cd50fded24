/*
 * Records from one PortAudio input device into a byte ring the caller sizes. CreateBuffer comes
 * first: it sizes the ring, fixes the frame size and opens the stream. SetNotifications must
 * precede Start, since Receive calls signals_ on every buffer. Receive runs on the stream's thread
 * and publishes written_; readers poll ReadPosition and read through Lock, which returns two spans
 * because a range may wrap past the ring's end. Finished tells a device loss from a stop through
 * stopping_, and open_ counts live captures so the audio system does not restart the library under
 * them.
 */
#include "platform/audio/PortAudioCapture.h"

#include <algorithm>
#include <cstring>

#include "platform/audio/DeviceTrouble.h"

namespace kelvane {

// Counts captures constructed and not yet destroyed, whether or not their stream is open.
std::atomic<int> PortAudioCapture::open_{0};

PortAudioCapture::PortAudioCapture(PaDeviceIndex device) : device_(device) {
    open_.fetch_add(1, std::memory_order_acq_rel);
}

PortAudioCapture::~PortAudioCapture() {
    // Set before aborting so Finished, run as the stream ends, does not report the abort as a lost
    // device.
    stopping_.store(true, std::memory_order_release);
    if (stream_ != nullptr) {
        Pa_AbortStream(stream_);
        Pa_CloseStream(stream_);
    }
    open_.fetch_sub(1, std::memory_order_acq_rel);
}

bool PortAudioCapture::CreateBuffer(const CaptureFormat& format, int ringBytes,
                                    std::string& reason) {
    if (!library_.ok()) {
        reason = library_.reason();
        return false;
    }
    const PaDeviceInfo* info = Pa_GetDeviceInfo(device_);
    PaStreamParameters input{};
    input.device = device_;
    input.channelCount = format.channels;
    input.sampleFormat = paInt16;
    // 0.05 seconds stands in when the device info is unavailable.
    input.suggestedLatency = info != nullptr ? info->defaultLowInputLatency : 0.05;
    // 16-bit samples take 2 bytes per channel, e.g. 4 bytes per stereo frame.
    frameBytes_ = format.channels * 2;
    ring_.assign(static_cast<std::size_t>(ringBytes), 0);
    // Writing restarts at the ring's beginning for each new buffer.
    written_.store(0, std::memory_order_release);
    sampleRate_ = format.sampleRate;
    PaStream* stream = nullptr;
    PaError error = Pa_OpenStream(&stream, &input, nullptr, format.sampleRate,
                                  paFramesPerBufferUnspecified, paClipOff, Callback, this);
    if (error == paNoError) {
        error = Pa_SetStreamFinishedCallback(stream, Finished);
        // The failed stream is closed and never stored, so stream_ keeps its earlier value.
        if (error != paNoError) Pa_CloseStream(stream);
    }
    if (error != paNoError) {
        reason = DeviceTrouble(error, device_, true, format.sampleRate, format.channels);
        return false;
    }
    stream_ = stream;
    return true;
}

void PortAudioCapture::SetNotifications(int blockBytes, CaptureSignals& notifications) {
    blockBytes_ = blockBytes;
    signals_ = &notifications;
}

bool PortAudioCapture::Start(std::string& reason) {
    const PaError error = Pa_StartStream(stream_);
    if (error == paNoError) return true;
    // The channel count is recovered from frameBytes_: 4 bytes per frame gives 2 channels.
    reason = DeviceTrouble(error, device_, true, sampleRate_, frameBytes_ / 2);
    return false;
}

// The stream's thread has ended: by Stop, or by an error of the device.
void PortAudioCapture::Finished(void* self) {
    auto* capture = static_cast<PortAudioCapture*>(self);
    // signals_ may still be null if the stream ends before SetNotifications.
    if (!capture->stopping_.load(std::memory_order_acquire) && capture->signals_ != nullptr)
        capture->signals_->DeviceLost();
}

std::string PortAudioCapture::LossReason() {
    return LostDeviceTrouble(device_, true);
}

int PortAudioCapture::Callback(const void* input, void*, unsigned long frames,
                               const PaStreamCallbackTimeInfo*, PaStreamCallbackFlags, void* self) {
    auto* capture = static_cast<PortAudioCapture*>(self);
    // Frames times bytes per frame gives the byte count; `input` is null on an input underflow.
    capture->Receive(static_cast<const std::uint8_t*>(input),
                     frames * static_cast<unsigned long>(capture->frameBytes_));
    return paContinue;
}

void PortAudioCapture::Receive(const std::uint8_t* bytes, std::size_t count) {
    const std::size_t ring = ring_.size();
    std::size_t at = static_cast<std::size_t>(written_.load(std::memory_order_relaxed));
    while (count > 0) {
        // Each piece stops at the ring's end so no copy wraps: ring 1000, at 900, count 300 gives
        // pieces of 100 then 200.
        const std::size_t piece = std::min(count, ring - at);
        if (bytes != nullptr) {
            std::memcpy(ring_.data() + at, bytes, piece);
            bytes += piece;
        } else {
            std::memset(ring_.data() + at, 0, piece);  // an input underflow reads silence
        }
        const std::size_t before = at;
        // `at` wraps to 0 when a piece reaches exactly the ring's end.
        at = (at + piece) % ring;
        count -= piece;
        // Published after each piece's bytes are in place, with release ordering, so a reader
        // acquiring the position sees them written.
        written_.store(static_cast<int>(at), std::memory_order_release);
        // One signal per block boundary crossed (the end of the ring is one).
        const auto block = static_cast<std::size_t>(blockBytes_);
        const std::size_t end = before + piece;
        // Counts multiples of block in (before, end]: block 256, before 200, piece 400 gives end
        // 600, so boundaries 256 and 512 fire two signals.
        for (std::size_t boundary = (before / block + 1) * block; boundary <= end; boundary += block)
            signals_->BlockCompleted();
    }
    // Sent once per callback, after all block signals for it.
    signals_->DataArrived();
}

int PortAudioCapture::ReadPosition() {
    return written_.load(std::memory_order_acquire);
}

RingRegions PortAudioCapture::Lock(int offset, int bytes) {
    const std::span<const std::uint8_t> ring(ring_);
    const auto start = static_cast<std::size_t>(offset);
    // `first` runs from offset to the ring's end at most, and the rest comes from the ring's
    // start: ring 1000, offset 900, bytes 300 gives [900,1000) and [0,200).
    const std::size_t first = std::min(static_cast<std::size_t>(bytes), ring.size() - start);
    return {ring.subspan(start, first), ring.first(static_cast<std::size_t>(bytes) - first)};
}

void PortAudioCapture::Stop() {
    stopping_.store(true, std::memory_order_release);
    // Aborting drops what the stream buffers; the stream stays open until destruction.
    if (stream_ != nullptr) Pa_AbortStream(stream_);
    if (signals_ != nullptr) signals_->Stopped();
}

}  // namespace kelvane
