#pragma once

#include <functional>

namespace kelvane {

// Runs work(begin, end) over [0, count) in two parts at once, the caller
// doing one and a helper thread the other, then returns when both are done.
// The split falls on a multiple of `grain`, so work that keeps items of one
// grain together computes exactly what one call over [0, count) would. Runs
// in one part on a single-core machine, for small counts, and when the
// helper is already busy (a call from another thread, or a nested one).
void ParallelFor(int count, int grain, const std::function<void(int begin, int end)>& work);

// Work for ParallelFor is near (a redraw starts): wakes the helper now, so
// that the hand-over itself costs next to nothing.
void PrimeParallelHelper();

}  // namespace kelvane
