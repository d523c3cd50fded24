/*
 * Tests the wavelet decompositions, the colour ramp, the two wavelet displays and the wavelet
 * dialog. Both transforms read a 512-point signal from copyTable column 1 at positions 1..512 and
 * write curve c into column 2 + c, leaving column 1 untouched. FirWaveletTransform runs a chosen
 * filter pair for a given number of levels, while FftWaveletTransform splits by octave under the
 * instrument's waveletType and waveletCutoff. The display tests draw from the channel buffers and
 * check map colours, labels and the exported columns.
 */
#include "analysis/Wavelets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

#include "analysis/WaveletDisplays.h"
#include "analysis/WaveletParameters.h"
#include "core/PlotCanvas.h"
#include "core/Primitives.h"
#include "shell/RedrawView.h"
#include "support/DisplayTest.h"
#include "support/Instrument.h"
#include "support/Oracle.h"

namespace kelvane {
namespace {

class WaveletsTest : public test::InstrumentTest {
  protected:
    // Puts a signal into column 1 (position k = point k-1).
    void Signal(const std::function<double(int)>& f) {
        for (int k = 1; k <= 512; ++k)
            instrument.copyTable[1][k] = f(k - 1);
    }
    double Curve(int curve, int position) { return instrument.copyTable[2 + curve][position]; }
    // The default range 60..450 keeps the wrapped edges of the transforms out of the RMS.
    double Rms(int curve, int from = 60, int to = 450) {
        double sum = 0;
        for (int k = from; k <= to; ++k)
            sum += Curve(curve, k) * Curve(curve, k);
        return std::sqrt(sum / (to - from + 1));
    }
};

TEST_F(WaveletsTest, AConstantGoesToTheSmoothCurveOfEveryPair) {
    // Each level scales a constant by its pair's smooth-filter sum, so six levels leave 1000 *
    // s^6, about 993.4 for s = 0.9989, while every detail stays within 1.1 of 0.
    const double bSums[4] = {0.9989, 1.0, 1.0, 1.0};
    for (int algorithm = 0; algorithm < 4; ++algorithm) {
        Signal([](int) { return 1000.0; });
        FirWaveletTransform(InstrumentCurves(), WaveletFilters(algorithm), 6);
        EXPECT_NEAR(Curve(6, 256), 1000 * std::pow(bSums[algorithm], 6), 0.01) << algorithm;
        for (int level = 0; level < 6; ++level) {
            EXPECT_NEAR(Curve(level, 256), 0.0, 1.1) << algorithm << " level " << level;
        }
        EXPECT_EQ(instrument.copyTable[1][256], 1000.0);  // the signal stays in column 1
    }
}

TEST_F(WaveletsTest, AntisymmetricalDetailsOfARampAreConstantAwayFromTheEdges) {
    Signal([](int i) { return 10.0 * i; });
    FirWaveletTransform(InstrumentCurves(), WaveletFilters(AntisymmetricalWavelet), 6);
    // With the antisymmetrical pair, the first three detail curves of a ramp are flat from
    // position 100 to 400.
    for (int level = 0; level < 3; ++level) {
        const double mid = Curve(level, 256);
        for (int k = 100; k <= 400; ++k)
            ASSERT_NEAR(Curve(level, k), mid, 1e-6) << level << "," << k;
    }
    EXPECT_GT(std::fabs(Curve(0, 512) - Curve(0, 256)), 100);  // the wrap sees the jump back to 0
}

TEST_F(WaveletsTest, FftBandsCatchASineInItsOctave) {
    instrument.waveletAlgorithm = FftWavelet;
    instrument.waveletCutoff = 9;
    const struct {
        double fraction;  // of the sample rate
        int curve;
    } cases[] = {{3.0 / 8, 0}, {3.0 / 16, 1}, {3.0 / 64, 3}, {3.0 / 512, 6}};
    // As these cases place them, curve c holds the octave from 1/2^(c+2) to 1/2^(c+1) of the rate:
    // 3/8 falls in curve 0 and 3/512 in curve 6. A sine of 4000 has an RMS of 4000 / sqrt(2) =
    // 2828.
    for (const auto& c : cases) {
        Signal([&](int i) { return 4000 * std::sin(2 * M_PI * c.fraction * i); });
        FftWaveletTransform(InstrumentCurves());
        for (int curve = 0; curve < 7; ++curve) {
            if (curve == c.curve) {
                EXPECT_NEAR(Rms(curve), 4000 / std::sqrt(2.0), 250) << c.fraction;
            } else {
                EXPECT_LT(Rms(curve), 600) << c.fraction << " curve " << curve;
            }
        }
    }
}

TEST_F(WaveletsTest, EnvelopeCurvesAreNonNegativeAndTheImaginaryPartIsInQuadrature) {
    instrument.waveletAlgorithm = FftWavelet;
    Signal([](int i) { return 3000 * std::cos(2 * M_PI * 3.0 / 8 * i); });
    // Type 2 gives an envelope, never negative and near the cosine's amplitude of 3000; type 1
    // gives the quadrature part.
    instrument.waveletType = 2;
    FftWaveletTransform(InstrumentCurves());
    for (int curve = 0; curve < 7; ++curve) {
        for (int k = 1; k <= 512; ++k)
            ASSERT_GE(Curve(curve, k), 0.0);
    }
    EXPECT_NEAR(Curve(0, 256), 3000, 300);
    instrument.waveletType = 1;
    FftWaveletTransform(InstrumentCurves());
    // A cosine turns into a sine: at point 255 the cosine's phase is a multiple of pi/4.
    const double phase = 2 * M_PI * 3.0 / 8 * 255;
    EXPECT_NEAR(Curve(0, 256), 3000 * std::sin(phase), 300);
}

TEST_F(WaveletsTest, PreviewsOfTheDialog) {
    double preview[256];
    instrument.waveletAlgorithm = FftWavelet;
    // The FFT preview peaks between 40 and 50 in its first 250 points. The FIR preview decomposes
    // an impulse of 800 at position 251 into the copy table and shows column 6 there as preview
    // index 125, without changing copyColumnCount.
    FftWaveletPreview(preview);
    const double peak = *std::max_element(preview, preview + 250);
    EXPECT_LE(peak, 50.0);
    EXPECT_GT(peak, 40.0);
    instrument.waveletAlgorithm = SymmetricalWavelet;
    instrument.copyColumnCount = 3;
    FirWaveletPreview(preview);
    EXPECT_EQ(instrument.copyTable[1][251], 800.0);  // the impulse decomposition stays
    EXPECT_EQ(preview[125], instrument.copyTable[6][251]);
    EXPECT_EQ(instrument.copyColumnCount, 3);
    EXPECT_NE(preview[125], 0.0);
}

TEST(WaveletRampTest, ColoursAndIndices) {
    // The index maps -R..R linearly onto 0..255 with 0 at 128 and clamps beyond; colours run from
    // blue through white at 128 to red at 255, with index 64 the light blue 0xFF8080.
    EXPECT_EQ(WaveletRampIndex(0.0, 10240), 128);
    EXPECT_EQ(WaveletRampIndex(-10240, 10240), 0);
    EXPECT_EQ(WaveletRampIndex(10240, 10240), 255);
    EXPECT_EQ(WaveletRampIndex(1e9, 10240), 255);
    EXPECT_EQ(WaveletRampColor(0), 0xFF0000);    // pure blue, packed 0x00BBGGRR
    EXPECT_EQ(WaveletRampColor(128), 0xFFFFFF);  // white
    EXPECT_EQ(WaveletRampColor(255), 0x0101FF);  // (255, 1, 1)
    EXPECT_EQ(WaveletRampColor(64), 0xFF8080);
}

using WaveletDisplaysTest = test::DisplayTest;

TEST_F(WaveletDisplaysTest, SilenceDrawsFlatCurvesAndAWhiteMap) {
    Draw(WaveletColor);
    EXPECT_EQ(TextAt(350, 20), "WaveForm & Wavelet of Channel 1");
    for (int y = 231; y < 439; y += 11) {
        for (int x = 125; x < 615; x += 37)
            ASSERT_EQ(view.canvas().Pixel(x, y), 0xFFFFFFu);
    }
    // On a silent channel the frequency axis tops out at 22050 / 2 = 11025; the swatch reads
    // 0xFF0101 because canvas pixels are 0xRRGGBB while ramp colours are 0x00BBGGRR.
    ExpectLabels({
        {630, 222, "11025.000000"},
        {630, 432, "0.000000"},
        {135, 486, "5120"},
        {385, 456, "-10240"},
    });
    EXPECT_EQ(view.canvas().Pixel(125, 465), 0xFF0101u);  // the swatch of index 255
    EXPECT_EQ(instrument.copyColumnCount, 8);

    Draw(WaveletLine);
    // The line display draws the silent curves as eight red lines, 60 pixels apart from row 80.
    for (int b = 0; b < 8; ++b)
        EXPECT_EQ(view.canvas().Pixel(300, 80 + 60 * b), 0xFF0000u) << b;
    EXPECT_EQ(TextAt(110, 132), "D5");
    EXPECT_EQ(TextAt(620, 535), "0.02268");
}

TEST_F(WaveletDisplaysTest, ATopBandSineAlternatesBetweenLightBlueAndPink) {
    const auto s = test::SineSamples(4096, 5120, 22050 * 3.0 / 8, 22050, 0.4);
    std::copy(s.begin(), s.end(), instrument.ch2Samples);
    instrument.channelView = 2;
    instrument.displayStep = 2;
    instrument.waveletAlgorithm = FftWavelet;
    instrument.waveletCutoff = 9;
    Draw(WaveletColor);
    EXPECT_EQ(TextAt(350, 20), "WaveForm & Wavelet of Channel 2");
    // displayStep 2 halves the top frequency to 11025 / 2 = 5512.5.
    EXPECT_EQ(TextAt(630, 222), "5512.500000");  // F halves with displayStep 2
    instrument.displayStep = 1;
    Draw(WaveletColor);
    // An amplitude of R/2 in D5 gives indices about 64 and 192.
    int light = 0, pink = 0;
    // Amplitude 5120 is half of 10240, so indices swing to about 128 +- 64; on the canvas light
    // blue has full blue with mid red, and pink has full red with mid blue.
    for (int x = 200; x < 500; ++x) {
        const std::uint32_t c = view.canvas().Pixel(x, 245);  // row D5
        light += (c & 0xFF) == 0xFF && (c >> 16) < 200 && (c >> 16) > 80;
        pink += (c >> 16) == 0xFF && (c & 0xFF) < 200 && (c & 0xFF) > 80;
    }
    EXPECT_GT(light, 50);
    EXPECT_GT(pink, 50);
}

TEST(WaveletParametersTest, ButtonsChooseAtOnceAndSetStoresTheLists) {
    test::ResetInstrument();
    EXPECT_EQ(WaveletTypeText(), "Wavelet Type = 0");
    // The FIR buttons set the algorithm at once; the FFT button sets algorithm 4 with the type and
    // cutoff it is given, and SetWaveletFields stores the type, then the cutoff.
    ChooseFirWavelet(3);
    EXPECT_EQ(instrument.waveletAlgorithm, 3);
    ChooseFftWavelet({2, 17});
    EXPECT_EQ(instrument.waveletAlgorithm, 4);
    EXPECT_EQ(instrument.waveletType, 2);
    EXPECT_EQ(instrument.waveletCutoff, 17);
    SetWaveletFields({1, 0});
    EXPECT_EQ(instrument.waveletType, 1);
    EXPECT_EQ(OpenWaveletFields().cutoff, 0);
    EXPECT_EQ(WaveletTypeText(), "Wavelet Type = 4");

    PlotCanvas canvas(300, 150);
    DrawWaveletPreviewPlot(canvas);
    int red = 0;
    for (int x = 30; x < 286; ++x) {
        for (int y = 15; y < 141; ++y)
            red += canvas.Pixel(x, y) == 0xFF0000;
    }
    EXPECT_GT(red, 255);
    EXPECT_EQ(canvas.Pixel(33, 17), 0xC0C0C0u);
    test::ResetInstrument();
}

}  // namespace
}  // namespace kelvane
