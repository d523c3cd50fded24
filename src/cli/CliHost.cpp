/*
 * Gives the command-line host its answers to requests that need a window. Each such request prints
 * one line on stderr naming the CLI option that does the job instead. Those with a result return
 * false or nullopt, so the caller knows nothing was done. ShowMessage passes its text straight
 * through.
 */
#include "cli/CliHost.h"

#include <cstdio>

namespace kelvane::cli {

// Every message of this file goes through here, so each has the same prefix and takes one line.
void PrintMessage(const std::string& text) {
    std::fprintf(stderr, "kelvane-cli: %s\n", text.c_str());
}

void CliHost::ShowMessage(const std::string& text) {
    PrintMessage(text);
}

bool CliHost::CopyViewImage() {
    PrintMessage("Screen copy needs a window (use render --png FILE)");
    return false;
}

std::optional<std::string> CliHost::ChooseSaveFile(const std::string&) {
    PrintMessage("choosing where to save needs a window (kelvane-cli names its files with "
                 "--png, --data and --out)");
    return std::nullopt;
}

std::optional<std::string> CliHost::ViewPictureFile() {
    PrintMessage("Save Picture needs a window (use render --png FILE)");
    return std::nullopt;
}

bool CliHost::CopyText(const std::string&) {
    PrintMessage("Data copy needs a window (use render --data FILE)");
    return false;
}

void CliHost::RunDialog(DialogId) {
    PrintMessage("a parameter dialog needs a window (set fields with --set NAME=VALUE)");
}

void CliHost::ShowFileSpectrogram(const std::string&) {
    PrintMessage(
        "Whole-File Spectrogram needs a window (use kelvane-cli spectrogram FILE --png OUT.png)");
}

}  // namespace kelvane::cli
