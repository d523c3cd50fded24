/*
 * Runs the platform tests with an OffscreenGui built from the command line and kept alive for the
 * whole run.
 */
#include <gtest/gtest.h>

#include "platform/render/QtSession.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // It is constructed after gtest has removed its own flags and is destroyed only once all tests
    // have returned.
    const kelvane::OffscreenGui gui(argc, argv);
    return RUN_ALL_TESTS();
}
