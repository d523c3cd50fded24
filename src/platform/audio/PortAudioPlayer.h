#pragma once

#include <portaudio.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/PortAudioLibrary.h"
#include "sources/SoundPlayer.h"

namespace kelvane {

// Plays a WAV file, loaded whole into memory, on a PortAudio output stream.
// A single play feeds the file and then silence for the stream's output
// latency and a little more before it completes, so the last samples have
// left the device (stopping a stream early can drop what it still buffers).
class PortAudioPlayer : public SoundPlayer {
  public:
    PortAudioPlayer() = default;
    ~PortAudioPlayer() override;

    bool Play(const std::string& path, bool loop, const std::string& device,
              std::string& reason) override;
    void Stop() override;
    bool Playing() override;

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
        std::atomic<bool> finished{false};
    };
    static int Callback(const void* input, void* output, unsigned long frames,
                        const PaStreamCallbackTimeInfo* time, PaStreamCallbackFlags flags,
                        void* sound);
    static void Finished(void* sound);

    PortAudioLibrary library_;
    PaStream* stream_ = nullptr;
    std::unique_ptr<Sound> sound_;
};

}  // namespace kelvane
