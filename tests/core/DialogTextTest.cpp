/*
 * Tests the reading of text typed into dialogs. ReadDialogInt accepts only a whole, optionally
 * signed decimal that fits an int, surrounding spaces allowed, and gives 0 for anything else.
 * ReadDialogDouble takes the longest numeric prefix of its text, and gives 0.0 when there is no
 * number or the result is not finite.
 */
#include "core/DialogText.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(DialogTextTest, IntegersAreWholeSignedDecimalsOrZero) {
    const std::pair<const char*, int> cases[] = {
        {"-20", -20},      {" 42 ", 42},
        {"+7", 7},         {"abc", 0},
        {"12abc", 0},      {"1.5", 0},
        {"", 0},           {"-", 0},
        {"+-5", 0},        {"2147483647", 2147483647},
        {"2147483648", 0}, {"-2147483648", -2147483647 - 1},
    };
    for (auto [text, value] : cases)
        EXPECT_EQ(ReadDialogInt(text), value) << text;
    EXPECT_EQ(ReadDialogInt(std::string(79, '1') + "5"), 0);  // cut to 79 digits: too big
    EXPECT_EQ(DialogInt(-20), "-20");
}

TEST(DialogTextTest, DoublesTakeTheLongestNumericPrefix) {
    const std::pair<const char*, double> cases[] = {
        {"1500.000000", 1500.0},
        {"  -5", -5.0},
        {"3e3Hz", 3000.0},
        {" 123.5Hz", 123.5},
        {"abc", 0.0},
        {"", 0.0},
        {".5", 0.5},
        {"inf", 0.0},
        {"1e999", 0.0},
    };
    for (auto [text, value] : cases)
        EXPECT_EQ(ReadDialogDouble(text), value) << text;
}

}  // namespace
}  // namespace kelvane
