#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "platform/process/CommandSignals.h"
#include "platform/render/QtSession.h"

int main(int argc, char** argv) {
    kelvane::CommandSignals::BlockInAllThreads();  // user programs post commands with it
    ::testing::InitGoogleTest(&argc, argv);
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    kelvane::RestoreProcessDefaults();
    return RUN_ALL_TESTS();
}
