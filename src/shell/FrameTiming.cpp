/*
 * Records, once asked to, how long each taken frame waited after capture and how often live views
 * redraw, in one process-wide Timings that the noting calls share. The report sorts a copy of the
 * delays for its median and maximum, turns the redraw count into a rate over the span between the
 * first and last noted events, and sets the process's CPU time from getrusage against the wall
 * time since `started`.
 */
#include "shell/FrameTiming.h"

#include <sys/resource.h>

#include <algorithm>
#include <vector>

#include "core/Numeric.h"
#include "sources/CaptureEngine.h"

namespace kelvane {

namespace {

using Clock = std::chrono::steady_clock;

struct Timings {
    bool kept = false;
    std::vector<double> delaysMs;
    int liveRedraws = 0;
    Clock::time_point first, last;  // the first and last event noted

    void Noted() {
        const Clock::time_point now = Clock::now();
        // The span starts at the first event of either kind, when nothing has been noted yet.
        if (delaysMs.empty() && liveRedraws == 0) first = now;
        last = now;
    }
};

Timings& timings() {
    static Timings kept;
    return kept;
}

double Seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

}  // namespace

void KeepFrameTiming() {
    timings().kept = true;
}

void NoteFrameTaken() {
    Timings& t = timings();
    if (!t.kept) return;
    t.Noted();
    // The delay runs from when the capture engine last staged a frame to now.
    t.delaysMs.push_back(
        std::chrono::duration<double, std::milli>(Clock::now() - captureEngine().lastFrameStaged())
            .count());
}

void NoteLiveViewRedraw() {
    Timings& t = timings();
    if (!t.kept) return;
    t.Noted();
    ++t.liveRedraws;
}

std::string FrameTimingReport(Clock::time_point started) {
    const Timings& t = timings();
    // Without frames the report is empty, which also keeps the median and maximum from indexing an
    // empty vector.
    if (t.delaysMs.empty()) return {};
    std::vector<double> delays = t.delaysMs;
    std::sort(delays.begin(), delays.end());
    const double span = std::chrono::duration<double>(t.last - t.first).count();
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const double cpu = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    const double wall = std::chrono::duration<double>(Clock::now() - started).count();
    // The median is delays[size / 2], for 4 sorted delays the third; a zero span gives a rate of
    // 0. CPU is user plus system time, so 1.5 s in 3 s reads as 50 %.
    return Format(
        "%zu frames, %d passed over; completion to display %.1f ms median, %.1f ms most; "
        "live view redraws between frames %.1f a second; CPU %.2f s in %.2f s (%.1f %%)",
        delays.size(), captureEngine().framesPassedOver(), delays[delays.size() / 2], delays.back(),
        span > 0 ? t.liveRedraws / span : 0.0, cpu, wall, wall > 0 ? 100 * cpu / wall : 0.0);
}

}  // namespace kelvane
