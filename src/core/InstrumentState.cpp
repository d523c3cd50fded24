#include "core/InstrumentState.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <sys/mman.h>

namespace kelvane {

InstrumentState instrument;

namespace {

void ProtectGuards(int protection) {
    ::mprotect(instrument.guardBefore.bytes, sizeof instrument.guardBefore.bytes, protection);
    ::mprotect(instrument.guardAfter.bytes, sizeof instrument.guardAfter.bytes, protection);
}

}  // namespace

void GuardSignalMemory() {
    static const bool guarded = [] {
        ProtectGuards(PROT_NONE);
        // Opened again at the end, for whatever reads all of the program's
        // memory then (a leak checker scanning it).
        std::atexit([] { ProtectGuards(PROT_READ | PROT_WRITE); });
        return true;
    }();
    (void)guarded;
}

void SetSignalSource(std::string_view source, int channels, bool file) {
    const std::size_t length = std::min(source.size(), std::size_t{TextFieldSize - 1});
    std::memcpy(instrument.signalSource, source.data(), length);
    instrument.signalSource[length] = '\0';
    instrument.signalChannels = channels;
    instrument.signalFromFile = file;
}

}  // namespace kelvane
