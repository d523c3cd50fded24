#include "platform/render/QtSession.h"

#include <QGuiApplication>
#include <clocale>
#include <cstdio>

namespace kelvane {

namespace {

// A program without windows reports its own errors; Qt's notes about the
// session (no runtime directory, no display) would only add noise to them.
void DropQtNotes(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    }
}

}  // namespace

OffscreenGui::OffscreenGui(int& argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(DropQtNotes);
    app_ = std::make_unique<QGuiApplication>(argc, argv);
    RestoreProcessDefaults();
}

OffscreenGui::~OffscreenGui() = default;

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx"))) static void ClearUpperVectorState() {
    __builtin_ia32_vzeroupper();
}
#endif

void RestoreProcessDefaults() {
    std::setlocale(LC_NUMERIC, "C");
#if defined(__x86_64__) || defined(__i386__)
    if (__builtin_cpu_supports("avx")) ClearUpperVectorState();
#endif
}

}  // namespace kelvane
