#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cli/Subcommands.h"

namespace kelvane::cli {

// Options that change the instrument state, collected while the arguments are
// read and applied later, in the order given: --display MODE, --set NAME=VALUE
// and --command ID. Each is checked when read, so bad input is reported before
// anything is loaded or written.
class StateSteps {
  public:
    // If args[i] is one of the three options, takes it and its value, advances
    // i past them and returns true.
    bool Take(const Arguments& args, std::size_t& i);
    void Apply() const;

  private:
    std::vector<std::function<void()>> steps_;
};

// The value after option args[i]; advances i. Throws when it is missing.
const std::string& OptionValue(const Arguments& args, std::size_t& i, const char* what);

// Display mode of a number 0..16 or a name ("waveform", "power", ...).
int ParseDisplayMode(const std::string& text);

// Starts the signal generator (unless it runs) and runs `ticks` ticks of the
// cycle timer, as the window's timer would; throws when it cannot start.
void RunGeneratorTicks(int ticks);

// The number of seconds above 0 after option args[i] (--timeout,
// --max-seconds); advances i.
double SecondsValue(const Arguments& args, std::size_t& i);

// The count after --ticks at args[i] (0 or more); advances i.
int TicksValue(const Arguments& args, std::size_t& i);

// Loads INPUT.wav as the "Read" command does, or throws naming the problem.
// Returns the file's channel count.
int LoadInput(const std::string& path);

// Which channels of the signal a WAV file holds.
enum class WaveChannels { First, Second, Both };

// The first `frames` frames (held to the buffers) of the signal's channels
// `which` as a 16-bit WAV file at `rate`: mono for one channel, stereo for both.
std::string ChannelWaveBytes(WaveChannels which, int frames, int rate);

// The signal as a stereo 16-bit WAV file: sampleCount frames at sampleRate
// (what --out writes).
std::string SignalWaveBytes();

}  // namespace kelvane::cli
