#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kelvane {

// The level and distortion measurements of one channel, as an audio
// analyser reports them. Samples are in full-scale units (1.0 = 32768 in
// the instrument's 16-bit units); every level in dB is relative to full
// scale, with the AES17 convention that a full-scale sine reads 0 dBFS rms.
// Ratios that cannot be had (a silent channel; no tone) are empty.
struct ChannelMeasurement {
    bool silent = false;             // every sample 0
    std::optional<double> peakDbfs;  // 20 log10(max |x|)
    std::optional<double> rmsDbfs;   // 20 log10(sqrt(2) rms(x))
    double dc = 0;                   // mean(x)
    std::optional<double> crestDb;   // 20 log10(max |x| / rms(x))
    long long clipped = 0;           // samples at full scale: x <= -1 or x >= 32767/32768
    // The fundamental and what is measured against it.
    std::optional<double> frequencyHz;
    std::optional<double> fundamentalDbfs;  // its level on the rms_dbfs scale
    std::optional<double> thdPercent, thdDb;
    std::optional<double> thdnPercent, thdnDb;
    std::optional<double> sinadDb, snrDb, enob;
    std::array<std::optional<double>, 9> harmonicsDbc;  // harmonics 2..10 (those below Nyquist)
    std::string reason;  // why the distortion fields are empty, when they are
};

// What the measurements are asked to do.
struct MeasurementSettings {
    double sampleRate = 48000;
    double fundamental = 0;  // Hz: look for the fundamental near here; 0: anywhere from 10 Hz
};

// Measures the samples `x`:
//  - the levels over every sample;
//  - the fundamental: the strongest line from 10 Hz to Nyquist of a
//    Blackman-Harris spectrum of the first 2^k samples (k as large as fits,
//    up to 14), its frequency placed between the lines and then refined,
//    with its amplitude and phase, by a four-parameter least-squares sine fit
//    over the samples (the first 2^20 of a longer signal);
//  - the residual: those samples less the DC and the fitted fundamental; its
//    power spectrum through a 7-term Blackman-Harris window (side lobes below
//    -180 dB), averaged over its first and its last 2^k samples (k as large
//    as fits), gives each harmonic's level at its exact frequency (corrected
//    for where it falls between lines) and, summed from 20 Hz to
//    min(20 kHz, Nyquist), the residual's power in band;
//  - thd = sqrt(sum H_k^2) / H_1 over the harmonics below Nyquist; thd+n =
//    rms(residual in band) / rms(signal in band); sinad = -thd+n (dB);
//    snr = P_fundamental / P_noise, the noise being the residual in band less
//    its harmonics: its lines away from every harmonic's main lobe, scaled to
//    the whole band (subtracting the harmonics' estimated power instead would
//    leave their estimation error, which dwarfs a low noise);
//    enob = (sinad - 1.76) / 6.02.
// A fundamental less than 20 dB above the residual's mean power per line is
// no tone: the distortion fields stay empty and `reason` says so.
ChannelMeasurement MeasureChannel(std::span<const double> x, const MeasurementSettings& settings);

// The same in parts, for signals read a block at a time: the levels of all
// the blocks, then the distortion of the first samples (up to 2^20 of them
// are used).
class LevelMeter {
  public:
    void Add(std::span<const double> x);
    // The levels; silent (with its reason) when every sample was 0.
    ChannelMeasurement Levels() const;

  private:
    double peak_ = 0, sum_ = 0, squares_ = 0;
    long long count_ = 0, clipped_ = 0;
};
// What the distortion measurement saw: the residual's power spectrum (the
// analyser's spectrum scaling, lines spacing Hz apart).
struct DistortionDetail {
    std::vector<double> residualPower;
    double spacing = 0;
};
void MeasureDistortion(std::span<const double> x, const MeasurementSettings& settings,
                       ChannelMeasurement& m, DistortionDetail* detail = nullptr);

// The measurements of one number each, in the order the reports give them:
// "peak_dbfs", "rms_dbfs", "dc", "crest_db", "clipped", "frequency_hz",
// "fundamental_dbfs", "thd_percent", "thd_db", "thdn_percent", "thdn_db",
// "sinad_db", "snr_db", "enob"; the harmonics follow them in the reports.
struct MeasurementQuantity {
    const char* name;
    int decimals;  // in a table
    bool level;    // one of the levels, which need no tone
    std::optional<double> (*value)(const ChannelMeasurement&);
};
std::span<const MeasurementQuantity> MeasurementQuantities();

// Whether `name` is a measurement: "silent", a quantity, or "h2".."h10".
bool IsMeasurementName(const std::string& name);

// One measurement by its name; "h2".."h10" give a harmonic and "silent" is 1
// or 0. Empty for a value that cannot be had or a name that is none.
std::optional<double> MeasurementValue(const ChannelMeasurement& m, const std::string& name);

}  // namespace kelvane
