/*
 * Tests the band filter in three layers: DesignBandResponse fills a gain table over frequency
 * bins, FilterSignal filters int16 samples in place in band-pass or envelope mode, and the dialog
 * helpers parse the order and edge fields into the instrument and plot the gain curve. Edges are
 * fractions of the sample rate, with 0 switching that side off and 0.5 at Nyquist. The dialog
 * tests reset the shared instrument before and after their edits.
 */
#include "analysis/BandFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/FilterDesign.h"
#include "core/PlotCanvas.h"
#include "core/Primitives.h"
#include "support/Instrument.h"
#include "support/Oracle.h"

namespace kelvane {
namespace {

// The table is 1-based: bin k holds the gain at (k - 1) / n of the rate, so bin 257 of 1024 is
// 0.25, and the -1 prefill would show any bin left unwritten.
std::vector<double> Response(int order, double low, double high, int n = 1024) {
    std::vector<double> h(n + 1, -1.0);
    DesignBandResponse(order, n, low, high, h.data());
    return h;
}

TEST(DesignBandResponseTest, BothSectionsOffIsUnityEverywhere) {
    const auto h = Response(8, 0.0, 0.0);
    for (int k = 1; k <= 1024; ++k)
        ASSERT_EQ(h[k], 1.0) << k;
}

TEST(DesignBandResponseTest, LowPassIsHalfPowerAtItsEdgeAndUnityAtDc) {
    const auto h = Response(8, 0.0, 0.25);
    EXPECT_EQ(h[1], 1.0);
    EXPECT_NEAR(h[257], std::sqrt(0.5), 1e-6);  // bin 256 = 0.25 of the rate
    EXPECT_LT(h[400], 1e-3);
    // Mirrored negative frequencies and a Nyquist copy of the bin below.
    for (int i = 2; i <= 512; ++i)
        ASSERT_EQ(h[1026 - i], h[i]) << i;
    EXPECT_EQ(h[513], h[512]);
}

TEST(DesignBandResponseTest, BandPassHasNoDcAndIsScaledToAPeakOfOne) {
    for (int order : {1, 4, 8, 20}) {
        // Whatever the order, DC gets no gain and the largest gain over bins 1..512 is scaled to
        // exactly 1; bin 155 is 0.15 of the rate, the centre of 0.1..0.2.
        const auto h = Response(order, 0.1, 0.2);
        EXPECT_EQ(h[1], 0.0) << order;
        EXPECT_DOUBLE_EQ(*std::max_element(h.begin() + 1, h.begin() + 513), 1.0) << order;
        EXPECT_LT(h[11], h[155]);  // 0.01 of the rate is well outside the band
    }
    // A high-pass at Nyquist: tiny raw gain, raised so its last bin reads 1.
    const auto edge = Response(8, 0.5, 0.0);
    EXPECT_DOUBLE_EQ(edge[512], 1.0);
    EXPECT_LT(edge[400], 1e-3);
}

class FilterSignalTest : public ::testing::Test {
  protected:
    static std::vector<std::int16_t> Filtered(FilterMode mode, double low, double high,
                                              std::vector<std::int16_t> samples, int order = 8) {
        FilterSignal(mode, order, low, high, samples);
        return samples;
    }
};

// Both edges at 0 keep the gain at 1, so only the conversion back to int16 can change a sample, by
// at most 1 and never away from zero.
TEST_F(FilterSignalTest, AnOpenFilterReturnsTheInputUpToTruncation) {
    const auto in = test::SineSamples(1024, 12000, 700, 22050, 0.3);
    const auto out = Filtered(FilterMode::BandPass, 0.0, 0.0, in);
    for (int i = 0; i < 1024; ++i) {
        ASSERT_LE(std::abs(out[i] - in[i]), 1) << i;
        ASSERT_LE(std::abs(out[i]), std::abs(in[i])) << i;  // truncation toward zero
    }
}

TEST_F(FilterSignalTest, InBandSinePassesAndOutOfBandSineIsStopped) {
    // The band 0.05..0.15 of 22050 Hz is 1102..3307 Hz.
    const auto inBand = test::SineSamples(1024, 8000, 2000, 22050);
    const auto outOfBand = test::SineSamples(1024, 8000, 300, 22050);
    const auto passed = Filtered(FilterMode::BandPass, 0.05, 0.15, inBand);
    const auto stopped = Filtered(FilterMode::BandPass, 0.05, 0.15, outOfBand);
    int worstPassed = 0, worstStopped = 0;
    for (int i = 100; i < 900; ++i) {
        worstPassed = std::max(worstPassed, std::abs(passed[i] - inBand[i]));
        worstStopped = std::max(worstStopped, std::abs(int(stopped[i])));
    }
    EXPECT_LT(worstPassed, 200);  // ripple of the block seams and the skirt
    EXPECT_LT(worstStopped, 80);
    // Across the seam between the blocks (samples 959/960) the sine goes on.
    for (int i = 940; i < 990; ++i)
        EXPECT_NEAR(passed[i], inBand[i], 250) << i;
}

// A low-pass of 0..0.1 spreads the impulse at sample 1020 over its neighbours; those past 1023
// reappear at the start because the block is filtered as one circular period.
TEST_F(FilterSignalTest, FirstSamplesCarryTheCircularHeadOfTheBlock) {
    std::vector<std::int16_t> impulse(1024, 0);
    impulse[1020] = 30000;
    const auto out = Filtered(FilterMode::BandPass, 0.0, 0.1, impulse);
    int head = 0;
    for (int i = 0; i < 10; ++i)
        head = std::max(head, std::abs(int(out[i])));
    EXPECT_GT(head, 100);  // the impulse's tail wraps into the start
}

// The band-pass has no DC gain, so the offset of 3000 goes and the envelope tracks the sine's
// amplitude of 6000 without going negative.
TEST_F(FilterSignalTest, EnvelopeOfAnInBandSineIsItsAmplitudeWithoutDc) {
    auto in = test::SineSamples(1024, 6000, 2000, 22050);
    for (auto& v : in)
        v = static_cast<std::int16_t>(v + 3000);  // DC offset
    const auto env = Filtered(FilterMode::Envelope, 0.05, 0.15, in);
    for (int i = 100; i < 900; ++i)
        ASSERT_NEAR(env[i], 6000, 250) << i;
    for (int i = 0; i < 1024; ++i)
        ASSERT_GE(env[i], 0);
}

TEST_F(FilterSignalTest, OutputBeyondSixteenBitsIsClampedNotWrapped) {
    // A full-scale square wave's fundamental is 4/pi times its amplitude.
    std::vector<std::int16_t> square(1024);
    // A period of 64 samples puts the fundamental at 1/64 = 0.0156 of the rate, inside
    // 0.005..0.02, and the third harmonic at 0.047 outside; the passed fundamental peaks near 4/pi
    // * 32767 = 41721, beyond int16.
    for (int i = 0; i < 1024; ++i)
        square[i] = (i / 32) % 2 == 0 ? 32767 : -32767;
    const auto out = Filtered(FilterMode::BandPass, 0.005, 0.02, square);
    int top = 0, bottom = 0;
    for (int i = 64; i < 960; ++i) {
        top += out[i] == 32767;
        bottom += out[i] == -32768;
        // Signs are checked only where the fundamental exceeds half its peak, away from zero
        // crossings; a wrapped overflow would flip the sign there.
        const double fundamental = std::sin(2 * M_PI * (i + 0.5) / 64);
        if (std::fabs(fundamental) > 0.5) {
            ASSERT_EQ(out[i] > 0, fundamental > 0) << "sign flipped at " << i;
        }
    }
    EXPECT_GT(top, 10);
    EXPECT_GT(bottom, 10);
}

TEST_F(FilterSignalTest, AShortSignalReadsZerosPastItsEnd) {
    // 100 samples in a 1124-sample buffer: the guard samples after the end are
    // neither read nor written.
    std::vector<std::int16_t> buffer(1124, 5000);
    for (int i = 0; i < 100; ++i)
        buffer[i] = static_cast<std::int16_t>(3000 * std::sin(2 * M_PI * i / 16));
    std::vector<std::int16_t> padded(1024, 0);
    std::copy_n(buffer.begin(), 100, padded.begin());
    // A 100-sample span gives the same output as those samples zero-padded to 1024, and the 1024
    // guard samples after it keep their 5000.
    FilterSignal(FilterMode::BandPass, 8, 0.02, 0.2, std::span(buffer).first(100));
    const auto expected = Filtered(FilterMode::BandPass, 0.02, 0.2, padded);
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + 100, expected.begin()));
    EXPECT_EQ(std::count(buffer.begin() + 100, buffer.end(), 5000), 1024);
}

TEST(FilterDesignFieldsTest, ComputeClampsOrderAndEdges) {
    test::ResetInstrument();
    // After a reset the fields show order 8 and edges 0 and 0.25, printed with six decimals.
    const FilterFields opened = OpenFilterFields();
    EXPECT_EQ(opened.order, "8");
    EXPECT_EQ(opened.lowCut, "0.000000");
    EXPECT_EQ(opened.highCut, "0.250000");
    const struct {
        const char *order, *low, *high;
        int wantOrder;
        double wantLow, wantHigh;
    } cases[] = {
        {"0", "0.7", "-0.1", 1, 0.5, 0.0},        {"-3", "0.1", "0.3", 1, 0.1, 0.3},
        {"text", "", "x", 1, 0.0, 0.0},           {"25", "0.2abc", "0.5", 20, 0.2, 0.5},
        {"12.9", "0.05", "0.45", 12, 0.05, 0.45}, {"65537", "0", "0", 1, 0.0, 0.0},
    };
    // Per the cases, the order is clamped into 1..20 with text or 0 giving 1 and 12.9 truncated to
    // 12, edges are clamped into 0..0.5, empty or text edges give 0, and a numeric prefix such as
    // 0.2abc is kept.
    for (const auto& c : cases) {
        ComputeFilterFields({c.order, c.low, c.high});
        EXPECT_EQ(instrument.filterOrder, c.wantOrder) << c.order;
        EXPECT_EQ(instrument.filterLowCut, c.wantLow) << c.low;
        EXPECT_EQ(instrument.filterHighCut, c.wantHigh) << c.high;
    }
    test::ResetInstrument();
}

TEST(FilterDesignFieldsTest, ResponsePlotDrawsTheGainCurve) {
    test::ResetInstrument();
    // With the reset settings, a low-pass of order 8 up to 0.25, the red curve starts at gain 1 on
    // the left and is near 0 by 0.43 of the rate.
    PlotCanvas canvas(300, 150);
    DrawFilterResponsePlot(canvas);
    EXPECT_EQ(canvas.Pixel(30, 27), 0xFF0000u);    // gain 1 at 0 Hz
    EXPECT_EQ(canvas.Pixel(250, 139), 0xFF0000u);  // 0.43 of the rate: gain near 0
    EXPECT_EQ(canvas.Pixel(35, 20), 0xC0C0C0u);    // silver plot area
    EXPECT_EQ(canvas.Pixel(285, 100), 0x000000u);  // right border
    EXPECT_EQ(canvas.Pixel(81, 15), 0x000000u);    // a dotted column line starts at the top
    EXPECT_EQ(canvas.Pixel(81, 16), 0xC0C0C0u);
    EXPECT_EQ(canvas.Pixel(81, 20), 0x000000u);    // every 5 pixels
    EXPECT_EQ(canvas.Pixel(290, 100), 0xFFFFFFu);  // nothing outside
    test::ResetInstrument();
}

}  // namespace
}  // namespace kelvane
