/*
 * Tests GenerateWaveform, which fills a span with samples of a waveform type at a rate, amplitude,
 * frequency and phase in degrees. It can go on from a given sample number and can draw noise from
 * an engine passed in. The file also tests the generator dialog's fields: OpenGeneratorFields
 * turns the instrument's generator settings into text, and SetGeneratorFields turns edited text
 * back into the settings by their rules.
 */
#include "sources/Generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

#include "sources/GeneratorParameters.h"
#include "support/Instrument.h"

namespace kelvane {
namespace {

std::vector<std::int16_t> Generate(int type, double amplitude, double frequency, double phase,
                                   int count = 4096, int rate = 22050) {
    // The extra 12345 after the span catches any write past count, and it stays in place when a
    // type writes nothing.
    std::vector<std::int16_t> samples(count + 1, 12345);  // one guard sample after the end
    GenerateWaveform(rate, type, amplitude, frequency, phase,
                     std::span(samples).first(static_cast<std::size_t>(count)));
    EXPECT_EQ(samples[count], 12345) << "wrote past count";
    samples.pop_back();
    return samples;
}

TEST(GenerateWaveformTest, SineOfTheDefaults) {
    const auto s = Generate(SineWave, 5000, 500, 0);
    EXPECT_EQ(s[0], 0);
    // 5000 * sin(2π * 500 / 22050) = 5000 * 0.141995 = 709.97, truncated to 709.
    EXPECT_EQ(s[1], 709);
    EXPECT_EQ(s[11], 4999);  // 4999.97 truncated toward zero
    // A phase of 90 degrees starts the sine at its crest.
    EXPECT_EQ(Generate(SineWave, 5000, 500, 90)[0], 5000);
}

// A stream made block by block (each block going on from the sample where
// the last ended) is the signal made in one piece, to the bit; noise given an
// engine of its own draws on it alone, whatever the process's numbers did.
TEST(GenerateWaveformTest, BlocksGoOnWhereTheLastEnded) {
    for (const int type : {SineWave, BeatWave, SquareWave, TrigonWave, SawWave, PulseSignal}) {
        const auto whole = Generate(type, 3000, 441, 30, 3000, 44100);
        std::vector<std::int16_t> blocks(3000);
        // Blocks of 700 cover 0, 700, 1400, 2100 and 2800, and the last one is only 200 long.
        for (std::size_t at = 0; at < blocks.size(); at += 700) {
            const std::size_t count = std::min<std::size_t>(700, blocks.size() - at);
            // The last argument is the sample number the block starts at, so time runs on across
            // blocks.
            GenerateWaveform(44100, type, 3000, 441, 30, std::span(blocks).subspan(at, count),
                             static_cast<long long>(at));
        }
        EXPECT_EQ(blocks, whole) << "type " << type;
    }
    // Two engines built the same way give the same draws, so matching noise shows nothing else fed
    // in.
    std::minstd_rand own, other;
    std::vector<std::int16_t> noise(100), again(100);
    GenerateWaveform(8000, WhiteNoise, 1000, 0, 0, noise, 0, &own);
    // Without an engine passed in, noise uses the process's own numbers.
    Generate(WhiteNoise, 1000, 0, 0, 100);  // the process's numbers move on
    GenerateWaveform(8000, WhiteNoise, 1000, 0, 0, again, 0, &other);
    EXPECT_EQ(noise, again);
    GenerateWaveform(8000, WhiteNoise, 1000, 0, 0, again, 100, &other);
    EXPECT_NE(noise, again);  // the engine itself goes on
}

TEST(GenerateWaveformTest, SquareEdges) {
    // A 1000 Hz wave at 22050 Hz has a period of 22.05 samples. Samples 0 to 11 fall in the first
    // half (up to 11.025), 12 to 22 in the second, and 23 is past 22.05 and starts the next
    // period.
    const auto s = Generate(SquareWave, 3000, 1000, 0);
    for (int i = 0; i <= 11; ++i)
        EXPECT_EQ(s[i], 3000) << i;
    for (int i = 12; i <= 22; ++i)
        EXPECT_EQ(s[i], -3000) << i;
    EXPECT_EQ(s[23], 3000);
}

TEST(GenerateWaveformTest, ValuesBeyondSixteenBitsAreClippedNotWrapped) {
    // A 40000 amplitude goes beyond 16 bits, so the sine must hold at 32767 and -32768 instead of
    // wrapping.
    const auto s = Generate(SineWave, 40000, 500, 0);
    EXPECT_EQ(*std::max_element(s.begin(), s.end()), 32767);
    EXPECT_EQ(*std::min_element(s.begin(), s.end()), -32768);
    // Around the first crest (sample 11) the wave stays at the top, not torn to negative.
    for (int i = 8; i <= 14; ++i)
        EXPECT_EQ(s[i], 32767) << i;
}

TEST(GenerateWaveformTest, NoiseHasZeroMeanAndAThirdOfItsAmplitudeAsSpread) {
    // 200000 samples keep the mean within 30 of 0 and the spread within 30 of 9000 / 3.
    const auto s = Generate(WhiteNoise, 9000, 0, 0, 200000);
    const double count = 200000.0;
    const double mean = std::accumulate(s.begin(), s.end(), 0.0) / count;
    double squares = 0;
    for (auto v : s)
        squares += (v - mean) * (v - mean);
    EXPECT_NEAR(mean, 0.0, 30.0);
    EXPECT_NEAR(std::sqrt(squares / count), 3000.0, 30.0);
    EXPECT_LE(*std::max_element(s.begin(), s.end()), 18000);
    const auto loud = Generate(WhiteNoise, 20000, 0, 0, 200000);
    EXPECT_GE(*std::min_element(loud.begin(), loud.end()), -32768);  // clipped, never wrapped
}

TEST(GenerateWaveformTest, PeriodicWavesStayWithinTheAmplitudeToTheLastSample) {
    for (int type : {TrigonWave, SawWave, PulseSignal, SquareWave}) {
        for (double frequency : {5000.0, 1234.567, 3.0}) {
            // Long runs at uneven frequencies check late samples too; the pulse never goes below
            // 0.
            const auto s = Generate(type, 7000, frequency, 33, 200000);
            const auto [low, high] = std::minmax_element(s.begin(), s.end());
            EXPECT_GE(*low, type == PulseSignal ? 0 : -7000) << type << " " << frequency;
            EXPECT_LE(*high, 7000) << type << " " << frequency;
        }
    }
}

TEST(GenerateWaveformTest, ShapesOfTheOtherWaves) {
    // Period 22.05 samples at 1000 Hz.
    const auto trigon = Generate(TrigonWave, 1000, 1000, 0);
    EXPECT_EQ(trigon[0], -1000);
    EXPECT_GT(trigon[11], 990);  // +A at half a period
    const auto saw = Generate(SawWave, 1000, 1000, 0);
    EXPECT_EQ(saw[0], -1000);
    EXPECT_GT(saw[22], 900);
    EXPECT_LT(saw[23], -800);  // falls back at the start of the next period
    // At 10 Hz the period is 2205 samples, and its last 1 % begins at 2205 - 22.05 = 2182.95. So
    // sample 2182 is 0 and 2184 is at full amplitude.
    const auto pulse = Generate(PulseSignal, 1000, 10, 0, 4096);  // 2205 samples a period
    EXPECT_EQ(pulse[2182], 0);
    EXPECT_EQ(pulse[2184], 1000);  // the last 1 % of the period
    const auto beat = Generate(BeatWave, 1000, 1000, 90);
    EXPECT_EQ(beat[0], 0);
    const double t = 5 / 22050.0;
    // The beat is the sine at the given frequency times one at 50 Hz that carries the phase. At t
    // = 0 the first factor is 0.
    EXPECT_EQ(beat[5], std::trunc(std::sin(2 * M_PI * 1000 * t) * 1000 *
                                  std::sin(2 * M_PI * 50 * t + M_PI / 2)));
    // Type 7 matches no wave, so the guard value is left in place.
    EXPECT_EQ(Generate(7, 1000, 1000, 0)[0], 12345);  // unknown types write nothing
}

TEST(GeneratorParametersTest, OpensWithTheSettingsAndSetsThemByTheRules) {
    test::ResetInstrument();
    instrument.generatorPar3[1] = 45.0;
    // Numbers are opened as text; parameters get six decimals, and par[i][j] shows generatorPar(j
    // + 1)[i].
    GeneratorFields fields = OpenGeneratorFields();
    EXPECT_EQ(fields.work, 0);
    EXPECT_EQ(fields.source, 0);
    EXPECT_EQ(fields.sampleRate, "22050");
    EXPECT_EQ(fields.length, "4096");
    EXPECT_EQ(fields.refreshMs, "250");
    EXPECT_EQ(fields.par[0][0], "5000.000000");
    EXPECT_EQ(fields.par[1][2], "45.000000");

    // A length that is not a multiple of 1024 becomes (trunc(n / 1024) + 1) * 1024, so 1025 gives
    // 2048 and -5000 gives -4 + 1 = -3072. Multiples are kept, up to 204800. Anything above
    // 204800, even INT_MAX, gives 200000, and text that is not a number gives 0.
    const std::pair<const char*, int> lengths[] = {
        {"1", 1024},        {"1025", 2048},   {"0", 0}, {"300000", 200000},     {"204800", 204800},
        {"204801", 200000}, {"-5000", -3072}, {"x", 0}, {"2147483647", 200000},
    };
    for (auto [typed, length] : lengths) {
        fields.length = typed;
        SetGeneratorFields(fields);
        EXPECT_EQ(instrument.generatorLength, length) << typed;
    }
    // A rate of 0 is raised to 1, while a negative refresh is kept. Text with a unit after the
    // number keeps its leading number (123.5), and text that is not a number gives 0.
    fields.sampleRate = "0";
    fields.work = 1;
    fields.source = 2;
    fields.refreshMs = "-3";
    fields.type[1] = BeatWave;
    fields.par[1][1] = "123.5Hz";
    fields.par[0][0] = "loud";
    SetGeneratorFields(fields);
    EXPECT_EQ(instrument.generatorSampleRate, 1);
    EXPECT_EQ(instrument.generatorSingle, 1);
    EXPECT_EQ(instrument.generatorSource, 2);
    EXPECT_EQ(instrument.generatorRefreshMs, -3);
    EXPECT_EQ(instrument.generatorType[1], BeatWave);
    EXPECT_EQ(instrument.generatorPar2[1], 123.5);
    EXPECT_EQ(instrument.generatorPar1[0], 0.0);
    // Negative choices for work and source are set to 0.
    fields.work = -1;
    fields.source = -1;
    SetGeneratorFields(fields);
    EXPECT_EQ(instrument.generatorSingle, 0);
    EXPECT_EQ(instrument.generatorSource, 0);
    // The global instrument is reset again so later tests start from the default settings.
    test::ResetInstrument();
}

}  // namespace
}  // namespace kelvane
