#pragma once

#include <gtest/gtest.h>

#include "core/InstrumentState.h"

namespace kelvane::test {

// Puts every field of the process-wide instrument back to its default, in place.
void ResetInstrument();

// A test whose instrument state starts from the defaults.
class InstrumentTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetInstrument(); }
    void TearDown() override { ResetInstrument(); }
};

}  // namespace kelvane::test
