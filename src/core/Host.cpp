/*
 * Keeps the host that the commands reach, and falls back to a static QuietHost whenever null is
 * installed. Also maps a button set to its first button.
 */
#include "core/Host.h"


namespace kelvane {

namespace {

QuietHost quietHost;
Host* currentHost = &quietHost;

}  // namespace

int FirstButton(int buttons) {
    // Only the low three bits select the set. Sets 6 and 7 fall to the default, as 0 and 1 do, and
    // return OK; sets 3 and 4 both start with Yes.
    switch (buttons & 7) {
        case 2:
            return 3;  // Abort
        case 3:
        case 4:
            return 6;  // Yes
        case 5:
            return 4;  // Retry
        default:
            return 1;  // OK
    }
}

Host& host() {
    return *currentHost;
}

void SetHost(Host* newHost) {
    currentHost = newHost != nullptr ? newHost : &quietHost;
}

}  // namespace kelvane
