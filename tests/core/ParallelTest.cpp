#include "core/Parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace kelvane {
namespace {

// Each index is worked on once, pieces begin on a multiple of the grain, and
// the caller's own work runs once, whatever the count.
TEST(ParallelTest, EveryIndexOnceInPartsOnTheGrain) {
    for (const int grain : {1, 4, 8}) {
        for (int count = 0; count <= 70; ++count) {
            std::vector<std::atomic<int>> visits(static_cast<std::size_t>(count));
            std::mutex mutex;
            std::vector<int> begins;
            int meanwhile = 0;
            ParallelFor(
                count, grain,
                [&](int begin, int end) {
                    {
                        const std::lock_guard lock(mutex);
                        begins.push_back(begin);
                    }
                    for (int i = begin; i < end; ++i)
                        ++visits[static_cast<std::size_t>(i)];
                },
                [&] { ++meanwhile; });
            EXPECT_EQ(meanwhile, 1) << count << "/" << grain;
            for (int i = 0; i < count; ++i)
                ASSERT_EQ(visits[static_cast<std::size_t>(i)], 1)
                    << count << "/" << grain << " at " << i;
            for (const int begin : begins)
                EXPECT_EQ(begin % grain, 0) << count << "/" << grain;
        }
    }
}

// A call from within a part, or from two threads at once, still does all
// its work (in one part when the helper is taken).
TEST(ParallelTest, NestedAndConcurrentCallsFinish) {
    std::atomic<long> total = 0;
    const auto sum = [&total](int count) {
        ParallelFor(count, 2, [&](int begin, int end) {
            for (int i = begin; i < end; ++i)
                total += i;
        });
    };
    ParallelFor(10, 1, [&](int begin, int end) {
        for (int i = begin; i < end; ++i)
            sum(100);
    });
    EXPECT_EQ(total, 10 * 4950);
    total = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int round = 0; round < 200; ++round)
                sum(1000);
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(total, 4L * 200 * 499500);
}

}  // namespace
}  // namespace kelvane
