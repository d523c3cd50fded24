/*
 * Starts and stops capture for the "Recording" command and sets the instrument's signal length,
 * rate and source from the recording settings. It also moves each staged captured frame into the
 * channel buffers. recordingActive decides whether the command starts or stops.
 */
#include "sources/Recording.h"

#include <climits>

#include "core/CycleTimer.h"
#include "core/Host.h"
#include "core/InstrumentState.h"
#include "core/Numeric.h"
#include "sources/CaptureEngine.h"

namespace kelvane {

int RecordingPeriodMs() {
    // Example: recordLength 1024 at 44100 Hz gives 23.2 + 50, so 73 ms.
    return TruncToInt(instrument.recordLength * 1000.0 / instrument.recordSampleRate + 50);
}

void RecordingCommand() {
    // This check comes before the stop branch, so while the generator runs the command neither
    // starts nor stops a recording.
    if (instrument.generatorActive == 1) {
        host().ShowMessage("Please stop Signal Generator !");
        return;
    }
    if (instrument.recordingActive == 1) {
        StopCycleTimer();
        instrument.recordingActive = 0;
        captureEngine().StopCapture();
        return;
    }
    if (captureEngine().StartCapture(instrument.recordChannels, instrument.recordSampleRate,
                                     instrument.recordLength, instrument.recordDevice,
                                     [&wakeHost = host()] { wakeHost.WakeForSound(); }) != 1) {
        return;
    }
    instrument.recordingActive = 1;
    StartCycleTimer(RecordingPeriodMs());
    instrument.recordTickCount = 0;
    instrument.sampleCount = instrument.recordLength;
    instrument.sampleRate = instrument.recordSampleRate;
    SetSignalSource("Recording", instrument.recordChannels);
}

void StopRecordingAfterLoss() {
    // The reason is read before the command stops the capture. The command takes its stop branch
    // only while recordingActive is 1.
    const std::string reason = captureEngine().LossReason();
    RecordingCommand();
    host().ShowMessage("Recording stopped: " + reason + " The frames recorded so far are kept.");
}

bool TakeRecordedFrame() {
    if (!captureEngine().framePending()) return false;
    captureEngine().TakeCapturedFrame(instrument.ch1Samples, instrument.ch2Samples);
    // The count stops at INT_MAX instead of overflowing.
    if (instrument.recordTickCount < INT_MAX) ++instrument.recordTickCount;
    return true;
}

}  // namespace kelvane
