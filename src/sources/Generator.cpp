/*
 * Computes the generator's waveforms into 16-bit samples and runs the generator command.
 * GenerateWaveform builds one per-sample function for each waveform type, and Fill evaluates it
 * for the absolute sample numbers first, first + 1 and so on, so a stream can continue where its
 * last block ended. Each timer tick regenerates the selected channel buffers from the instrument's
 * settings and then moves their phases on. The command starts or stops the cycle timer and the
 * live stream.
 */
#include "sources/Generator.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "core/CycleTimer.h"
#include "core/Host.h"
#include "core/InstrumentState.h"
#include "core/Numeric.h"
#include "sources/GeneratorStream.h"

namespace kelvane {

namespace {

// The process-wide random numbers of the noise, never seeded.
std::minstd_rand& ProcessRandom() {
    static std::minstd_rand engine;
    return engine;
}

// The next random number of `engine`, 0..32767.
int NextRandom(std::minstd_rand& engine) {
    // minstd_rand yields values in 1..2147483646, so the remainder always falls in 0..32767.
    return static_cast<int>(engine() % 32768);
}

std::int16_t ToSample(double value) {
    // For example, 40000.7 becomes 32767 and -12.9 becomes -12.
    return static_cast<std::int16_t>(std::clamp(TruncToInt(value), -32768, 32767));
}

// Fills sample k of destination with f(first + k), the sample number as a
// double.
template <typename Wave>
void Fill(std::span<std::int16_t> destination, long long first, Wave wave) {
    const auto count = static_cast<long long>(destination.size());
    for (long long k = 0; k < count; ++k)
        destination[static_cast<std::size_t>(k)] = ToSample(wave(static_cast<double>(first + k)));
}

// The first sampleCount samples of a channel buffer (none for a length of 0
// or below, the whole buffer for one set beyond it).
std::span<std::int16_t> SignalOf(std::int16_t (&buffer)[ChannelCapacity]) {
    return std::span(buffer).first(std::clamp(instrument.sampleCount, 0, ChannelCapacity));
}

void GenerateChannel(int channel, std::span<std::int16_t> destination) {
    GenerateWaveform(instrument.sampleRate, instrument.generatorType[channel],
                     instrument.generatorPar1[channel], instrument.generatorPar2[channel],
                     instrument.generatorPar3[channel], destination);
}

}  // namespace

void GenerateWaveform(int sampleRate, int type, double amplitude, double frequency, double phase,
                      std::span<std::int16_t> destination, long long first,
                      std::minstd_rand* noise) {
    const double twoPi = 8.0 * std::atan(1.0);
    // d is the time between samples in seconds, and 8·atan(1) equals 2π.
    const double d = 1.0 / sampleRate;
    const double period = 1.0 / frequency;
    // The phase serves two purposes: it is a time offset within a period for the piecewise waves
    // (90 degrees at 100 Hz gives 0.0025 s) and an angle in radians for the sine and beat waves.
    const double t0 = phase / 360.0 * period;
    const double shift = phase * twoPi / 360.0;
    const double a = amplitude;
    // The position within its period of sample i, truncating t / T over its
    // whole range.
    auto within = [=](double i) {
        const double t = i * d + t0;
        // With a period of 0.01 and t of 0.023, this gives 0.023 − 0.01·2 = 0.003.
        return t - period * std::trunc(t / period);
    };
    switch (type) {
        case SineWave:
            Fill(destination, first,
                 [=](double i) { return a * std::sin(twoPi * d * i * frequency + shift); });
            break;
        case BeatWave:
            Fill(destination, first, [=](double i) {
                return std::sin(twoPi * frequency * d * i) *
                       (a * std::sin(twoPi * d * i * 0.05 * frequency + shift));
            });
            break;
        case WhiteNoise: {
            // Twelve uniform values summed: mean 0, standard deviation a / 3.
            std::minstd_rand& engine = noise != nullptr ? *noise : ProcessRandom();
            Fill(destination, first, [=, &engine](double) {
                int sum = 0;
                for (int k = 0; k < 12; ++k)
                    sum += NextRandom(engine);
                return (sum - 6.0 * 32767) * a / (3.0 * 32767);
            });
            break;
        }
        case SquareWave:
            Fill(destination, first, [=](double i) {
                const double t = i * d + t0;
                // The first half of each period is high. At 100 Hz, t = 0.004 gives a and t =
                // 0.007 gives −a.
                return t - std::floor(t / period) * period < period / 2 ? a : -a;
            });
            break;
        case TrigonWave:
            Fill(destination, first, [=](double i) {
                const double r = within(i);
                // The wave rises from −a at r = 0 to a at half a period, then falls back to −a at
                // the end of the period; r = period/4 gives 0.
                return r <= period / 2 ? 4 * a * r / period - a : 3 * a - 4 * a * r / period;
            });
            break;
        case SawWave:
            // The value climbs in a straight line from −a at the start of the period toward a at
            // its end, and is 0 at half a period.
            Fill(destination, first, [=](double i) { return 2 * a * within(i) / period - a; });
            break;
        case PulseSignal:
            // The value is a only at positions past 99 % of the period and 0 everywhere else.
            Fill(destination, first, [=](double i) { return within(i) / period > 0.99 ? a : 0.0; });
            break;
        default:  // unknown types write nothing
            break;
    }
}

void GenerateSelectedChannels() {
    const int source = instrument.generatorSource;
    // Source 0 regenerates channel 1, source 1 channel 2 and source 2 both; any other value
    // regenerates neither.
    if (source == 0 || source == 2) GenerateChannel(0, SignalOf(instrument.ch1Samples));
    if (source == 1 || source == 2) GenerateChannel(1, SignalOf(instrument.ch2Samples));
}

void AdvanceGeneratorPhases() {
    // Only Par3 moves, so 24 ticks turn each waveform through a full 360 degrees.
    instrument.generatorPar3[0] += 15.0;
    instrument.generatorPar3[1] += 15.0;
}

void SignalGeneratorCommand() {
    if (instrument.recordingActive == 1) {
        host().ShowMessage("Please stop Recording !");
        return;
    }
    if (instrument.generatorActive == 0) {
        instrument.generatorActive = 1;
        StartCycleTimer(instrument.generatorRefreshMs);
        // These are set before the stream starts because GeneratorStream::Start reads the sample
        // rate from the instrument.
        instrument.sampleCount = instrument.generatorLength;
        instrument.sampleRate = instrument.generatorSampleRate;
        SetSignalSource("Generator", instrument.generatorSource == 2 ? 2 : 1);
        // The stream runs only where the host reports that its live timer started; otherwise the
        // cycle timer alone refreshes the channels.
        if (host().StartLiveTimer()) generatorStream().Start();
        return;
    }
    // Running the command again while the generator runs stops it.
    StopGenerator();
}

void StopGenerator() {
    StopCycleTimer();
    generatorStream().Stop();
    host().StopLiveTimer();
    instrument.generatorActive = 0;
}

}  // namespace kelvane
