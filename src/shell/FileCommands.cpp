#include "shell/FileCommands.h"

#include "core/Host.h"
#include "core/InstrumentState.h"
#include "shell/RedrawView.h"
#include "sources/SignalFile.h"

namespace kelvane {

void ReadCommand() {
    const auto path = host().ChooseOpenFile("Data Files (*.wav)|*.wav|");
    if (!path) return;
    if (const auto refusal = ReadSignalFile(*path)) {
        host().ShowMessage("Cannot read \"" + *path + "\": " + *refusal);
        return;
    }
    RedrawView(instrument.plotView);
}

void SaveCommand() {
    host().RunDialog(DialogId::SaveParameters);
}

}  // namespace kelvane
