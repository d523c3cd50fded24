#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "core/Version.h"
#include "platform/audio/PortAudioSystem.h"
#include "platform/process/CommandSignals.h"
#include "platform/render/QtSession.h"
#include "platform/ui/Icons.h"
#include "platform/ui/MainFrame.h"
#include "shell/FileCommands.h"

namespace {

constexpr const char* kUsage =
    "usage: kelvane [FILE]\n"
    "The Kelvane two-channel signal analyser. FILE (WAV, FLAC, AIFF, Ogg ...) is\n"
    "opened as Signal > Read opens it.\n"
    "  --help     this text\n"
    "  --version  the version\n"
    "kelvane-cli runs the same instrument without a window (kelvane-cli --help).\n";

}  // namespace

int main(int argc, char** argv) {
    // The answers that need no window come first: they work without a display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("kelvane %s\n", kelvane::kVersion);
            return 0;
        }
    }

    kelvane::CommandSignals::BlockInAllThreads();
    QApplication app(argc, argv);  // takes Qt's own options (-platform ...) out
    QString file;
    for (const QString& arg : QCoreApplication::arguments().mid(1)) {
        if (arg.startsWith('-') || !file.isEmpty()) {
            std::fprintf(stderr, "kelvane: unexpected argument \"%s\"\n%s", qPrintable(arg), kUsage);
            return 2;
        }
        file = arg;
    }
    kelvane::RestoreProcessDefaults();
    QApplication::setOrganizationName(QStringLiteral("Kelvane"));
    QApplication::setApplicationName(QStringLiteral("Kelvane"));
    QApplication::setWindowIcon(kelvane::ApplicationIcon());
    kelvane::PortAudioSystem sound;
    kelvane::SetAudio(&sound);
    kelvane::MainFrame frame;
    frame.show();
    if (!file.isEmpty()) {
        QTimer::singleShot(0, &frame, [&frame, path = file.toStdString()] {
            kelvane::ReadFile(path);
            frame.ShowState();
        });
    }
    return QApplication::exec();
}
