/*
 * Holds the process-wide host; a null SetHost falls back to the quiet default.
 */
#include "shell/Host.h"

namespace kelvane {

namespace {

QuietHost quietHost;
Host* currentHost = &quietHost;

}  // namespace

Host& host() {
    return *currentHost;
}

void SetHost(Host* newHost) {
    currentHost = newHost != nullptr ? newHost : &quietHost;
}

}  // namespace kelvane
