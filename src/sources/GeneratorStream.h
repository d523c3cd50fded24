#pragma once

#include <chrono>
#include <random>

#include "sources/LiveRing.h"

namespace kelvane {

// The signal generator as a continuous source for the live views, in a front
// end that redraws them on a timer of their own (the window): while the
// generator runs, the samples its settings make, one after another at the
// sample rate as time passes, from the phase it started with. The design's
// displays keep the generator's ticks and their 15-degree steps.
class GeneratorStream {
  public:
    // Starts afresh at the instrument's sample rate and the generator's
    // phases as they stand.
    void Start();
    void Stop();
    bool running() const { return running_; }
    // Makes the samples due by now from the generator's settings as they
    // stand (at most a ring's worth); false when none was due.
    bool CatchUp();
    const LiveRing& ring() const { return ring_; }

  private:
    bool running_ = false;
    int sampleRate_ = 1;
    double phase_[2] = {0, 0};
    long long made_ = 0;  // samples made per channel since the start
    std::chrono::steady_clock::time_point started_;
    std::minstd_rand noise_;
    LiveRing ring_;
};

// The process's one stream.
GeneratorStream& generatorStream();

}  // namespace kelvane
