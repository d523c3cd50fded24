/*
 * Starts the windowed analyser. It answers --help and --version before any window exists, then
 * builds the Qt application and reads its own options. Next it loads an optional settings file and
 * creates the sound system and the main window. A file named on the command line is read from a
 * zero-delay timer, so the read runs inside the event loop after the window is shown. Exit status
 * is 0 for help or version, 2 for a bad argument or a refused settings file, and otherwise
 * whatever the event loop returns.
 */
#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "core/Version.h"
#include "platform/audio/PortAudioSystem.h"
#include "platform/process/CommandSignals.h"
#include "platform/render/QtSession.h"
#include "platform/ui/Icons.h"
#include "platform/ui/MainFrame.h"
#include "shell/FileCommands.h"
#include "shell/FrameTiming.h"
#include "shell/SettingsFile.h"

namespace {

constexpr const char* kUsage =
    "usage: kelvane [--settings SETTINGS.ini] [--timing] [FILE]\n"
    "The Kelvane two-channel signal analyser. FILE (WAV, FLAC, AIFF, Ogg ...) is\n"
    "opened as Signal > Read opens it.\n"
    "  --settings F  loads a settings file first, as Signal > Load Settings... does\n"
    "  --timing      on leaving, prints how promptly recorded frames reached the\n"
    "                display (as kelvane-cli record --timing does)\n"
    "  --help        this text\n"
    "  --version     the version\n"
    "kelvane-cli runs the same instrument without a window (kelvane-cli --help).\n";

}  // namespace

int main(int argc, char** argv) {
    // Taken before any other work and used only by FrameTimingReport once the event loop has
    // ended.
    const auto started = std::chrono::steady_clock::now();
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
    QString file, settings;
    bool timing = false;
    // Read after QApplication is built, so Qt's own options are already removed; mid(1) drops the
    // program name.
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        // Only the first --settings with a following word is taken. A second --settings, or one
        // given as the last word, falls through to the check below and is refused because it
        // starts with '-'.
        if (args[i] == QStringLiteral("--settings") && i + 1 < args.size() && settings.isEmpty()) {
            settings = args[++i];
            continue;
        }
        if (args[i] == QStringLiteral("--timing")) {
            timing = true;
            continue;
        }
        // Anything else starting with '-', or a second file name, prints the usage and ends with
        // status 2.
        if (args[i].startsWith('-') || !file.isEmpty()) {
            std::fprintf(stderr, "kelvane: unexpected argument \"%s\"\n%s", qPrintable(args[i]),
                         kUsage);
            return 2;
        }
        file = args[i];
    }
    if (!settings.isEmpty()) {
        // The result holds either a refusal text or the parsed settings.
        const auto read = kelvane::ReadSettingsFile(settings.toStdString());
        if (const auto* refusal = std::get_if<std::string>(&read)) {
            std::fprintf(stderr, "kelvane: --settings: %s\n", refusal->c_str());
            return 2;
        }
        // Settings apply before the window exists; entries the parser passed over are only warned
        // about and do not stop start-up.
        kelvane::ApplySettings(std::get<kelvane::ParsedSettings>(read));
        for (const std::string& skipped : std::get<kelvane::ParsedSettings>(read).skipped)
            std::fprintf(stderr, "kelvane: --settings: %s, passed over\n", skipped.c_str());
    }
    if (timing) kelvane::KeepFrameTiming();
    kelvane::RestoreProcessDefaults();
    QApplication::setOrganizationName(QStringLiteral("Kelvane"));
    QApplication::setApplicationName(QStringLiteral("Kelvane"));
    QApplication::setWindowIcon(kelvane::ApplicationIcon());
    // sound is declared before frame, so it is destroyed after the window; SetAudio keeps a
    // pointer to this local, which lives until main returns.
    kelvane::PortAudioSystem sound;
    kelvane::SetAudio(&sound);
    kelvane::MainFrame frame;
    frame.show();
    if (!file.isEmpty()) {
        // The path is copied into the lambda as a std::string; frame is the timer's context, and
        // it lives through exec().
        QTimer::singleShot(0, &frame, [&frame, path = file.toStdString()] {
            kelvane::ReadFile(path);
            frame.ShowState();
        });
    }
    const int status = QApplication::exec();
    // An empty report prints nothing.
    const std::string report = kelvane::FrameTimingReport(started);
    if (!report.empty()) std::fprintf(stderr, "kelvane: %s\n", report.c_str());
    return status;
}
