#pragma once

namespace kelvane {

// One tick of the cycle timer: the recording step, the generator step and the
// net-fetch step, in that order, each only while its running flag is on.
void CycleTick();

// A sound device has news (an audio thread woke the front end): while
// recording, the recording step at once, without waiting for the timer, and
// between frames a live view (the analysers, spectrogram and meters) redrawn
// from the newest input; a playback whose device went away stops and says
// why. A frame taken is published to the share server.
void SoundTick();

// The recording step, when a captured frame is pending: take it into the
// channels, count it, push the spectrum history, redraw from the second frame
// on, and stop after the second in single mode. Without a pending frame
// (the frame's own wake-up took it already) nothing is counted or drawn, so
// no frame is counted or drawn twice. A lost input device stops recording.
void RecordingTick();

// The live views' timer in the window, while the generator runs: with a live
// view shown, the generator's stream catches up with the time and the view is
// redrawn from its newest samples.
void LiveTick();

// The generator's step: regenerate the selected channels, push the spectrum
// history, advance both phases by 15 degrees, redraw, and stop in single mode.
void GeneratorTick();

}  // namespace kelvane
