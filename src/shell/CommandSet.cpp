#include "shell/CommandSet.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "core/CommandIds.h"
#include "core/CurveData.h"
#include "core/Host.h"
#include "core/InstrumentState.h"
#include "core/PlotView.h"
#include "extensions/CgiExtension.h"
#include "extensions/ScriptHost.h"
#include "measurement/AnalyserSpectra.h"
#include "measurement/MetersDisplay.h"
#include "network/NetClient.h"
#include "network/ShareServer.h"
#include "shell/DisplayRegistry.h"
#include "shell/ExportCommands.h"
#include "shell/FileCommands.h"
#include "shell/NetCommands.h"
#include "shell/RedrawView.h"
#include "shell/StopAll.h"
#include "sources/Generator.h"
#include "sources/Playback.h"
#include "sources/Recording.h"

namespace kelvane {

namespace {

void Redraw() {
    RedrawView(instrument.plotView);
}

template <int Channels>
void ShowChannels() {
    instrument.channelView = Channels;
    Redraw();
}

void ScaleDown() {
    instrument.amplitudeScale *= 0.8;
    Redraw();
}

void ScaleUp() {
    instrument.amplitudeScale *= 1.25;
    Redraw();
}

// The view arithmetic is done in 64 bits so that values set from outside near
// the int limits cannot overflow.
void Enlarge() {
    instrument.displayStep = static_cast<int>(std::max(instrument.displayStep - 1LL, 1LL));
    Redraw();
}

void Compress() {
    if (instrument.displayStep < std::numeric_limits<int>::max()) ++instrument.displayStep;
    Redraw();
}

void MoveLeft() {
    instrument.displayOffset = static_cast<int>(std::max(instrument.displayOffset - 256LL, 0LL));
    Redraw();
}

// Right by 256 positions, but never beyond sampleCount - 1024 and never below 0.
void MoveRight() {
    long long offset = instrument.displayOffset + 256LL;
    if (offset > instrument.sampleCount - 1024LL) offset = instrument.sampleCount - 1024LL;
    instrument.displayOffset = static_cast<int>(std::clamp(offset, 0LL, 2147483647LL));
    Redraw();
}

// The least readable level (1, 1.2, 1.5, 2, 2.5, 3, 4, 5, 6 or 8 times a
// power of ten) at or above `peak`; full scale, 32768, above 30000.
int ReadableLevelAbove(int peak) {
    for (int decade = 1; decade <= 10000; decade *= 10) {
        for (const double step : {1.0, 1.2, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0}) {
            const int level = static_cast<int>(step * decade);
            if (level >= peak) return level > 30000 ? 32768 : level;
        }
    }
    return 32768;
}

// "Fit Level": the linear displays' half-range becomes the shown channels'
// peak, rounded up to a readable level.
void FitLevel() {
    const int count = std::clamp(instrument.sampleCount, 0, ChannelCapacity);
    int peak = 0;
    for (int i = 0; i < count; ++i) {
        if (instrument.channelView != 2)
            peak = std::max(peak, std::abs(int{instrument.ch1Samples[i]}));
        if (instrument.channelView != 1)
            peak = std::max(peak, std::abs(int{instrument.ch2Samples[i]}));
    }
    if (peak == 0) {
        host().ShowStatus("The signal is silent: there is no level to fit.");
        return;
    }
    instrument.amplitudeFullScale = ReadableLevelAbove(peak);
    instrument.amplitudeScale = 1.0;
    Redraw();
}

// "Default Level": the design's half-range, 10240.
void DefaultLevel() {
    instrument.amplitudeFullScale = 10240;
    instrument.amplitudeScale = 1.0;
    Redraw();
}

void ResetView() {
    instrument.displayStep = 1;
    instrument.displayOffset = 0;
    instrument.amplitudeScale = 1.0;
    Redraw();
}

// The confirmations follow the clipboard call; a host without a clipboard
// has already said why nothing was copied.
void ScreenCopy() {
    if (host().CopyViewImage())
        host().ShowMessage("Curve area has been copy to clipboard, use a graph viewer to see.");
}

// Data copy is often repeated while working: its note goes to the status
// bar, with nothing to dismiss.
void DataCopy() {
    if (host().CopyText(ShownDataText(false)))
        host().ShowStatus(
            "Curve data has been copy to clipboard as ascii, use a text viewer to see.");
}

template <DialogId Dialog>
void OpenDialog() {
    host().RunDialog(Dialog);
}

void ResetPeakHoldCommand() {
    if (instrument.plotView != nullptr) ResetPeakHold(instrument.plotView->Memory());
    Redraw();
}

void ResetMetersCommand() {
    if (instrument.plotView != nullptr) ResetMeters(instrument.plotView->Memory());
    Redraw();
}

void OpenHelp() {
    host().OpenHelp();
}
void OpenHomePage() {
    host().OpenHomePage();
}
void ShowAbout() {
    host().ShowAbout();
}
void Exit() {
    host().Exit();
}

// The commands that are not display selections (those come from the display
// registry). An entry without a routine is a known command that does nothing.
struct Command {
    int id;
    void (*run)();
};

const Command kCommands[] = {
    {CmdRecording, RecordingCommand},
    {CmdRecordingParameters, OpenDialog<DialogId::RecordingParameters>},
    {CmdChannel1, ShowChannels<1>},
    {CmdChannel2, ShowChannels<2>},
    {CmdChannelBoth, ShowChannels<3>},
    {CmdSignalGenerator, SignalGeneratorCommand},
    {CmdGeneratorParameters, OpenDialog<DialogId::GeneratorParameters>},
    {CmdPlayingParameters, OpenDialog<DialogId::PlayingParameters>},
    {CmdPlaying, PlayingCommand},
    {CmdSave, SaveCommand},
    {CmdRead, ReadCommand},
    {CmdScaleDown, ScaleDown},
    {CmdScaleUp, ScaleUp},
    {CmdMoveLeft, MoveLeft},
    {CmdMoveRight, MoveRight},
    {CmdScreenCopy, ScreenCopy},
    {CmdDataCopy, DataCopy},
    {CmdHome, OpenHomePage},
    {CmdSpectrumParameters, OpenDialog<DialogId::SpectrumParameters>},
    {CmdFilterDesign, OpenDialog<DialogId::FilterDesign>},
    {CmdOctaveParameters, OpenDialog<DialogId::OctaveParameters>},
    {CmdEnlarge, Enlarge},
    {CmdCompress, Compress},
    {CmdResetView, ResetView},
    {CmdWaveletParameters, OpenDialog<DialogId::WaveletParameters>},
    {CmdZoomParameters, OpenDialog<DialogId::ZoomParameters>},
    {CmdCgiExtension, CgiExtensionCommand},
    {CmdScriptExtension, ScriptExtensionCommand},
    {CmdRefresh, Redraw},
    {CmdStopAll, StopAllCommand},
    {CmdScriptEditor, ScriptEditorCommand},
    {CmdNetShare, NetShareCommand},
    {CmdGetNetData, GetNetDataCommand},
    {CmdNetFetched, NetFetchedCommand},
    {CmdExtensionEnded, ExtensionEndedCommand},
    {CmdNetParameters, OpenDialog<DialogId::NetParameters>},
    {CmdSavePicture, SavePictureCommand},
    {CmdSaveData, SaveDataCommand},
    {CmdAnalyserParameters, OpenDialog<DialogId::AnalyserParameters>},
    {CmdResetPeakHold, ResetPeakHoldCommand},
    {CmdFileSpectrogram, FileSpectrogramCommand},
    {CmdResetMeters, ResetMetersCommand},
    {CmdFitLevel, FitLevel},
    {CmdDefaultLevel, DefaultLevel},
    {CmdSaveSettings, SaveSettingsCommand},
    {CmdLoadSettings, LoadSettingsCommand},
    {CmdMeasurementParameters, OpenDialog<DialogId::MeasurementParameters>},
    {CmdAbout, ShowAbout},
    {CmdExit, Exit},
    {CmdHelp, OpenHelp},
};

const Command* Find(int id) {
    for (const Command& command : kCommands) {
        if (command.id == id) return &command;
    }
    return nullptr;
}

}  // namespace

bool IsCommand(int id) {
    return Find(id) != nullptr || DisplayOfCommand(id) != nullptr;
}

bool RunCommand(int id) {
    if (const DisplayEntry* display = DisplayOfCommand(id)) {
        instrument.displayMode = display->mode;
        Redraw();
        return true;
    }
    const Command* command = Find(id);
    if (command == nullptr) return false;
    if (command->run != nullptr) command->run();
    // Every change of the signal ends with a command or a tick: the share
    // server sends the signal as it stands after each.
    PublishShareSnapshot();
    return true;
}

std::vector<int> MergedRequests(const std::vector<int>& requests) {
    std::vector<int> merged;
    bool redraw = false;
    for (const int id : requests) {
        if (id == CmdRefresh) {
            redraw = true;
        } else if (IsCommand(id)) {
            merged.push_back(id);
        }
    }
    if (redraw) merged.push_back(CmdRefresh);
    return merged;
}

}  // namespace kelvane
