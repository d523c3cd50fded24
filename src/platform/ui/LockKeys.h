#pragma once

namespace kelvane {

struct LockKeys {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

// The keyboard's lock states, read from the X server's indicators; all off
// where there is no X11 connection (Wayland, offscreen).
LockKeys ReadLockKeys();

}  // namespace kelvane
