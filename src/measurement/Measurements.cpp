/*
 * Measures one channel's levels and its tone's distortion. LevelMeter accumulates peak, sum, sum
 * of squares and a clip count over any number of blocks, and Levels turns those totals into dBFS
 * figures. MeasureDistortion finds the strongest tone in a coarse Blackman-Harris spectrum,
 * refines it with a sine fit, and subtracts the fit. It then reads harmonics, THD, THD+N, SINAD,
 * SNR and ENOB from the residual's seven-term spectrum, writing into the ChannelMeasurement that
 * Levels produced. MeasureChannel runs the two in that order, skipping distortion for a silent
 * channel, and the quantity table lets reports read any field by name.
 */
#include "measurement/Measurements.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "measurement/PeakFrequency.h"
#include "measurement/PowerSpectrum.h"
#include "measurement/SineFit.h"
#include "measurement/Windows.h"

namespace kelvane {

namespace {

// At most 2^20 samples enter the distortion measurement; a longer signal is cut to its first 2^20.
constexpr int kLargestSpan = 1 << 20;
// The largest positive 16-bit value in full-scale units; a sample at or above it counts as
// clipped, as does any sample at or below -1.
constexpr double kClipLevel = 32767.0 / 32768.0;

// Amplitude ratio to dB: 0.5 gives about -6.02 dB, and a ratio of 0 gives minus infinity.
double Db(double ratio) {
    return 20 * std::log10(ratio);
}

// The median power of the lines within `reach` of `centre`, leaving out
// those within `gap` of it: the floor there.
double MedianAround(const std::vector<double>& power, int centre, int reach, int gap) {
    std::vector<double> around;
    const int lines = static_cast<int>(power.size());
    for (int k = std::max(1, centre - reach); k <= std::min(lines - 1, centre + reach); ++k) {
        if (std::abs(k - centre) > gap) around.push_back(power[static_cast<std::size_t>(k)]);
    }
    // With no line in reach the floor is 0, which lets any positive peak pass the 20 dB test in
    // MeasureDistortion.
    if (around.empty()) return 0;
    // For an even count this is the upper of the two middle values; nth_element only partially
    // orders the copy, which is all a median needs.
    auto middle = around.begin() + static_cast<std::ptrdiff_t>(around.size() / 2);
    std::nth_element(around.begin(), middle, around.end());
    return *middle;
}

}  // namespace

void MeasureDistortion(std::span<const double> all, const MeasurementSettings& settings,
                       ChannelMeasurement& m, DistortionDetail* detail) {
    // Only the leading kLargestSpan samples are used for the fit and for the residual.
    const std::span<const double> x = all.first(std::min<std::size_t>(all.size(), kLargestSpan));
    // With fewer than 64 samples only `reason` is set, and every distortion field keeps its
    // earlier value.
    if (x.size() < 64) {
        m.reason = "too few samples for the distortion measurements";
        return;
    }
    const double fs = settings.sampleRate;
    // The residual's spectra: of the first and the last 2^k samples, k as
    // large as fits, so every sample counts.
    int n = 1;
    // n is the largest power of two not above the sample count: 48000 samples give n = 32768, so
    // at 48 kHz the spacing is about 1.465 Hz.
    while (static_cast<std::size_t>(n) * 2 <= x.size())
        n *= 2;
    const double spacing = fs / n;

    // The strongest line from 10 Hz (or near the fundamental asked for), on
    // the first power-of-two span of samples, up to 2^14.
    int span = 1;
    // The coarse span is the same kind of power of two, capped at 16384; 48000 samples give 16384
    // and a coarse spacing of about 2.93 Hz.
    while (static_cast<std::size_t>(span) * 2 <= std::min<std::size_t>(x.size(), 1 << 14))
        span *= 2;
    const SpectrumShape coarse{BlackmanHarrisWindow, span, LevelScale::Spectrum, fs};
    std::vector<double> power(static_cast<std::size_t>(coarse.Lines()));
    SegmentPower(coarse, x.first(static_cast<std::size_t>(span)), power);
    const double coarseSpacing = coarse.LineSpacing();
    // The first line at or above 10 Hz; at 2.93 Hz spacing that is ceil(3.41) = 4. The range stops
    // below the Nyquist line.
    int first = std::max(1, static_cast<int>(std::ceil(10 / coarseSpacing)));
    int last = span / 2 - 1;
    // A requested fundamental narrows the search to within 5% of it, plus 3 lines of margin. For
    // 1000 Hz at 2.93 Hz spacing that is floor(325.08) - 3 = 322 to ceil(358.4) + 3 = 362.
    if (settings.fundamental > 0) {
        first = std::max(
            first, static_cast<int>(std::floor(settings.fundamental / 1.05 / coarseSpacing)) - 3);
        last = std::min(
            last, static_cast<int>(std::ceil(settings.fundamental * 1.05 / coarseSpacing)) + 3);
    }
    // The peak's power is already corrected for where the tone falls between lines, so it compares
    // fairly with the floor.
    const SpectrumPeak peak = FindSpectrumPeak(power, BlackmanHarrisWindow, first, last);
    // The floor is the median of lines within 200 of the peak, skipping the 8 on each side that
    // its main lobe covers.
    const double floor = MedianAround(power, peak.line, 200, 8);
    // 100 times the power is 20 dB. The negated comparisons also reject NaN and a zero peak, so
    // the fields after this point stay empty for them.
    if (!(peak.power > 100 * floor) || !(peak.power > 0)) {
        m.reason = "no tone stands out of the noise: the strongest line, " +
                   std::to_string(static_cast<long long>(std::lround(peak.line * coarseSpacing))) +
                   " Hz, is less than 20 dB above the floor around it";
        return;
    }

    // Its frequency, amplitude and phase by the sine fit over every sample;
    // the residual.
    const double w0 = 2 * std::numbers::pi * (peak.line + peak.offset) / span;
    // The fit over every used sample refines the coarse frequency; sine.a and sine.b weigh its two
    // quadratures, so their hypot is the amplitude, and sine.c is the DC term.
    const Sine sine = FitSine(x, w0);
    const double amplitude = std::hypot(sine.a, sine.b);
    // One buffer per thread is reused across calls, resized to the sample count; it still holds
    // the residual after the call returns.
    static thread_local std::vector<double> residual;
    residual.resize(x.size());
    // Each sample loses the fitted sine and the DC, leaving harmonics and noise.
    ForEachPhase(x.size(), sine.w, sine.centre, [&](std::size_t t, double c, double s) {
        residual[t] = x[t] - (sine.a * c + sine.b * s + sine.c);
    });
    // Radians per sample to Hz: 2π·1000/48000 rad per sample is 1000 Hz at 48 kHz.
    const double frequency = sine.w * fs / (2 * std::numbers::pi);
    m.frequencyHz = frequency;
    // A peak amplitude of 1.0 reads 0 dBFS, the same scale on which rms_dbfs reads a full-scale
    // sine.
    m.fundamentalDbfs = Db(amplitude);

    // The residual's spectrum, through a window whose side lobes lie below
    // -180 dB, so no harmonic's leakage reaches the noise between them:
    // harmonics at their frequencies, power in band.
    const SpectrumShape fine{SevenTermWindow, n, LevelScale::Spectrum, fs};
    // The coarse spectrum's vector is reused and resized to the fine spectrum's n/2 + 1 lines.
    std::vector<double>& p = power;
    p.resize(static_cast<std::size_t>(fine.Lines()));
    SegmentPower(fine, std::span<const double>(residual).first(static_cast<std::size_t>(n)), p);
    // When the residual is longer than n, the first and last n samples are averaged line by line,
    // so every sample counts. For 48000 samples the two spans overlap by 17536 samples; at exactly
    // n there is one spectrum.
    if (residual.size() > static_cast<std::size_t>(n)) {
        std::vector<double> later(p.size());
        SegmentPower(fine, std::span<const double>(residual).last(static_cast<std::size_t>(n)),
                     later);
        for (std::size_t k = 0; k < p.size(); ++k)
            p[k] = (p[k] + later[k]) / 2;
    }
    double sum = 0, squares = 0;
    for (const double v : WindowValues(SevenTermWindow, n)) {
        sum += v;
        squares += v * v;
    }
    // n·Σw²/(Σw)², the window's equivalent noise bandwidth in lines. The spectrum scaling spreads
    // broadband noise over that many lines, so band sums divide by it.
    const double bins = n * squares / (sum * sum);  // the window's noise bandwidth, lines
    // The detail receives a copy of the averaged residual spectrum, before any line is marked or
    // summed.
    if (detail != nullptr) *detail = {p, spacing};
    // The upper band edge falls to Nyquist when the sample rate is below 40 kHz.
    const double bandLow = 20, bandHigh = std::min(20000.0, fs / 2);
    // The lines each harmonic below Nyquist covers (the window's main lobe).
    constexpr int lobe = 8;
    std::vector<bool> harmonic(p.size(), false);
    double harmonics = 0;
    int measured = 0;
    // Harmonics 2..10; any that would lie at or above Nyquist, or on or past line n/2, is skipped
    // and keeps its field empty.
    for (int h = 2; h <= 10; ++h) {
        const double f = h * frequency;
        if (f >= fs / 2) continue;
        // A sine of amplitude B at `place` lines leaves 2 P = B^2 R(d) at the
        // line nearest, d its distance from it.
        const double place = f / spacing;
        // The harmonic's exact place in lines and the nearest line; `place - line` lies within
        // ±0.5.
        const int line = static_cast<int>(std::lround(place));
        if (line >= n / 2) continue;
        // These lines make up the harmonic's main lobe and are left out of the noise estimate
        // below.
        for (int k = std::max(1, line - lobe); k <= std::min(n / 2 - 1, line + lobe); ++k)
            harmonic[static_cast<std::size_t>(k)] = true;
        const double response = WindowLineResponse(SevenTermWindow, place - line);
        // The squared amplitude, corrected for the window's response at the fractional offset.
        const double b2 = 2 * p[static_cast<std::size_t>(line)] / response;
        if (!(b2 > 0)) continue;  // an exactly pure tone: nothing to show in dB
        // For example, b2 = 1e-6·A² gives -60 dBc.
        m.harmonicsDbc[static_cast<std::size_t>(h - 2)] =
            10 * std::log10(b2 / (amplitude * amplitude));
        harmonics += b2;
        ++measured;
    }
    // The residual's power in band: all of it (harmonics and noise), and the
    // noise alone, from the lines away from the harmonics, scaled to the band.
    double residualBand = 0, noiseKept = 0;
    int bandLines = 0, keptLines = 0;
    for (int k = 1; k < n / 2; ++k) {
        const double f = k * spacing;
        if (f < bandLow || f > bandHigh) continue;
        const double share = p[static_cast<std::size_t>(k)] / bins;
        residualBand += share;
        ++bandLines;
        if (!harmonic[static_cast<std::size_t>(k)]) {
            noiseKept += share;
            ++keptLines;
        }
    }
    // The kept lines' noise is scaled up by the whole band's line count: 900 kept of 1000
    // multiplies by 1000/900. With no kept line the noise is 0 and SNR stays empty.
    const double noise = keptLines > 0 ? noiseKept * bandLines / keptLines : 0;

    // A sine of amplitude A has power A²/2.
    const double fundamentalPower = amplitude * amplitude / 2;
    // THD is set only when at least one harmonic gave a positive power.
    if (measured > 0) {
        const double thd = std::sqrt(harmonics) / amplitude;
        m.thdPercent = 100 * thd;
        m.thdDb = Db(thd);
    }
    // The fundamental counts toward the signal power only when it lies inside the 20 Hz band.
    const bool fundamentalInBand = frequency >= bandLow && frequency <= bandHigh;
    const double signalBand = residualBand + (fundamentalInBand ? fundamentalPower : 0);
    if (residualBand > 0 && signalBand > 0) {
        const double thdn = std::sqrt(residualBand / signalBand);
        m.thdnPercent = 100 * thdn;
        m.thdnDb = Db(thdn);
        m.sinadDb = -*m.thdnDb;
        // ENOB from SINAD: 98.08 dB gives (98.08 - 1.76)/6.02 = 16.0 bits.
        m.enob = (*m.sinadDb - 1.76) / 6.02;
    }
    if (noise > 0) m.snrDb = 10 * std::log10(fundamentalPower / noise);
}

// May be called once per block; the totals add up across calls, and an empty span changes nothing.
void LevelMeter::Add(std::span<const double> x) {
    for (const double v : x) {
        peak_ = std::max(peak_, std::fabs(v));
        sum_ += v;
        squares_ += v * v;
        // The comparison counts as 1 or 0, so each clipped sample adds one.
        clipped_ += v <= -1.0 || v >= kClipLevel;
    }
    count_ += static_cast<long long>(x.size());
}

// The clip count is copied even for a silent channel, whose level fields stay empty.
ChannelMeasurement LevelMeter::Levels() const {
    ChannelMeasurement m;
    m.clipped = clipped_;
    // Silence is either no samples at all or a peak of 0, that is, every sample 0.
    if (count_ == 0 || peak_ == 0) {
        m.silent = true;
        m.reason = "the channel is silent";
        return m;
    }
    const double count = static_cast<double>(count_);
    const double rms = std::sqrt(squares_ / count);
    m.peakDbfs = Db(peak_);
    // Scaled by sqrt(2), so a full-scale sine (rms 1/√2) reads 0 dBFS.
    m.rmsDbfs = Db(std::sqrt(2.0) * rms);
    m.dc = sum_ / count;
    // A pure sine reads about 3.01 dB, since its peak is sqrt(2) times its rms.
    m.crestDb = Db(peak_ / rms);
    return m;
}

// Levels come first; distortion is measured only when the channel is not silent, into the same
// result.
ChannelMeasurement MeasureChannel(std::span<const double> x, const MeasurementSettings& settings) {
    LevelMeter meter;
    meter.Add(x);
    ChannelMeasurement m = meter.Levels();
    if (!m.silent) MeasureDistortion(x, settings, m);
    return m;
}

namespace {

// The table's order is the report order. The first five entries are levels, which are present
// without a tone; dc and clipped are plain numbers, wrapped so they always have a value.
const MeasurementQuantity kQuantities[] = {
    {"peak_dbfs", 3, true, [](const ChannelMeasurement& m) { return m.peakDbfs; }},
    {"rms_dbfs", 3, true, [](const ChannelMeasurement& m) { return m.rmsDbfs; }},
    {"dc", 6, true, [](const ChannelMeasurement& m) { return std::optional<double>(m.dc); }},
    {"crest_db", 3, true, [](const ChannelMeasurement& m) { return m.crestDb; }},
    {"clipped", 0, true,
     [](const ChannelMeasurement& m) {
         return std::optional<double>(static_cast<double>(m.clipped));
     }},
    {"frequency_hz", 4, false, [](const ChannelMeasurement& m) { return m.frequencyHz; }},
    {"fundamental_dbfs", 3, false, [](const ChannelMeasurement& m) { return m.fundamentalDbfs; }},
    {"thd_percent", 6, false, [](const ChannelMeasurement& m) { return m.thdPercent; }},
    {"thd_db", 2, false, [](const ChannelMeasurement& m) { return m.thdDb; }},
    {"thdn_percent", 6, false, [](const ChannelMeasurement& m) { return m.thdnPercent; }},
    {"thdn_db", 2, false, [](const ChannelMeasurement& m) { return m.thdnDb; }},
    {"sinad_db", 2, false, [](const ChannelMeasurement& m) { return m.sinadDb; }},
    {"snr_db", 2, false, [](const ChannelMeasurement& m) { return m.snrDb; }},
    {"enob", 2, false, [](const ChannelMeasurement& m) { return m.enob; }},
};

// The harmonic "h2".."h10" names (2..10), or 0.
int HarmonicNamed(const std::string& name) {
    // Only "h2" through "h10" match exactly; "h1", "h11" and "H2" give 0.
    for (int h = 2; h <= 10; ++h) {
        if (name == "h" + std::to_string(h)) return h;
    }
    return 0;
}

}  // namespace

// A view of the static table, which stays valid for the whole run.
std::span<const MeasurementQuantity> MeasurementQuantities() {
    return kQuantities;
}

// Accepts "silent", the harmonic names and every table name; any other string is rejected.
bool IsMeasurementName(const std::string& name) {
    return name == "silent" || HarmonicNamed(name) != 0 ||
           std::any_of(std::begin(kQuantities), std::end(kQuantities),
                       [&](const MeasurementQuantity& q) { return name == q.name; });
}

// "silent" is 1 or 0, and a harmonic reads index h - 2 (h2 is index 0); an unknown name gives an
// empty value.
std::optional<double> MeasurementValue(const ChannelMeasurement& m, const std::string& name) {
    if (name == "silent") return m.silent ? 1.0 : 0.0;
    if (const int h = HarmonicNamed(name)) return m.harmonicsDbc[static_cast<std::size_t>(h - 2)];
    for (const MeasurementQuantity& q : kQuantities) {
        if (name == q.name) return q.value(m);
    }
    return std::nullopt;
}

}  // namespace kelvane
