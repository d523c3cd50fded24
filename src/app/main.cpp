#include <QApplication>

#include "platform/audio/PortAudioSystem.h"
#include "platform/process/CommandSignals.h"
#include "platform/render/QtSession.h"
#include "platform/ui/Icons.h"
#include "platform/ui/MainFrame.h"

int main(int argc, char** argv) {
    kelvane::CommandSignals::BlockInAllThreads();
    QApplication app(argc, argv);
    kelvane::RestoreProcessDefaults();
    QApplication::setApplicationName(QStringLiteral("Kelvane"));
    QApplication::setWindowIcon(kelvane::ApplicationIcon());
    kelvane::PortAudioSystem sound;
    kelvane::SetAudio(&sound);
    kelvane::MainFrame frame;
    frame.show();
    return QApplication::exec();
}
