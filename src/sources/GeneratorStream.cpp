/*
 * Produces the generator's signal in real time for the live views. Start takes the sample rate and
 * both phases, then zeroes the count and resets a two-channel ring. Each CatchUp generates the
 * samples due since Start, numbered from made_ so the waveform continues without a jump, and
 * appends them as interleaved frames. The phases are copied at Start, so later phase advances by
 * the ticks do not reach the stream.
 */
#include "sources/GeneratorStream.h"

#include <algorithm>
#include <vector>

#include "core/InstrumentState.h"
#include "core/LittleEndian.h"
#include "sources/Generator.h"

namespace kelvane {

void GeneratorStream::Start() {
    running_ = true;
    sampleRate_ = std::max(instrument.sampleRate, 1);
    phase_[0] = instrument.generatorPar3[0];
    phase_[1] = instrument.generatorPar3[1];
    made_ = 0;
    started_ = std::chrono::steady_clock::now();
    ring_.Reset(2, sampleRate_);
}

void GeneratorStream::Stop() {
    running_ = false;
}

bool GeneratorStream::CatchUp() {
    if (!running_) return false;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    // For example, 0.5 s at 22050 Hz makes 11025 samples due.
    const auto due = static_cast<long long>(seconds * sampleRate_);
    if (due <= made_) return false;
    // Behind by more than the ring holds: what would scroll out at once is skipped.
    const auto capacity = static_cast<long long>(LiveRing::kCapacity);
    // With ring capacity C, made_ at 0 and C + 500 samples due, made_ jumps to 500 and exactly C
    // samples are made.
    made_ = std::max(made_, due - capacity);
    const auto count = static_cast<std::size_t>(due - made_);
    std::vector<std::int16_t> channels[2] = {std::vector<std::int16_t>(count),
                                             std::vector<std::int16_t>(count)};
    const int source = instrument.generatorSource;
    for (int c = 0; c < 2; ++c) {
        // A channel that is not selected keeps the zeros its vector starts with.
        if (source == c || source == 2) {
            GenerateWaveform(sampleRate_, instrument.generatorType[c], instrument.generatorPar1[c],
                             instrument.generatorPar2[c], phase_[c], channels[c], made_, &noise_);
        }
    }
    // Interleaved 16-bit little-endian frames, as a capture delivers them.
    std::vector<std::uint8_t> frames(4 * count);
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t c = 0; c < 2; ++c)
            PutLittleEndian16(&frames[4 * i + 2 * c], static_cast<std::uint16_t>(channels[c][i]));
    }
    ring_.Append(frames);
    // The next call starts from the sample where this one ended.
    made_ = due;
    return true;
}

GeneratorStream& generatorStream() {
    static GeneratorStream stream;
    return stream;
}

}  // namespace kelvane
