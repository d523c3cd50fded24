#pragma once

#include <chrono>
#include <string>

namespace kelvane {

// How promptly recorded frames reach the display, for the --timing of
// kelvane-cli record and of the window: once asked to keep it, the recording
// step notes each frame it takes, the live views each redraw between frames.

// Starts keeping the timing (a run with --timing); until then nothing is
// noted, so a long session without it keeps nothing.
void KeepFrameTiming();

// A frame has just been taken (and, from the second on, drawn): its delay
// from the capture's completion of it to now.
void NoteFrameTaken();
// A live view has been redrawn from the newest input between frames.
void NoteLiveViewRedraw();

// "N frames, P passed over; completion to display X ms median, Y ms most;
// live view redraws between frames Z a second; CPU C s in W s (U %)", the
// CPU and wall time counted from `started`; empty while no frame was taken.
std::string FrameTimingReport(std::chrono::steady_clock::time_point started);

}  // namespace kelvane
