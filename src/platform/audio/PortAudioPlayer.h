#pragma once

#include <portaudio.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "sources/SoundPlayer.h"

namespace kelvane {

// Plays a WAV file, loaded whole into memory, on a PortAudio output stream;
// the audio system keeps the library up while the player lives.
// A single play feeds the file and then silence for the stream's output
// latency and a little more before it completes, so the last samples have
// left the device (stopping a stream early can drop what it still buffers).
class PortAudioPlayer : public SoundPlayer {
  public:
    // Readies the library before each play (it may read the device list
    // afresh); false with the reason when there is no library.
    using Prepare = std::function<bool(std::string& reason)>;
    explicit PortAudioPlayer(Prepare prepare) : prepare_(std::move(prepare)) {}
    ~PortAudioPlayer() override;

    bool Play(const std::string& path, bool loop, const std::string& device, std::string& reason,
              LossWake onLoss) override;
    void Stop() override;
    bool Playing() override;
    std::string TakeLoss() override;

  private:
    // What the stream's callback reads: the samples, interleaved, and where
    // it is. Owned by the player, touched by the callback only while the
    // stream runs.
    struct Sound {
        std::vector<std::int16_t> samples;
        int channels = 1;
        bool loop = false;
        std::size_t position = 0;     // next sample to play
        std::size_t tailSamples = 0;  // silence still to feed after the end
        LossWake onLoss;
        std::atomic<bool> completed{false};  // the callback has fed its last
        std::atomic<bool> stopping{false};   // Stop is ending the stream
        std::atomic<bool> finished{false};
        std::atomic<bool> lost{false};  // the stream ended by a device error
    };
    static int Callback(const void* input, void* output, unsigned long frames,
                        const PaStreamCallbackTimeInfo* time, PaStreamCallbackFlags flags,
                        void* sound);
    static void Finished(void* sound);

    Prepare prepare_;
    PaDeviceIndex device_ = paNoDevice;
    PaStream* stream_ = nullptr;
    std::unique_ptr<Sound> sound_;
};

}  // namespace kelvane
