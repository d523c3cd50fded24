/*
 * Tests ReadSignalFile and ReadSoundFile on files the sox tool makes in several encodings. The
 * loaded instrument channels are compared with an independent decoding into 16-bit values. The
 * helpers either ask sox for raw samples or parse the WAV data chunk directly, then scale to 16
 * bits with rounding and clamping. Further tests cover float scaling, the 200000-frame limit with
 * a mono file, and the refusal text when no decoder accepts a file.
 */
#include "sources/SoundFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstring>
#include <fstream>

#include "core/InstrumentState.h"
#include "sources/SignalFile.h"
#include "support/Instrument.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace kelvane {
namespace {

// A raw decoding of `path` by sox into interleaved samples of `type`
// ("s32", "s16" or "f32"), as doubles.
std::vector<double> SoxDecode(const std::string& path, const char* type) {
    const auto decoded = test::RunProcess("sox", {path, "-t", type, "-"});
    EXPECT_EQ(decoded.status, 0) << decoded.err;
    std::vector<double> values;
    // s16 values are two bytes wide and s32 and f32 values four, all read from sox's raw output in
    // host byte order.
    const std::size_t width = std::strcmp(type, "s16") == 0 ? 2 : 4;
    for (std::size_t at = 0; at + width <= decoded.out.size(); at += width) {
        if (std::strcmp(type, "f32") == 0) {
            float f;
            std::memcpy(&f, &decoded.out[at], 4);
            values.push_back(f);
        } else if (width == 4) {
            std::int32_t v;
            std::memcpy(&v, &decoded.out[at], 4);
            values.push_back(v);
        } else {
            std::int16_t v;
            std::memcpy(&v, &decoded.out[at], 2);
            values.push_back(v);
        }
    }
    return values;
}

std::int16_t Clamped(double v) {
    // Rounds to the nearest integer before clamping, so 16383.5 becomes 16384 and 40000 becomes
    // 32767.
    return static_cast<std::int16_t>(std::clamp(std::round(v), -32768.0, 32767.0));
}

// The data chunk of a WAV file as written.
std::string DataChunk(const std::string& path) {
    const std::string bytes = test::ReadFileBytes(path);
    // Chunks start after the 12-byte RIFF header, and each begins with a four-byte id and a
    // four-byte little-endian size.
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::uint32_t size;
        std::memcpy(&size, &bytes[at + 4], 4);
        if (bytes.compare(at, 4, "data") == 0) return bytes.substr(at + 8, size);
        // An odd-sized chunk is followed by a pad byte, so a chunk of size 5 moves the position 14
        // bytes on.
        at += 8 + size + (size & 1);
    }
    ADD_FAILURE() << "no data chunk in " << path;
    return {};
}

// One parameterised case: the sox options pick the encoding, the extension picks the container,
// and expected gives the reference samples for the made file.
struct Format {
    const char* name;
    std::vector<std::string> soxOptions;  // before the output file
    const char* extension;
    // The expected 16-bit samples (interleaved, two channels) of the file.
    std::vector<std::int16_t> (*expected)(const std::string& path);
};

std::vector<std::int16_t> FromSoxInt32(const std::string& path) {
    std::vector<std::int16_t> out;
    // Dividing a 32-bit value by 65536 keeps its top 16 bits, rounded.
    for (const double v : SoxDecode(path, "s32"))
        out.push_back(Clamped(v / 65536.0));
    return out;
}

std::vector<std::int16_t> FromFloat32Data(const std::string& path) {
    const std::string data = DataChunk(path);
    std::vector<std::int16_t> out;
    for (std::size_t at = 0; at + 4 <= data.size(); at += 4) {
        float f;
        std::memcpy(&f, &data[at], 4);
        // Float full scale 1.0 maps to 32767, the scale the float test below shows the reader
        // uses.
        out.push_back(Clamped(f * 32767.0));
    }
    return out;
}

std::vector<std::int16_t> FromFloat64Data(const std::string& path) {
    const std::string data = DataChunk(path);
    std::vector<std::int16_t> out;
    for (std::size_t at = 0; at + 8 <= data.size(); at += 8) {
        double d;
        std::memcpy(&d, &data[at], 8);
        out.push_back(Clamped(d * 32767.0));
    }
    return out;
}

std::vector<std::int16_t> From24BitData(const std::string& path) {
    const std::string data = DataChunk(path);
    std::vector<std::int16_t> out;
    for (std::size_t at = 0; at + 3 <= data.size(); at += 3) {
        const auto* b = reinterpret_cast<const unsigned char*>(&data[at]);
        // The three little-endian bytes fill the top of a 32-bit word, and the shift by 8
        // sign-extends. For example, bytes 00 00 80 give -8388608, which divided by 256 is -32768.
        const std::int32_t v = static_cast<std::int32_t>(static_cast<std::uint32_t>(b[0]) << 8 |
                                                         static_cast<std::uint32_t>(b[1]) << 16 |
                                                         static_cast<std::uint32_t>(b[2]) << 24) >> 8;
        out.push_back(Clamped(v / 256.0));
    }
    return out;
}

std::vector<std::int16_t> FromSoxFloat(const std::string& path) {
    std::vector<std::int16_t> out;
    // The ogg file has no WAV data chunk, so sox decodes it to floats.
    for (const double v : SoxDecode(path, "f32"))
        out.push_back(Clamped(v * 32767.0));
    return out;
}

class SoundFileFormats : public test::InstrumentTest, public ::testing::WithParamInterface<Format> {
  protected:
    test::TempDir dir;
};

// Each file sox makes loads as "Read" loads it, sample for sample as a direct
// decoding of the same file gives them.
TEST_P(SoundFileFormats, ReadMatchesADirectDecoding) {
    const Format& format = GetParam();
    const std::string path = dir.File(std::string("tone.") + format.extension);
    // 0.3 seconds at 8000 Hz gives 2400 stereo frames, or 4800 interleaved values.
    std::vector<std::string> args = {"-n", "-r", "8000", "-c", "2"};
    args.insert(args.end(), format.soxOptions.begin(), format.soxOptions.end());
    args.insert(args.end(), {path, "synth", "0.3", "sine", "440", "sine", "300", "vol", "0.9"});
    const auto made = test::RunProcess("sox", args);
    ASSERT_EQ(made.status, 0) << made.err;

    SignalFileFacts facts;
    ASSERT_EQ(ReadSignalFile(path, facts), std::nullopt) << format.name;
    EXPECT_EQ(facts.channels, 2);
    EXPECT_EQ(facts.frames, 2400);
    EXPECT_EQ(instrument.sampleRate, 8000);
    ASSERT_EQ(instrument.sampleCount, 2400) << format.name;
    const std::vector<std::int16_t> expected = format.expected(path);
    ASSERT_EQ(expected.size(), 4800u) << format.name;
    const int tolerance = std::strcmp(format.name, "ogg") == 0 ? 1 : 0;  // decoders may round apart
    for (int i = 0; i < 2400; ++i) {
        // Channel 1 must match the even interleaved indices and channel 2 the odd ones.
        ASSERT_NEAR(instrument.ch1Samples[i], expected[2 * i], tolerance) << format.name << " frame " << i;
        ASSERT_NEAR(instrument.ch2Samples[i], expected[2 * i + 1], tolerance) << format.name << " frame " << i;
    }
    // Only the file name, without its directory, is kept as the signal source.
    EXPECT_STREQ(instrument.signalSource, (std::string("tone.") + format.extension).c_str());
}

// Each case is named by its first field, so a test name ends in, for example, /flac24.
INSTANTIATE_TEST_SUITE_P(
    Sox, SoundFileFormats,
    ::testing::Values(Format{"wav24", {"-b", "24"}, "wav", From24BitData},
                      Format{"wav32", {"-b", "32", "-e", "signed-integer"}, "wav", FromSoxInt32},
                      Format{"float32", {"-b", "32", "-e", "floating-point"}, "wav", FromFloat32Data},
                      Format{"float64", {"-b", "64", "-e", "floating-point"}, "wav", FromFloat64Data},
                      Format{"flac24", {"-b", "24"}, "flac", FromSoxInt32},
                      Format{"aiff", {"-b", "16"}, "aiff", FromSoxInt32},
                      Format{"ogg", {}, "ogg", FromSoxFloat}),
    [](const auto& param) { return std::string(param.param.name); });

// A float WAV file written byte by byte: full scale 1.0 is 32767, beyond it
// the samples clamp.
TEST(SoundFile, FloatSamplesScaleAndClamp) {
    test::TempDir dir;
    const float values[] = {1.0f, -1.0f, 0.5f, 2.0f, -2.0f, 0.0f};
    std::string file = "RIFF";
    const auto u32 = [&](std::uint32_t v) { file.append(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { file.append(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size counts everything after its own eight bytes: 4 for WAVE, 24 for the fmt chunk,
    // 8 for the data header, then the data.
    u32(36 + sizeof values);
    file += "WAVEfmt ";
    u32(16);
    u16(3);  // IEEE float
    // One channel at 1000 Hz, 4000 bytes a second, and 4-byte frames of 32-bit floats.
    u16(1);
    u32(1000);
    u32(4000);
    u16(4);
    u16(32);
    file += "data";
    u32(sizeof values);
    file.append(reinterpret_cast<const char*>(values), sizeof values);
    const std::string path = dir.File("f.wav");
    std::ofstream(path, std::ios::binary) << file;

    std::vector<std::int16_t> ch1(8, 99), ch2(8, 99);
    WaveHeader header;
    std::string reason;
    ASSERT_EQ(ReadSoundFile(path, 200000, ch1, ch2, header, reason), 1) << reason;
    EXPECT_EQ(header.frameCount, 6);
    // 0.5 gives 16383.5, which rounds to 16384. 2.0 clamps to 32767 and -2.0 to -32768, while -1.0
    // gives only -32767.
    EXPECT_EQ(std::vector<std::int16_t>(ch1.begin(), ch1.begin() + 6),
              (std::vector<std::int16_t>{32767, -32767, 16384, 32767, -32768, 0}));
    EXPECT_EQ(ch2, std::vector<std::int16_t>(8, 99));  // mono: channel 2 untouched
}

TEST(SoundFile, ReadTakesAtMost200000FramesAndLeavesChannel2OfAMonoFile) {
    test::ResetInstrument();
    test::TempDir dir;
    const std::string path = dir.File("long.flac");
    // Five seconds at 48000 Hz is 240000 mono frames, more than the 200000 the channels take.
    ASSERT_EQ(test::RunProcess("sox", {"-n", "-r", "48000", "-c", "1", "-b", "16", path, "synth", "5", "sine",
                                       "1000"})
                  .status,
              0);
    instrument.ch2Samples[5] = 1234;
    SignalFileFacts facts;
    ASSERT_EQ(ReadSignalFile(path, facts), std::nullopt);
    EXPECT_EQ(facts.channels, 1);
    EXPECT_EQ(facts.frames, 240000);  // the file holds more than the displays take
    EXPECT_EQ(instrument.sampleCount, 200000);
    EXPECT_EQ(instrument.sampleRate, 48000);
    // The mono read leaves the marker in channel 2.
    EXPECT_EQ(instrument.ch2Samples[5], 1234);
    test::ResetInstrument();
}

TEST(SoundFile, AFileNoDecoderKnowsIsRefusedWithBothReasons) {
    test::ResetInstrument();
    test::TempDir dir;
    const std::string path = dir.File("notes.wav");
    std::ofstream(path) << "just text, not audio";
    const auto refusal = ReadSignalFile(path);
    ASSERT_TRUE(refusal.has_value());
    // The refusal starts with the WAV reader's own reason, then adds the other decoder's reason
    // after it.
    EXPECT_EQ(refusal->rfind("not a WAV file; as another audio format: ", 0), 0u) << *refusal;
    // The failed read leaves the default 4096-sample signal in place.
    EXPECT_EQ(instrument.sampleCount, 4096);
}

}  // namespace
}  // namespace kelvane
