/*
 * Checks the round trip between the network dialog's text fields and the instrument state.
 * OpenNetFields reads the stored share address, refresh period and cycle choice as text and an
 * index, and SetNetFields parses edited fields back into the instrument, trimming blanks around
 * the number, cutting an overlong address and turning an out-of-range choice into 0.
 */
#include "network/NetParameters.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/InstrumentState.h"
#include "support/Instrument.h"

namespace kelvane {
namespace {

using NetParametersTest = test::InstrumentTest;

TEST_F(NetParametersTest, OpensWithTheSettingsAndStoresThemAsTyped) {
    NetFields fields = OpenNetFields();
    EXPECT_EQ(fields.address, "");
    EXPECT_EQ(fields.refreshMs, "1000");
    EXPECT_EQ(fields.type, 0);
    fields = {"192.168.1.20", " 250 ", 1};
    SetNetFields(fields);
    EXPECT_STREQ(instrument.shareAddress, "192.168.1.20");
    EXPECT_EQ(instrument.netRefreshMs, 250);
    EXPECT_EQ(instrument.netCycle, 1);
    SetNetFields({std::string(100, '9'), "-40", -1});
    EXPECT_EQ(std::strlen(instrument.shareAddress), 79u);  // at most 79 characters
    EXPECT_EQ(instrument.netRefreshMs, -40);               // no limit: the timer runs at 1 ms
    EXPECT_EQ(instrument.netCycle, 0);
    // A stored cycle that matches no choice in the dialog opens as index -1.
    instrument.netCycle = 7;
    EXPECT_EQ(OpenNetFields().type, -1);
}

}  // namespace
}  // namespace kelvane
