/*
 * Tests CurveDataText, which writes the instrument's copy table as CR LF text. The first line
 * holds the column count and the second 512, followed by 513 rows of tab-separated %f values.
 * Columns are read from copyTable index 1 up to copyColumnCount, and a count larger than the table
 * is written as 9.
 */
#include "core/CurveData.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "support/Instrument.h"

namespace kelvane {
namespace {

// Lines of a CR LF text, each checked to end with CR LF.
std::vector<std::string> CrLfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        // A missing CR LF is reported and ends the split, so any unterminated tail is left out of
        // the result.
        EXPECT_NE(end, std::string::npos) << "unterminated line at " << start;
        if (end == std::string::npos) break;
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

using CurveDataTest = test::InstrumentTest;

TEST_F(CurveDataTest, NoColumnsGivesTheCountAnd512Only) {
    EXPECT_EQ(CurveDataText(instrument), "0\r\n512\r\n");
}

TEST_F(CurveDataTest, ThreeColumnsGive515LinesOfTabSeparatedFixedPointValues) {
    instrument.copyColumnCount = 3;
    for (int j = 1; j <= 3; ++j) {
        for (int i = 0; i <= 512; ++i)
            instrument.copyTable[j][i] = j * 1000 + i * 0.25;
    }
    instrument.copyTable[4][7] = 99.0;  // beyond the count: not exported
    const std::vector<std::string> lines = CrLfLines(CurveDataText(instrument));
    ASSERT_EQ(lines.size(), 515u);
    EXPECT_EQ(lines[0], "3");
    EXPECT_EQ(lines[1], "512");
    EXPECT_EQ(lines[2], "1000.000000\t2000.000000\t3000.000000");
    EXPECT_EQ(lines[514], "1128.000000\t2128.000000\t3128.000000");
}

TEST_F(CurveDataTest, HugeValuesInEightColumnsAreWrittenInFull) {
    instrument.copyColumnCount = 8;
    for (int j = 1; j <= 8; ++j) {
        for (int i = 0; i <= 512; ++i)
            instrument.copyTable[j][i] = -1e300;
    }
    const std::string text = CurveDataText(instrument);
    const std::vector<std::string> lines = CrLfLines(text);
    ASSERT_EQ(lines.size(), 515u);
    char expected[400];
    std::snprintf(expected, sizeof expected, "%f", -1e300);
    EXPECT_EQ(lines[300].substr(0, lines[300].find('\t')), expected);
    // %f writes every integer digit of -1e300, about 300, so 8 columns × 513 rows pass this size
    // with room to spare.
    EXPECT_GT(text.size(), 8u * 513u * 300u);  // far beyond a 64 KB block
}

TEST_F(CurveDataTest, ACountBeyondTheTableIsHeldToItsColumns) {
    instrument.copyColumnCount = 50;
    const std::vector<std::string> lines = CrLfLines(CurveDataText(instrument));
    ASSERT_EQ(lines.size(), 515u);
    EXPECT_EQ(lines[0], "9");
}

}  // namespace
}  // namespace kelvane
