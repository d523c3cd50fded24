/*
 * Answers the frame's questions from the shared instrument state. FlagOf maps each activity
 * command to its running flag, which decides both whether the command toggles and whether it shows
 * as held down. The current display's command comes from the display registry, and the summary and
 * window title are formatted from the signal fields.
 */
#include "shell/FrameStatus.h"

#include "core/CommandIds.h"
#include "core/InstrumentState.h"
#include "shell/DisplayRegistry.h"

namespace kelvane {

namespace {

// The running flag of each activity command.
const int* FlagOf(int command) {
    // Five commands have a flag; any other gets nullptr, so it neither toggles nor shows checked.
    switch (command) {
        case CmdRecording:
            return &instrument.recordingActive;
        case CmdSignalGenerator:
            return &instrument.generatorActive;
        case CmdPlaying:
            return &instrument.playingActive;
        case CmdNetShare:
            return &instrument.shareServerRunning;
        case CmdGetNetData:
            return &instrument.netFetchActive;
        default:
            return nullptr;
    }
}

// The count is followed by the word, with "s" for any count but 1: 1 gives "1 sample", 0 gives "0
// samples".
std::string Plural(long long count, const char* one) {
    return std::to_string(count) + " " + one + (count == 1 ? "" : "s");
}

}  // namespace

bool CommandToggles(int command) {
    return FlagOf(command) != nullptr;
}

bool CommandChecked(int command) {
    const int* flag = FlagOf(command);
    return flag != nullptr && *flag == 1;
}

int CurrentDisplayCommand() {
    const DisplayEntry* display = DisplayOfMode(instrument.displayMode);
    return display != nullptr ? display->command : 0;
}

std::string SignalSummary() {
    // An empty source, whose first char is the terminator, reads as "Signal".
    const std::string source = instrument.signalSource[0] != '\0' ? instrument.signalSource : "Signal";
    std::string text = source + " | " + std::to_string(instrument.sampleRate) + " Hz | " +
                       Plural(instrument.sampleCount, "sample");
    // The channel count is shown only when it is positive.
    if (instrument.signalChannels > 0) text += " | " + Plural(instrument.signalChannels, "channel");
    return text;
}

std::string WindowTitle(const std::string& caption) {
    if (!instrument.signalFromFile) return caption;
    return std::string(instrument.signalSource) + " - Kelvane";
}

}  // namespace kelvane
