#include "cli/CliHost.h"

#include <cstdio>
#include <utility>

namespace kelvane::cli {

void PrintMessage(const std::string& text) {
    std::fprintf(stderr, "kelvane-cli: %s\n", text.c_str());
}

void CliHost::ShowMessageBox(const std::string& text) {
    PrintMessage(text);
}

std::optional<std::string> CliHost::ChooseOpenFile(const std::string&) {
    return std::exchange(answer_, std::nullopt);
}

bool CliHost::CopyViewImage() {
    PrintMessage("Screen copy needs a window (use render --png FILE)");
    return false;
}

bool CliHost::CopyText(const std::string&) {
    PrintMessage("Data copy needs a window (use render --data FILE)");
    return false;
}

}  // namespace kelvane::cli
