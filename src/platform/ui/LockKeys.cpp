#include "platform/ui/LockKeys.h"

#include <QGuiApplication>

// X11 after Qt: its macros would clash with Qt's names.
#include <X11/XKBlib.h>

namespace kelvane {

LockKeys ReadLockKeys() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->display() == nullptr) return {};
    unsigned int state = 0;
    if (XkbGetIndicatorState(x11->display(), XkbUseCoreKbd, &state) != Success) return {};
    return {(state & 1u) != 0, (state & 2u) != 0, (state & 4u) != 0};
}

}  // namespace kelvane
