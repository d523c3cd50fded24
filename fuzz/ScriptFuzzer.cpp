// Fuzzes scripts as the instrument runs them: the input is a script file,
// loaded by the host's own loader and run with "Document" (the channels, the
// dialogs, the measurements, the data file of scripts); an error is
// formatted into the message the window shows. A script runs for at most
// 50 ms of its own time, within the host's memory limits.
//
// The data file of scripts is a file in memory: the input's own calls of
// "openfile" are renamed (a fuzzer writes no file named by its input), and
// every script starts with that file open, for writing or for reading.

#include <cctype>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "MemoryFile.h"
#include "core/Host.h"
#include "core/InstrumentState.h"
#include "extensions/ScriptHost.h"

namespace {

using namespace kelvane;

// The surroundings of a script: message boxes take their first button, an
// input box gives back its prompt, file choosers give nothing.
class FuzzHost : public QuietHost {
  public:
    std::optional<std::string> AskText(const std::string& title, const std::string&) override {
        if (title.empty()) return std::nullopt;
        return title.substr(0, kInputBoxLength);
    }
    bool KeepScriptRunning(std::chrono::milliseconds elapsed) override {
        return elapsed < std::chrono::milliseconds(50);
    }
};

// `text` with every "openfile", in any letter case, made a name Document
// does not know.
std::string WithoutOpenFile(std::string text) {
    static const std::string name = "openfile";
    for (std::size_t at = 0; at + name.size() <= text.size(); ++at) {
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(text[at + i])) == name[i];
        if (same) text[at + name.size() - 1] = '_';
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const InstrumentState defaults;
    static FuzzHost fuzzHost;
    static fuzz::MemoryFile script, dataFile;
    SetHost(&fuzzHost);
    instrument = defaults;
    if (size == 0) return 0;

    // The first byte: the data file's mode (0 read, 1 write).
    const int mode = data[0] & 1;
    const std::string text =
        "Document.openfile " + std::to_string(mode) + ", \"" + dataFile.path() + "\"\r\n" +
        WithoutOpenFile(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    RunScriptFile(script.Hold(text.data(), text.size()));
    return 0;
}
