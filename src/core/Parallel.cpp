#include "core/Parallel.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace kelvane {

namespace {

using Clock = std::chrono::steady_clock;

// A hint to the processor that this is a spin-wait loop.
void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// How long the helper looks for work after a wake-up or a part done, before
// it sleeps again: from the start of a redraw to its heavy sums, and little
// enough to cost nothing worth counting between redraws.
constexpr auto kAwake = std::chrono::microseconds(200);

// One helper thread for the life of the process. Woken from its sleep it
// stays awake for a while, watching for a part of work, so a hand-over while
// it is awake costs no system call; a sleeping helper takes tens of
// microseconds to wake, which the caller spends on its own share.
class Helper {
  public:
    Helper() : thread_([this] { Run(); }) {}
    ~Helper() {
        {
            const std::lock_guard lock(mutex_);
            quitting_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    void Wake() {
        {
            const std::lock_guard lock(mutex_);
            wakeRequested_ = true;
        }
        wake_.notify_one();
    }

    // Runs `part` on the helper while the caller runs `own`; false (nothing
    // run) when the helper is busy. `own` must leave nothing of `part`'s work
    // undone should the helper not come to it.
    bool RunBeside(const std::function<void()>& part, const std::function<void()>& own) {
        std::unique_lock busy(busy_, std::try_to_lock);
        if (!busy.owns_lock()) return false;
        done_.store(false, std::memory_order_relaxed);
        part_.store(&part, std::memory_order_release);
        Wake();
        own();
        // A helper that has not woken yet never takes the part: no waiting
        // for it then.
        const std::function<void()>* unclaimed = &part;
        if (part_.compare_exchange_strong(unclaimed, nullptr, std::memory_order_acq_rel))
            return true;
        while (!done_.load(std::memory_order_acquire))
            std::this_thread::yield();
        return true;
    }

  private:
    void Run() {
        for (;;) {
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return quitting_ || wakeRequested_; });
                if (quitting_) return;
                wakeRequested_ = false;
            }
            auto until = Clock::now() + kAwake;
            for (unsigned spins = 1;; ++spins) {
                const std::function<void()>* part =
                    part_.exchange(nullptr, std::memory_order_acquire);
                if (part != nullptr) {
                    (*part)();
                    done_.store(true, std::memory_order_release);
                    until = Clock::now() + kAwake;
                } else if (spins % 64 == 0 && Clock::now() >= until) {
                    break;
                }
                Pause();
            }
        }
    }

    std::mutex busy_;  // held by the one caller the helper serves
    std::atomic<const std::function<void()>*> part_{nullptr};
    std::atomic<bool> done_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool wakeRequested_ = false;
    bool quitting_ = false;
    std::thread thread_;
};

bool TwoCores() {
    static const bool two = std::thread::hardware_concurrency() >= 2;
    return two;
}

std::atomic<long long> handOvers{0};

Helper& TheHelper() {
    static Helper helper;
    return helper;
}

}  // namespace

void WakeParallelHelper() {
    if (TwoCores()) TheHelper().Wake();
}

long long ParallelHandOvers() {
    return handOvers.load(std::memory_order_relaxed);
}

void ParallelFor(int count, int grain, const std::function<void(int begin, int end)>& work,
                 const std::function<void()>& meanwhile) {
    const auto runMeanwhile = [&meanwhile] {
        if (meanwhile) meanwhile();
    };
    const int pieces = grain > 0 ? (count + grain - 1) / grain : 0;
    if (TwoCores() && pieces >= 2) {
        std::atomic<int> next{0};
        const std::function<void()> takePieces = [&] {
            for (int piece; (piece = next.fetch_add(1, std::memory_order_relaxed)) < pieces;)
                work(piece * grain, std::min(count, (piece + 1) * grain));
        };
        if (TheHelper().RunBeside(takePieces, [&] {
                runMeanwhile();
                takePieces();
            })) {
            handOvers.fetch_add(1, std::memory_order_relaxed);
            return;
        }
    }
    runMeanwhile();
    if (count > 0) work(0, count);
}

}  // namespace kelvane
