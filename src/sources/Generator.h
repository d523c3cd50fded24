#pragma once

#include <cstdint>
#include <random>
#include <span>

namespace kelvane {

// The signal generator: synthetic waveforms in one or both channels,
// regenerated on every tick of the cycle timer with the phase advanced by 15
// degrees, so the displays move.

enum WaveformType : int {
    SineWave = 0,    // Par1 amplitude, Par2 frequency, Par3 phase
    WhiteNoise = 1,  // Par1 three standard deviations
    SquareWave = 2,  // Par3: shift in degrees of one period
    TrigonWave = 3,
    SawWave = 4,
    PulseSignal = 5,  // A during the last 1 % of each period
    BeatWave = 6,     // carrier Par2, envelope 0.05 * Par2 with phase Par3
};
inline constexpr int WaveformTypeCount = 7;
inline constexpr const char* kWaveformNames[WaveformTypeCount] = {
    "Sine Wave", "White Noise",  "Square Wave", "Trigon Wave",
    "Saw Wave",  "Pulse Signal", "Beat Wave"};

// Writes every sample of `destination` with the waveform at sampleRate Hz:
// samples first, first + 1, ... of it (a stream goes on where its last block
// ended). Every value is truncated toward zero and held to -32768..32767 (a
// waveform that leaves the range is clipped, never wrapped). A type outside
// 0..6 writes nothing. Noise draws on `noise`, else on the process's own
// random numbers.
void GenerateWaveform(int sampleRate, int type, double amplitude, double frequency, double phase,
                      std::span<std::int16_t> destination, long long first = 0,
                      std::minstd_rand* noise = nullptr);

// The generator's part of a timer tick: regenerates the channels of
// generatorSource over sampleCount samples (held to the buffers) at
// sampleRate ...
void GenerateSelectedChannels();
// ... and, once the tick has used them, moves both channels' Par3 on by 15
// degrees, so the next tick's waveforms have moved.
void AdvanceGeneratorPhases();

// "Signal Generator": refused with "Please stop Recording !" while recording;
// otherwise starts the generator (the cycle timer at generatorRefreshMs, the
// signal length and rate from the generator's settings, and where the host
// has a live timer the generator's stream for the live views) or stops it.
void SignalGeneratorCommand();

// Ends the generator: the cycle timer, the stream and the live views' timer
// stop and generatorActive goes to 0.
void StopGenerator();

}  // namespace kelvane
