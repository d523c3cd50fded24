#include "core/Host.h"

#include "core/InstrumentState.h"
#include "core/Primitives.h"

namespace kelvane {

namespace {

QuietHost quietHost;
Host* currentHost = &quietHost;

}  // namespace

void Host::ShowMessage(const std::string& text) {
    if (instrument.plotCanvas != nullptr) {
        RecordNotice(text);
        return;
    }
    ShowMessageBox(text);
}

Host& host() {
    return *currentHost;
}

void SetHost(Host* newHost) {
    currentHost = newHost != nullptr ? newHost : &quietHost;
}

}  // namespace kelvane
