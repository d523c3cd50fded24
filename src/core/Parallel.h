#pragma once

#include <functional>

namespace kelvane {

// Runs work(begin, end) over [0, count) in pieces of `grain` items (the last
// may be shorter), on a helper thread and on the caller at once, and returns
// when every piece is done. The helper starts taking pieces at once; the
// caller first runs `meanwhile` (if any: other work of its own, such as
// drawing) and then takes pieces too. A piece is worked the same whichever
// thread takes it, so the result is that of one call over [0, count) when
// the work keeps the items of a grain together. On a single-core machine, for
// a single piece, and when the helper is already busy (a call from another
// thread, or a nested one), `meanwhile` and then all the work run here.
void ParallelFor(int count, int grain, const std::function<void(int begin, int end)>& work,
                 const std::function<void()>& meanwhile = {});

// Work for ParallelFor may come soon (a redraw starts): wakes the helper now,
// so that it is already looking for work when the work comes (waking it
// takes tens of microseconds).
void WakeParallelHelper();

// How many times work has been shared with the helper so far, so that a
// caller can tell whether a piece of its work shared any (and wake the
// helper ahead next time only then).
long long ParallelHandOvers();

}  // namespace kelvane
