#include "measurement/Measurements.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace kelvane {
namespace {

// A test tone: a fundamental of `amplitude` (full scale 1) at `frequency`,
// harmonics h of amplitude amplitude * 10^(dbc/20) at random phases, white
// Gaussian noise of deviation `noise`, and a DC offset.
struct ToneSpec {
    double rate, frequency, amplitude;
    std::vector<std::pair<int, double>> harmonics;  // (h, dBc)
    double noise = 0, dc = 0;
    double seconds = 2;
    // Whether each harmonic stands far enough out of the noise on its line
    // (40 dB) for its level to hold within 0.1 dB in any noise drawn.
    bool harmonicsClear = true;
};

std::vector<double> Make(const ToneSpec& spec, unsigned seed = 5) {
    std::mt19937 random(seed);
    std::normal_distribution<double> gauss(0, spec.noise > 0 ? spec.noise : 1);
    std::uniform_real_distribution<double> phase(0, 2 * M_PI);
    std::vector<double> phases;
    for (std::size_t i = 0; i < spec.harmonics.size(); ++i)
        phases.push_back(phase(random));
    const auto count = static_cast<std::size_t>(spec.seconds * spec.rate);
    std::vector<double> x(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / spec.rate;
        double v = spec.dc + spec.amplitude * std::sin(2 * M_PI * spec.frequency * t + 0.3);
        for (std::size_t h = 0; h < spec.harmonics.size(); ++h) {
            const auto [order, dbc] = spec.harmonics[h];
            v += spec.amplitude * std::pow(10, dbc / 20) *
                 std::sin(2 * M_PI * order * spec.frequency * t + phases[h]);
        }
        if (spec.noise > 0) v += gauss(random);
        x[i] = v;
    }
    return x;
}

// The expected THD+N and SNR (dB) of a spec, from its parts: harmonics and
// white noise in 20 Hz .. min(20 kHz, Nyquist) against the signal there.
std::pair<double, double> Expected(const ToneSpec& spec) {
    const double high = std::min(20000.0, spec.rate / 2);
    const double fraction = (high - 20) / (spec.rate / 2);
    const double noise = spec.noise * spec.noise * fraction;
    double harmonics = 0;
    for (const auto& [order, dbc] : spec.harmonics) {
        if (order * spec.frequency <= high)
            harmonics += std::pow(spec.amplitude * std::pow(10, dbc / 20), 2) / 2;
    }
    const double fundamental = spec.amplitude * spec.amplitude / 2;
    const double thdn = 10 * std::log10((harmonics + noise) / (fundamental + harmonics + noise));
    const double snr = 10 * std::log10(fundamental / noise);
    return {thdn, snr};
}

// Tones between lines at four rates, with harmonics from -40 to -100 dBc and
// noise: levels within 0.01 dB, frequency within 0.01 Hz, each harmonic and
// the THD within 0.1 dB (where they stand clear of the noise on their line),
// THD+N and SNR within 0.3 dB down to -90 dB and beyond.
TEST(MeasurementsTest, TonesWithHarmonicsAndNoiseMeasureAsBuilt) {
    const ToneSpec specs[] = {
        {8000, 997.123, 0.5, {{2, -40}, {3, -60}}, 3e-5},
        {44100, 997.0, 0.9, {{2, -60}, {3, -80}, {5, -100}}, 2e-6},
        {48000, 1234.567, 0.25, {{2, -70}, {4, -90}, {7, -95}}, 1e-6, 0.01},
        {96000, 23.17, 0.7, {{2, -50}, {3, -65}, {9, -85}}, 3e-6},
        {96000, 6001.5, 0.8, {{2, -100}, {3, -45}}, 1e-6, 0, 1},
        {48000, 3001.7, 0.5, {{2, -100}, {3, -95}}, 1.2e-5, 0, 2, false},  // THD+N near -90 dB
        {48000, 1001.3, 0.5, {{2, -100}, {5, -98}}, 1e-6},
        {44100, 441.77, 0.3, {{2, -75}}, 1e-5, 0, 0.5},  // half a second
        {8000, 3001.1, 0.6, {}, 1e-5},                   // every harmonic above Nyquist
    };
    for (const ToneSpec& spec : specs) {
        SCOPED_TRACE(std::to_string(spec.rate) + " Hz, " + std::to_string(spec.frequency));
        const std::vector<double> x = Make(spec);
        const ChannelMeasurement m = MeasureChannel(x, {spec.rate, 0});
        ASSERT_TRUE(m.frequencyHz.has_value()) << m.reason;
        EXPECT_NEAR(*m.frequencyHz, spec.frequency, 0.01);
        EXPECT_NEAR(*m.fundamentalDbfs, 20 * std::log10(spec.amplitude), 0.01);
        double mean = 0;
        for (const double v : x)
            mean += v;
        EXPECT_NEAR(m.dc, mean / static_cast<double>(x.size()), 1e-12);
        double sum = 0;
        for (const auto& [order, dbc] : spec.harmonics) {
            if (order * spec.frequency >= spec.rate / 2) continue;
            ASSERT_TRUE(m.harmonicsDbc[static_cast<std::size_t>(order - 2)].has_value()) << order;
            if (spec.harmonicsClear) {
                EXPECT_NEAR(*m.harmonicsDbc[static_cast<std::size_t>(order - 2)], dbc, 0.1)
                    << "H" << order;
            }
            sum += std::pow(10, dbc / 10);
        }
        if (sum > 0 && spec.harmonicsClear) {
            EXPECT_NEAR(*m.thdDb, 10 * std::log10(sum), 0.1);
        }
        for (int order = 2; order <= 10; ++order) {  // none is measured at or above Nyquist
            if (order * spec.frequency >= spec.rate / 2) {
                EXPECT_FALSE(m.harmonicsDbc[static_cast<std::size_t>(order - 2)]);
            }
        }
        const auto [thdn, snr] = Expected(spec);
        EXPECT_NEAR(*m.thdnDb, thdn, 0.3);
        EXPECT_NEAR(*m.sinadDb, -thdn, 0.3);
        EXPECT_NEAR(*m.snrDb, snr, 0.3);
        EXPECT_NEAR(*m.enob, (-thdn - 1.76) / 6.02, 0.05);
    }
}

// A full-scale sine reads 0 dBFS peak and rms (AES17), a crest of 3.01 dB;
// samples at full scale count as clipped.
TEST(MeasurementsTest, LevelsFollowAes17AndClippingIsCounted) {
    ToneSpec spec{48000, 1000.5, 1.0, {}};
    std::vector<double> x = Make(spec);
    const ChannelMeasurement sine = MeasureChannel(x, {48000, 0});
    EXPECT_NEAR(*sine.peakDbfs, 0, 0.001);
    EXPECT_NEAR(*sine.rmsDbfs, 0, 0.001);
    EXPECT_NEAR(*sine.crestDb, 20 * std::log10(std::sqrt(2.0)), 0.001);
    for (double& v : x)
        v = std::clamp(v * 1.5, -1.0, 32767.0 / 32768);
    const ChannelMeasurement clipped = MeasureChannel(x, {48000, 0});
    EXPECT_GT(clipped.clipped, static_cast<long long>(x.size() / 3));
    EXPECT_NEAR(*clipped.peakDbfs, 0, 0.001);
    EXPECT_GT(*clipped.thdPercent, 1.0);  // a clipped sine is rich in harmonics
}

TEST(MeasurementsTest, SilenceAndNoiseAloneSayWhyThereIsNoDistortion) {
    const std::vector<double> silent(48000, 0.0);
    const ChannelMeasurement nothing = MeasureChannel(silent, {48000, 0});
    EXPECT_TRUE(nothing.silent);
    EXPECT_FALSE(nothing.peakDbfs || nothing.rmsDbfs || nothing.crestDb || nothing.frequencyHz ||
                 nothing.thdDb || nothing.snrDb);
    EXPECT_EQ(nothing.dc, 0);
    ToneSpec noiseOnly{44100, 0, 0, {}, 0.01};
    const ChannelMeasurement noise = MeasureChannel(Make(noiseOnly), {44100, 0});
    EXPECT_FALSE(noise.silent);
    EXPECT_NEAR(*noise.rmsDbfs, 20 * std::log10(0.01 * std::sqrt(2.0)), 0.05);
    EXPECT_FALSE(noise.frequencyHz || noise.thdDb || noise.thdnDb || noise.snrDb || noise.enob);
    EXPECT_NE(noise.reason.find("no tone stands out of the noise"), std::string::npos)
        << noise.reason;
}

// With a fundamental given, the strongest line near it is taken even when a
// stronger tone lies elsewhere.
TEST(MeasurementsTest, TheFundamentalAskedForIsFoundNearItsFrequency) {
    std::vector<double> x = Make({48000, 440.25, 0.1, {}});
    const std::vector<double> loud = Make({48000, 3000, 0.8, {}});
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] += loud[i];
    EXPECT_NEAR(*MeasureChannel(x, {48000, 0}).frequencyHz, 3000, 0.01);
    EXPECT_NEAR(*MeasureChannel(x, {48000, 440}).frequencyHz, 440.25, 0.01);
}

TEST(MeasurementsTest, ValuesAreFoundByTheirNames) {
    const ChannelMeasurement m = MeasureChannel(Make({48000, 1000.3, 0.5, {{3, -60}}}), {48000, 0});
    EXPECT_EQ(MeasurementValue(m, "frequency_hz"), m.frequencyHz);
    EXPECT_EQ(MeasurementValue(m, "h3"), m.harmonicsDbc[1]);
    EXPECT_EQ(MeasurementValue(m, "silent"), 0.0);
    EXPECT_EQ(MeasurementValue(m, "volume"), std::nullopt);
    EXPECT_EQ(MeasurementValue(m, "h11"), std::nullopt);
    for (const char* name : {"silent", "rms_dbfs", "enob", "h2", "h10"})
        EXPECT_TRUE(IsMeasurementName(name)) << name;
    for (const char* name : {"volume", "h1", "h11", "harmonics_dbc", ""})
        EXPECT_FALSE(IsMeasurementName(name)) << name;
}

}  // namespace
}  // namespace kelvane
