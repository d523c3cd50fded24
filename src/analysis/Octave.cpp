/*
 * Computes octave-band levels. OctavePowerBins takes an optionally windowed 4096-point real FFT
 * and gives line powers. ComputeOctaveBands weights each line by a weighting curve's squared gain,
 * then adds the lines into 1/1- or 1/3-octave bands. A band set is made of parallel arrays of
 * labels, centres and count − 1 upper edges. The weighting table depends only on the curve and the
 * line spacing, so it is cached for each thread.
 */
#include "analysis/Octave.h"

#include <cmath>
#include <utility>
#include <vector>

#include "core/InstrumentState.h"
#include "core/KeptResult.h"
#include "spectral/Fft.h"

namespace kelvane {

namespace {

// There are 10 labels and 9 edges, because the last band has no upper edge.
const char* const kOneLabels[] = {"31.5", " 63",  "125",  "250",  "500",
                                  "1000", "2000", "4000", "8000", "16000"};
const double kOneEdges[] = {45, 90, 180, 355, 710, 1400, 2800, 5600, 11200};

const char* const kThirdLabels[] = {"40",  "50",   "63",   "80",  "100",  "125",  "160",
                                    "200", "250",  "315",  "400", "500",  "630",  "800",
                                    "1K",  "1.2K", "1.6K", "2K",  "2.5K", "3.1K", "4K",
                                    "5K",  "6.3K", "8K",   "10K", "12K",  "16K",  "20K"};
// There are 27 edges for the 28 third-octave bands.
const double kThirdEdges[] = {45,   56,   71,   90,   112,  140,  180,   224,   280,
                              355,  450,  560,  710,  900,  1120, 1400,  1800,  2240,
                              2800, 3550, 4500, 5600, 7100, 9000, 11200, 14000, 18000};

const double kOneCentres[] = {31.5, 63, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};
const double kThirdCentres[] = {40,   50,   63,   80,   100,   125,   160,   200,  250,  315,
                                400,  500,  630,  800,  1000,  1250,  1600,  2000, 2500, 3150,
                                4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};

const OctaveBandSet kOne = {10, kOneLabels, kOneEdges, kOneCentres};
const OctaveBandSet kThird = {28, kThirdLabels, kThirdEdges, kThirdCentres};

// Window value at point n of N (periodic forms, as for spectral analysis).
double WindowValue(int window, int n) {
    // 8·atan(1) is 2π, so the phase steps by 2π/4096 per point and the window is periodic over the
    // whole block.
    const double phase = 8.0 * std::atan(1.0) * n / OctaveLength;
    switch (window) {
        case Hann:
            return 0.5 - 0.5 * std::cos(phase);
        case Hamming:
            return 0.54 - 0.46 * std::cos(phase);
        case FlatTop:
            return 0.21557895 - 0.41663158 * std::cos(phase) + 0.277263158 * std::cos(2 * phase) -
                   0.083578947 * std::cos(3 * phase) + 0.006947368 * std::cos(4 * phase);
        default:
            return 1.0;
    }
}

}  // namespace

const OctaveBandSet& OneOctaveBands() {
    return kOne;
}
const OctaveBandSet& ThirdOctaveBands() {
    return kThird;
}

void OctavePowerBins(const std::int16_t* samples, double* power, int window) {
    // The samples go into re[1..4096], leaving index 0 out of the fill. Both buffers hold 4097
    // entries.
    std::vector<double> re(OctaveLength + 1), im(OctaveLength + 1);
    const bool windowed = window >= Hann && window <= FlatTop;
    double meanSquare = 0.0;
    for (int i = 0; i < OctaveLength; ++i) {
        const double w = windowed ? WindowValue(window, i) : 1.0;
        re[i + 1] = samples[i] * w;
        // The mean square of the window is summed here. For Hann it comes to 0.375, so each
        // windowed power is multiplied by about 2.67.
        meanSquare += w * w;
    }
    meanSquare /= OctaveLength;
    RealFFT(OctaveLength, re.data(), im.data());
    // Only power[1..2047] is written. The caller zeroes the rest of its 2049-entry buffer.
    for (int i = 1; i <= 2047; ++i) {
        power[i] = re[i] * re[i] + im[i] * im[i];
        if (windowed) power[i] /= meanSquare;
    }
}

double WeightingDecibels(int curve, int linear, double frequency) {
    // At 0 Hz, log10 would be −infinity, so 0.0001 is used as x instead.
    const double x = frequency != 0.0 ? std::log10(frequency) : 0.0001;
    const double x2 = x * x, x3 = x * x * x, x4 = x * x * x * x;
    double d = 0.0;
    switch (curve) {
        case 2:
            d = 161.15 * x - 185.1 - 56.05 * x2 + 10.16 * x3 - 0.843 * x4;
            break;
        case 3:
            d = 171.975 * x - 147.7 - 78.351 * x2 + 16.78 * x3 - 1.427 * x4;
            break;
        case 4:
            d = 152.83 * x - 100.27 - 86.59 * x2 + 21.6 * x3 - 2.002 * x4;
            break;
        default:
            break;
    }
    // The floor of −100 dB becomes an amplitude gain of 1e-5. Curve 1, and any unknown curve,
    // gives d = 0, which is 0 dB or a gain of 1.
    if (d < -100) d = -100;
    return linear == 1 ? std::pow(10.0, d / 20) : d;
}

void WeightingTable(int curve, int count, double* table) {
    // table[0] is the line spacing read as input and is never overwritten. table[1] is the gain at
    // 0 Hz.
    for (int i = 1; i <= count; ++i)
        table[i] = WeightingDecibels(curve, 1, (i - 1) * table[0]);
}

namespace {

// The weighting table of a curve and line spacing (it depends on nothing else).
const std::vector<double>& CachedWeighting(int curve, double df) {
    // The cache is thread_local, so each thread keeps its own table and no locking is needed.
    thread_local KeptResult<std::pair<int, double>, std::vector<double>> kept;
    return kept.For({curve, df}, [curve, df](std::vector<double>& table) {
        // The table has 2049 entries: the spacing at index 0 and the gains of 2048 lines.
        table.assign(2049, 0.0);
        table[0] = df;
        WeightingTable(curve, 2048, table.data());
    });
}

}  // namespace

OctaveResult ComputeOctaveBands(const OctaveBandSet& set, const std::int16_t* samples) {
    std::vector<double> power(2049, 0.0);
    OctavePowerBins(samples, power.data(), instrument.octaveWindow);
    // At 44100 Hz, df ≈ 10.77 Hz, and line i lies at (i − 1)·df.
    const double df = instrument.sampleRate / 4096.0;
    // Weightings 0..3 are Linear, A, B, C (curves 1..4); any other value
    // weights nothing, as curve 1 does.
    const int weighting = instrument.octaveWeighting;
    const std::vector<double>& table =
        CachedWeighting(weighting >= 0 && weighting <= 3 ? weighting + 1 : 1, df);
    OctaveResult result;
    // The lines rise in frequency, so each band is found from the last one on
    // (from the first again for a rate below 0, where they fall).
    int band = 0;
    for (int i = 1; i <= 2047; ++i) {
        // The table holds amplitude gains while the value is a power, so the gain is applied
        // squared.
        const double value = power[i] * table[i] * table[i];
        result.total += value;
        const double frequency = (i - 1) * df;
        if (df < 0) band = 0;
        while (band < set.count - 1 && !(frequency <= set.upperEdges[band]))
            ++band;
        result.bands[band] += value;
    }
    if (instrument.octaveLogMode == 1) {
        // The bands and the total are converted to dB in place after all the sums, so the total is
        // the sum of linear powers.
        for (int b = 0; b < set.count; ++b)
            ToDecibel(result.bands[b]);
        ToDecibel(result.total);
    }
    return result;
}

}  // namespace kelvane
