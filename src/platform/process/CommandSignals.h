#pragma once

#include <vector>

namespace kelvane {

// Commands other processes post to the instrument: a real-time signal
// SIGRTMIN carrying the command id, sent with
// sigqueue(pid, SIGRTMIN, {.sival_int = id}). The signal is blocked in every
// thread and read from a descriptor on the user-interface thread, so a
// request runs between the event loop's other work, never in the middle of it.
class CommandSignals {
  public:
    // Blocks the signal in the calling thread, and so in every thread it
    // starts later: call first thing in main(), before any thread exists
    // (its default action would end the process).
    static void BlockInAllThreads();

    CommandSignals();
    ~CommandSignals();
    CommandSignals(const CommandSignals&) = delete;
    CommandSignals& operator=(const CommandSignals&) = delete;

    // A descriptor that becomes readable when a request waits; -1 if none
    // could be made.
    int descriptor() const { return descriptor_; }
    // The command ids that have arrived, oldest first.
    std::vector<int> Take();

  private:
    int descriptor_ = -1;
};

}  // namespace kelvane
