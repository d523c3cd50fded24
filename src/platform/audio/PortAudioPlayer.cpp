/*
 * Plays one WAV file at a time through a PortAudio output stream. Play stops any earlier sound and
 * asks prepare_ to ready the library. It then loads the file as interleaved samples, picks the
 * output device, and opens and starts a stream whose callback reads a heap Sound the player owns.
 * The callback copies samples, wrapping when looping; a single play then feeds tailSamples of
 * silence before completing. Finished tells completion, Stop and device loss apart through the
 * Sound's atomic flags. A loss waits in `lost` until TakeLoss takes it, and may wake the caller
 * through onLoss.
 */
#include "platform/audio/PortAudioPlayer.h"

#include <algorithm>
#include <cstring>

#include "core/InstrumentState.h"
#include "platform/audio/DeviceTrouble.h"
#include "platform/audio/PortAudioLibrary.h"
#include "sources/WaveFile.h"

namespace kelvane {

namespace {

// Silence fed after the end of a single play on top of the output latency.
constexpr double kTailSeconds = 0.2;

// The file's samples interleaved as they were written (at most as many frames
// as a channel buffer holds: the instrument plays what it holds); false with
// the reason.
bool LoadSound(const std::string& path, std::vector<std::int16_t>& samples, int& channels,
               int& rate, std::string& reason) {
    // ReadWaveFile fills one buffer per channel, each holding at most ChannelCapacity frames.
    std::vector<std::int16_t> first(ChannelCapacity), second(ChannelCapacity);
    WaveHeader header;
    // Any result other than 1 is treated as failure.
    if (ReadWaveFile(path, ChannelCapacity, first, second, header, reason) != 1) return false;
    // Any channel count other than 2 plays as mono from the first buffer.
    channels = header.channels == 2 ? 2 : 1;
    rate = header.sampleRate;
    const auto frames = static_cast<std::size_t>(header.frameCount);
    samples.resize(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        // Frame i goes to sample i for mono, or to 2i and 2i+1 for stereo.
        samples[i * channels] = first[i];
        if (channels == 2) samples[i * 2 + 1] = second[i];
    }
    return true;
}

}  // namespace

PortAudioPlayer::~PortAudioPlayer() {
    Stop();
}

void PortAudioPlayer::Stop() {
    if (stream_ != nullptr) {
        // Set before aborting so Finished does not count the abort as a lost device.
        sound_->stopping.store(true, std::memory_order_release);
        Pa_AbortStream(stream_);
        Pa_CloseStream(stream_);
        stream_ = nullptr;
    }
    // Freed only after the stream is closed, since the callback holds a raw pointer to it.
    sound_.reset();
}

bool PortAudioPlayer::Playing() {
    // A single play counts as playing until its stream finishes, including the silent tail.
    return stream_ != nullptr && !sound_->finished.load(std::memory_order_acquire);
}

std::string PortAudioPlayer::TakeLoss() {
    // exchange clears the flag, so each loss is reported once.
    if (sound_ == nullptr || !sound_->lost.exchange(false)) return {};
    return LostDeviceTrouble(device_, false);
}

bool PortAudioPlayer::Play(const std::string& path, bool loop, const std::string& device,
                           std::string& reason, LossWake onLoss) {
    // Any earlier play ends first, which also lets prepare_ find no stream of this player open.
    Stop();
    if (!prepare_(reason)) return false;
    auto sound = std::make_unique<Sound>();
    int rate = 0;
    if (!LoadSound(path, sound->samples, sound->channels, rate, reason)) {
        // The quoted path is put in front of the loader's reason.
        reason = "\"" + path + "\": " + reason;
        return false;
    }
    sound->loop = loop;
    sound->onLoss = std::move(onLoss);
    // On paNoDevice the reason set by ChoosePortAudioDevice is returned as is.
    const PaDeviceIndex index = ChoosePortAudioDevice(device, false, reason);
    if (index == paNoDevice) return false;

    const PaDeviceInfo* info = Pa_GetDeviceInfo(index);
    PaStreamParameters output{};
    output.device = index;
    output.channelCount = sound->channels;
    output.sampleFormat = paInt16;
    output.suggestedLatency = info != nullptr ? info->defaultLowOutputLatency : 0.05;
    PaStream* stream = nullptr;
    PaError error = Pa_OpenStream(&stream, nullptr, &output, rate, paFramesPerBufferUnspecified,
                                  paClipOff, Callback, sound.get());
    if (error == paNoError) {
        const PaStreamInfo* opened = Pa_GetStreamInfo(stream);
        const double latency = opened != nullptr ? opened->outputLatency : 0.1;
        // With latency 0.1 s at 48000 Hz stereo: (0.1 + 0.2) * 48000 = 14400 frames, times 2 gives
        // 28800 samples; 0.1 s is assumed without stream info.
        sound->tailSamples =
            static_cast<std::size_t>((latency + kTailSeconds) * rate) * sound->channels;
        error = Pa_SetStreamFinishedCallback(stream, Finished);
    }
    if (error == paNoError) error = Pa_StartStream(stream);
    if (error != paNoError) {
        // The stream is closed on any failure after opening; the Sound is freed when `sound` goes
        // out of scope.
        if (stream != nullptr) Pa_CloseStream(stream);
        reason = DeviceTrouble(error, index, false, rate, sound->channels);
        return false;
    }
    device_ = index;
    stream_ = stream;
    // Only the unique_ptr moves, so the Sound keeps its address and the callback's pointer stays
    // good.
    sound_ = std::move(sound);
    return true;
}

int PortAudioPlayer::Callback(const void*, void* output, unsigned long frames,
                              const PaStreamCallbackTimeInfo*, PaStreamCallbackFlags, void* data) {
    auto& sound = *static_cast<Sound*>(data);
    auto* out = static_cast<std::int16_t*>(output);
    std::size_t wanted = frames * static_cast<std::size_t>(sound.channels);
    const std::size_t total = sound.samples.size();
    // A loop restarts from 0 as often as one buffer needs; an empty file skips straight to
    // silence.
    while (wanted > 0 && total > 0 && (sound.loop || sound.position < total)) {
        if (sound.position == total) sound.position = 0;  // a loop starts over
        const std::size_t piece = std::min(wanted, total - sound.position);
        std::memcpy(out, sound.samples.data() + sound.position, piece * sizeof(std::int16_t));
        out += piece;
        sound.position += piece;
        wanted -= piece;
    }
    // Taken before the fill; the whole remainder of the buffer is zeroed either way.
    const std::size_t silence = std::min(wanted, sound.tailSamples);
    std::fill(out, out + wanted, std::int16_t{0});
    // A looping, non-empty sound never completes by itself; only Stop or a loss ends it.
    if (sound.loop && total > 0) return paContinue;
    // With a tail of 28800 and 512 samples of silence in this buffer, 28288 remain; the play
    // completes when none do.
    sound.tailSamples -= silence;
    if (sound.tailSamples > 0) return paContinue;
    // Stored before returning paComplete so Finished, run afterwards, sees a normal end.
    sound.completed.store(true, std::memory_order_release);
    return paComplete;
}

// The stream's thread has ended: the play completed, Stop ended it, or its
// device went away.
void PortAudioPlayer::Finished(void* data) {
    auto& sound = *static_cast<Sound*>(data);
    // Neither completed nor stopping means the stream ended on its own, which is taken as a lost
    // device.
    const bool lost = !sound.completed.load(std::memory_order_acquire) &&
                      !sound.stopping.load(std::memory_order_acquire);
    if (lost) sound.lost.store(true, std::memory_order_release);
    // Set before onLoss so a woken caller already sees Playing() false.
    sound.finished.store(true, std::memory_order_release);
    if (lost && sound.onLoss) sound.onLoss();
}

}  // namespace kelvane
