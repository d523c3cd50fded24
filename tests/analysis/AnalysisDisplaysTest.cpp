/*
 * Checks the filtering, correlation and orbit displays by filling the instrument's channel buffers
 * with synthetic samples, drawing one display through the DisplayTest fixture and reading back
 * labels, red pixel rows and the exported copy table. Each Draw rewrites instrument.copyTable and
 * copyColumnCount, so every check reads them right after the Draw it targets. Column 1 holds the
 * raw window and later columns hold the derived curve. Two tests call Correlate directly to pin
 * its normalisation, its zero padding past short windows and its exact agreement with a plain
 * lag-by-lag sum.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/Correlation.h"
#include "shell/RedrawView.h"
#include "support/DisplayTest.h"
#include "support/Instrument.h"
#include "support/Oracle.h"

namespace kelvane {
namespace {

// Filtering, correlation and orbit displays drawn through RedrawView.
class AnalysisDisplaysTest : public test::DisplayTest {
  protected:
    // Any channel other than 1 fills channel 2; the copy has no bound, and every call here passes
    // 4096 samples.
    void Fill(int channel, const std::vector<std::int16_t>& samples) {
        std::copy(samples.begin(), samples.end(),
                  channel == 1 ? instrument.ch1Samples : instrument.ch2Samples);
    }
};

TEST_F(AnalysisDisplaysTest, FilteringShowsTheWindowAndTheFilteredSignal) {
    // A 2000 Hz sine at 22050 Hz sits at 0.091 of the rate, inside the 0.05..0.15 band, so the
    // filtered column 2 stays within 200 of the raw column 1.
    Fill(1, test::SineSamples(4096, 4000, 2000, 22050));
    instrument.filterLowCut = 0.05;
    instrument.filterHighCut = 0.15;
    instrument.amplitudeScale = 0.8;
    Draw(DigitalFiltering);
    ExpectLabels({
        {400, 20, "WaveForm of Channel 1"},
        {400, 290, "Filtered signal"},
        {110, 320, "8192"},
        {110, 505, "-8192"},
        {720, 525, "0.02721"},
    });
    EXPECT_EQ(instrument.copyColumnCount, 2);
    EXPECT_EQ(instrument.copyTable[1][300], instrument.ch1Samples[300]);
    EXPECT_NEAR(instrument.copyTable[2][300], instrument.ch1Samples[300], 200);

    Draw(EnvelopeFiltering);
    EXPECT_EQ(TextAt(400, 290), "Envelop signal");
    for (int i = 100; i <= 512; ++i)
        ASSERT_NEAR(instrument.copyTable[2][i], 4000, 200) << i;
    // The envelope lies above the zero line: about 4000 / 8192 * 100 pixels.
    EXPECT_NEAR(RedRows(400, 320, 521).front(), 420 - 49, 3);
}

TEST_F(AnalysisDisplaysTest, OpenFilterReproducesTheUpperPlotAndBothChannelsActAsOne) {
    Fill(1, test::SineSamples(4096, 7000, 440, 22050));
    // A high cut of 0 leaves the filter open, so the filtered curve matches the raw one to within
    // 1; channelView 3 still titles and uses channel 1.
    instrument.filterHighCut = 0.0;
    instrument.channelView = 3;
    Draw(DigitalFiltering);
    EXPECT_EQ(TextAt(400, 20), "WaveForm of Channel 1");
    for (int i = 1; i <= 512; ++i) {
        ASSERT_LE(std::fabs(instrument.copyTable[2][i] - instrument.copyTable[1][i]), 1.0) << i;
    }
    // With the window starting at sample 4096, both panels draw a flat line on their middle rows
    // and the axis label reads 4096 / 22050 = 0.1858.
    instrument.displayOffset = 4096;
    Draw(DigitalFiltering);
    EXPECT_EQ(RedRows(300, 50, 251), std::vector<int>{150});
    EXPECT_EQ(RedRows(300, 320, 521), std::vector<int>{420});
    EXPECT_EQ(TextAt(120, 255), "0.1858");
}

TEST_F(AnalysisDisplaysTest, AutocorrelationOfASineRepeatsWithItsPeriod) {
    Fill(1, test::SineSamples(4096, 6000, 22050.0 / 50, 22050));  // period 50 samples
    Draw(CorrelationCH1);
    ExpectLabels({
        {400, 290, "Cross Correlation Coff."},
        {110, 320, "1"},
        {110, 505, "-1"},
    });
    const double* r = instrument.copyTable[2];
    // One period is 50 samples, so lags 50 and 100 agree and lag 25, half a period, mirrors lag
    // 50.
    EXPECT_NEAR(r[50], r[100], 0.01);
    EXPECT_NEAR(r[100], 512.0 / 605, 0.02);  // energy of 512 points over that of 605
    EXPECT_NEAR(r[25], -r[50], 0.02);
    EXPECT_EQ(instrument.copyColumnCount, 2);
}

TEST_F(AnalysisDisplaysTest, CrossCorrelationOfIdenticalAndNegatedChannels) {
    const auto sine = test::SineSamples(4096, 5000, 613, 22050, 0.2);
    Fill(1, sine);
    Fill(2, sine);
    // Cross correlation exports three columns; with equal channels column 3 equals channel 1's
    // autocorrelation, and negating channel 2 negates every lag.
    Draw(CrossCorrelation);
    EXPECT_EQ(TextAt(400, 385), "Cross Correlation Coff.");
    EXPECT_EQ(instrument.copyColumnCount, 3);
    std::vector<double> cross(instrument.copyTable[3], instrument.copyTable[3] + 513);
    Draw(CorrelationCH1);
    for (int i = 1; i <= 512; ++i)
        ASSERT_DOUBLE_EQ(cross[i], instrument.copyTable[2][i]) << i;
    std::vector<std::int16_t> negated(sine);
    for (auto& v : negated)
        v = static_cast<std::int16_t>(-v);
    Fill(2, negated);
    Draw(CrossCorrelation);
    for (int i = 1; i <= 512; ++i)
        ASSERT_NEAR(instrument.copyTable[3][i], -cross[i], 1e-12) << i;
}

TEST_F(AnalysisDisplaysTest, AnAllZeroWindowLiesOnMinusOneAndExportsZero) {
    // Without Fill the channel holds the fixture's zeros, so every coefficient is 0 and the curve
    // lies on row 520 at the -1 end of the lower panel.
    Draw(CorrelationCH2);
    EXPECT_EQ(TextAt(400, 20), "WaveForm of Channel 2");
    for (int x = 130; x < 700; x += 37)
        EXPECT_EQ(RedRows(x, 320, 521), std::vector<int>{520}) << x;
    for (int i = 1; i <= 512; ++i)
        ASSERT_EQ(instrument.copyTable[2][i], 0.0);
}

// Correlate sums 512 products per lag and divides by the root energies of the first r.size()
// samples of each signal. With 512 nonzero points out of 605, that energy equals the lag-0 sum, so
// r[0] is exactly 1.
TEST(CorrelateTest, NormalisesByTheEnergiesOfTheFirstHalf) {
    std::vector<double> x(1210, 0.0);
    for (int i = 0; i < 512; ++i)
        x[i] = (i % 7) - 3.0;
    std::vector<double> r(605);
    Correlate(x, x, r);
    EXPECT_DOUBLE_EQ(r[0], 1.0);  // points 512..604 are zero
    double direct = 0.0;
    for (int j = 0; j < 512; ++j)
        direct += x[j] * x[j + 3];
    double energy = 0.0;
    for (int j = 0; j < 605; ++j)
        energy += x[j] * x[j];
    EXPECT_DOUBLE_EQ(r[3], direct / energy);

    // Windows shorter than the sums need read zeros past their end.
    const std::vector<double> shortX(x.begin(), x.begin() + 600);
    // With 300 lags the energy covers only the first 300 samples, while the lag-3 sum still
    // reaches sample 514, so shortR[3] is the same sum over a smaller energy.
    std::vector<double> shortR(300, -7.0);
    Correlate(shortX, shortX, shortR);
    double shortEnergy = 0.0;
    for (int j = 0; j < 300; ++j)
        shortEnergy += x[j] * x[j];
    EXPECT_DOUBLE_EQ(shortR[3], direct / shortEnergy);
}

// Lags summed side by side give the one-lag-at-a-time sums to the bit, for
// windows longer and shorter than the sums and lag counts of any remainder.
TEST(CorrelateTest, TheSameNumbersAsOneLagAtATime) {
    std::uint64_t state = 99;
    const auto noise = [&] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(static_cast<std::int16_t>(state >> 48));
    };
    // Sizes from 1210 down to 37 make windows longer and shorter than the 512-term sum, and lag
    // counts of size / 2 both odd and even.
    for (const std::size_t size : {1210u, 1000u, 700u, 300u, 37u}) {
        std::vector<double> x(size), y(size);
        for (std::size_t i = 0; i < size; ++i) {
            x[i] = noise();
            y[i] = noise();
        }
        const std::size_t lags = size / 2;
        std::vector<double> r(lags), want(lags);
        Correlate(x, y, r);
        const auto at = [](const std::vector<double>& w, std::size_t i) { return i < w.size() ? w[i] : 0.0; };
        double ex = 0.0, ey = 0.0;
        for (std::size_t i = 0; i < lags; ++i) {
            ex += x[i] * x[i];
            ey += y[i] * y[i];
            double sum = 0.0;
            for (std::size_t j = 0; j < 512; ++j)
                sum += at(x, j) * at(y, i + j);
            want[i] = sum;
        }
        for (std::size_t i = 0; i < lags; ++i) {
            // ASSERT_EQ compares bit for bit, so the reference keeps Correlate's order: each lag
            // summed from j = 0, then divided by the product of two separate square roots.
            want[i] /= std::sqrt(ex) * std::sqrt(ey);
            ASSERT_EQ(r[i], want[i]) << size << " samples, lag " << i;
        }
    }
}

TEST_F(AnalysisDisplaysTest, OrbitOfEqualChannelsIsTheRisingDiagonal) {
    std::vector<std::int16_t> ramp(4096);
    for (int i = 0; i < 4096; ++i)
        ramp[i] = static_cast<std::int16_t>((i % 600) * 30 - 9000);
    Fill(1, ramp);
    Fill(2, ramp);
    Draw(OrbitAnalysis);
    EXPECT_EQ(TextAt(400, 30), "Orbit of Channel1 & Channel2");
    const PlotLabel* zero = nullptr;
    for (const PlotLabel& label : view.canvas().labels) {
        if (label.text == "0") zero = &label;
    }
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->align, 1);  // keeps the title's centring
    EXPECT_EQ(TextAt(200, 480), "-10240");
    // Points (v, v) lie on the line from lower left to upper right.
    const int v = 3000;
    // At 200 / 10240 pixels per unit, v = 3000 lands at x = 458, y = 211 above the centre row 270,
    // while the mirrored row 328 below stays white.
    const int x = static_cast<int>(400 + 200.0 / 10240 * v);
    const int y = static_cast<int>(270 - 200.0 / 10240 * v);
    EXPECT_EQ(view.canvas().Pixel(x, y), 0xFF0000u);
    EXPECT_EQ(view.canvas().Pixel(x, 270 + 200 * v / 10240), 0xFFFFFFu);

    // Negating channel 2 turns the rising diagonal into the falling one through (458, 328); column
    // 2 then carries the negated samples at the same index.
    for (auto& s : ramp)
        s = static_cast<std::int16_t>(-s);
    Fill(2, ramp);
    Draw(OrbitAnalysis);
    EXPECT_EQ(view.canvas().Pixel(x, static_cast<int>(270 + 200.0 / 10240 * v)), 0xFF0000u);
    EXPECT_EQ(instrument.copyColumnCount, 2);
    EXPECT_EQ(instrument.copyTable[2][5], ramp[5]);
}

}  // namespace
}  // namespace kelvane
