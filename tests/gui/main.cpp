#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>

#include "platform/process/CommandSignals.h"
#include "platform/render/QtSession.h"

int main(int argc, char** argv) {
    kelvane::CommandSignals::BlockInAllThreads();  // user programs post commands with it
    ::testing::InitGoogleTest(&argc, argv);
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // What the window remembers goes to a folder of this run, never the user's.
    char config[] = "/tmp/kelvane-gui-tests-XXXXXX";
    if (::mkdtemp(config) == nullptr) return 1;
    setenv("XDG_CONFIG_HOME", config, 1);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kelvane"));
    QApplication::setApplicationName(QStringLiteral("Kelvane"));
    kelvane::RestoreProcessDefaults();
    const int status = RUN_ALL_TESTS();
    std::filesystem::remove_all(config);
    return status;
}
