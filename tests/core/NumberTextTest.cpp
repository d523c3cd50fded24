/*
 * Checks three readers of numbers in text against tables of inputs. ParseInt and ParseDouble
 * accept the whole string or return std::nullopt. LeadingDouble reads the longest numeric prefix
 * and gives 0.0 when there is none.
 */
#include "core/NumberText.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(NumberTextTest, WholeNumbersAreOneSignAndDigitsInTheIntRange) {
    // The int minimum is written -2147483647 - 1 because 2147483648 alone is not an int literal,
    // so -2147483648 would have type long.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"0", 0},
        {"+17", 17},
        {"-5", -5},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"+-5", std::nullopt},
        {"--5", std::nullopt},
        {"1.5", std::nullopt},
        {"12abc", std::nullopt},
        {" 7", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"0x10", std::nullopt},
    };
    // Each failing row's input is streamed with its check, so the failure names it.
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ParseInt(text), value) << text;
}

TEST(NumberTextTest, DecimalNumbersAreFiniteWithAnOptionalFractionAndExponent) {
    // The passing rows include 1.7976931348623157e308, the largest finite double, and 4.9e-324,
    // the smallest subnormal. The rejected rows cover overflow, special words, a dangling exponent
    // and hex floats.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"1.5", 1.5},
        {"-1.5e3", -1500.0},
        {".25", 0.25},
        {"7.", 7.0},
        {"+2E-2", 0.02},
        {"1.7976931348623157e308", 1.7976931348623157e308},
        {"4.9e-324", 4.9e-324},
        {"1e999", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e", std::nullopt},
        {".", std::nullopt},
        {"1,5", std::nullopt},
        {"", std::nullopt},
        {"0x1p3", std::nullopt},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ParseDouble(text), value) << text;
}

TEST(NumberTextTest, TheLeadingNumberIsTheLongestDecimalPrefix) {
    EXPECT_EQ(LeadingDouble("2.5.6"), 2.5);
    EXPECT_EQ(LeadingDouble("-.5e1x"), -5.0);
    // The dangling 'e' is not part of the prefix, so only "1" is read.
    EXPECT_EQ(LeadingDouble("1e"), 1.0);
    // An out-of-range prefix counts as no number at all, the same as "loud".
    EXPECT_EQ(LeadingDouble("1e999"), 0.0);
    EXPECT_EQ(LeadingDouble("loud"), 0.0);
}

}  // namespace
}  // namespace kelvane
