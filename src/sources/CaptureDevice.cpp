/*
 * Device threads OR notification bits into one atomic word, and the capture thread takes and
 * clears them all at once.
 */
#include "sources/CaptureDevice.h"

namespace kelvane {

void CaptureSignals::Set(unsigned which) {
    set_.fetch_or(which, std::memory_order_release);
    set_.notify_one();
}

unsigned CaptureSignals::Wait() {
    for (;;) {
        const unsigned which = set_.exchange(0, std::memory_order_acquire);
        if (which != 0) return which;
        set_.wait(0, std::memory_order_acquire);
    }
}

}  // namespace kelvane
