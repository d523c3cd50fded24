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
    if (const auto refusal = ReadSignalFile(path)) {
        host().ShowMessage("Cannot read \"" + path + "\": " + *refusal);
        return false;
    }
    RedrawView(instrument.plotView);
    return true;
}

void SaveCommand() {
    host().RunDialog(DialogId::SaveParameters);
}

}  // namespace kelvane
