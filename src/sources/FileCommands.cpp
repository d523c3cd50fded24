/*
 * Runs the Read command, which loads a chosen WAV file and redraws the plot view, and the Save
 * command, which opens a dialog.
 */
#include "sources/FileCommands.h"

#include "shell/Host.h"
#include "shell/InstrumentState.h"
#include "shell/RedrawView.h"
#include "sources/SignalFile.h"

namespace kelvane {

void ReadCommand() {
    const auto path = host().ChooseOpenFile("Data Files (*.wav)|*.wav|");
    // A cancelled choice leaves the signal and the view untouched.
    if (!path) return;
    ReadSignalFile(*path);
    RedrawView(instrument.plotView);
}

void SaveCommand() {
    host().RunDialog(DialogId::SaveParameters);
}

}  // namespace kelvane
