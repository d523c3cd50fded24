#include "shell/FileCommands.h"

#include "core/Host.h"
#include "core/InstrumentState.h"
#include "shell/RedrawView.h"
#include "sources/SignalFile.h"

namespace kelvane {

void ReadCommand() {
    if (const auto path = host().ChooseOpenFile(kReadFilter)) ReadFile(*path);
}

bool ReadFile(const std::string& path) {
    SignalFileFacts facts;
    if (const auto refusal = ReadSignalFile(path, facts)) {
        host().ShowMessage("Cannot read \"" + path + "\": " + *refusal);
        return false;
    }
    RedrawView(instrument.plotView);
    if (facts.frames > instrument.sampleCount) host().OfferFileSpectrogram(path, facts.frames);
    return true;
}

void FileSpectrogramCommand() {
    if (const auto path = host().ChooseOpenFile(kReadFilter)) host().ShowFileSpectrogram(*path);
}

void SaveCommand() {
    host().RunDialog(DialogId::SaveParameters);
}

}  // namespace kelvane
