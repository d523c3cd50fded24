#pragma once

namespace kelvane {

// "Recording": refused with "Please stop Signal Generator !" while the
// generator runs; otherwise starts recording (the capture engine on
// recordDevice with recordChannels, recordSampleRate and recordLength, waking
// the host as each frame is staged; the cycle timer at one frame's duration
// plus 50 ms, the signal length and rate
// from the recording settings) or stops it. A capture that cannot start has
// told the user why and leaves recording off.
void RecordingCommand();

// The timer period of recording: trunc(recordLength * 1000 / recordSampleRate
// + 50) ms, worked out in floating point.
int RecordingPeriodMs();

// The input device went away: recording stops as the command stops it, the
// frames taken stay in the channels, and a message names the device and says
// what happened.
void StopRecordingAfterLoss();

// Takes a pending captured frame into the channel buffers and counts it;
// false when no frame was pending.
bool TakeRecordedFrame();

}  // namespace kelvane
