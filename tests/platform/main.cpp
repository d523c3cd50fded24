#include <gtest/gtest.h>

#include <QGuiApplication>

#include "platform/render/QtSession.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const auto gui = kelvane::StartOffscreenGui(argc, argv);
    return RUN_ALL_TESTS();
}
