/*
 * Tests the WAV writers and the PCM WAV reader directly. Files from WriteWaveMono and
 * WriteWaveStereo are checked byte by byte and read back by sox. ReadWaveFile is fed written
 * files, files made by sox, and hand-patched files. Load reads into buffers filled with sentinels
 * and a header preset to -1, so each test sees how far the reader wrote and whether a refusal
 * changed anything. The writers return nullopt or an error text; the reader returns 1, or -1 with
 * a reason.
 */
#include "sources/WaveFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "support/Process.h"
#include "support/TempDir.h"

namespace kelvane {
namespace {

using test::ReadFileBytes;
using test::RunProcess;

// Reads a four-byte field at the given offset, in host byte order.
std::uint32_t U32At(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}
std::uint16_t U16At(const std::string& bytes, std::size_t at) {
    std::uint16_t v = 0;
    std::memcpy(&v, bytes.data() + at, 2);
    return v;
}
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The samples of a WAV file as 16-bit values, decoded by sox.
std::vector<std::int16_t> SoxSamples(const std::string& path) {
    const auto result = RunProcess("sox", {path, "-t", "s16", "-"});
    EXPECT_EQ(result.status, 0) << result.err;
    // Halving the byte count drops any odd trailing byte of sox's output.
    std::vector<std::int16_t> samples(result.out.size() / 2);
    std::memcpy(samples.data(), result.out.data(), samples.size() * 2);
    return samples;
}

// Runs sox to make a test file; fails the test when sox does.
void Sox(const std::vector<std::string>& args, const std::string& input = {}) {
    const auto result = RunProcess("sox", args, input);
    ASSERT_EQ(result.status, 0) << result.err;
}

struct Loaded {
    // A value of -1 marks a header field the reader never set.
    int result = 0, channels = -1, rate = -1, frames = -1;
    std::string reason;
    // 300000 sentinels are more than the 200000 capacity, so a write past the frames read shows up
    // as a changed value.
    std::vector<std::int16_t> ch1 = std::vector<std::int16_t>(300000, 111);
    std::vector<std::int16_t> ch2 = std::vector<std::int16_t>(300000, 222);
};

Loaded Load(const std::string& path, int capacity = 200000) {
    Loaded l;
    // Preset to -1, so a refused file can be seen to leave the header alone.
    WaveHeader header{-1, -1, -1};
    l.result = ReadWaveFile(path, capacity, l.ch1, l.ch2, header, l.reason);
    l.channels = header.channels;
    l.rate = header.sampleRate;
    l.frames = header.frameCount;
    return l;
}

using Samples = std::vector<std::int16_t>;

class WaveFileTest : public ::testing::Test {
  protected:
    test::TempDir dir;
};

TEST_F(WaveFileTest, MonoFileHasTheCanonicalHeader) {
    std::vector<std::int16_t> samples(4096);
    for (int i = 0; i < 4096; ++i)
        samples[i] = static_cast<std::int16_t>(i * 7 - 9000);
    const std::string path = dir.File("mono.wav");
    ASSERT_EQ(WriteWaveMono(path, 22050, samples), std::nullopt);
    const std::string bytes = ReadFileBytes(path);
    ASSERT_EQ(bytes.size(), 44u + 8192u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    // The RIFF size is the 36 header bytes after it plus 8192 data bytes, which is 4096 samples of
    // two bytes.
    EXPECT_EQ(U32At(bytes, 4), 8228u);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(U32At(bytes, 16), 16u);
    EXPECT_EQ(U16At(bytes, 20), 1u);
    EXPECT_EQ(U16At(bytes, 22), 1u);
    EXPECT_EQ(U32At(bytes, 24), 22050u);
    // The byte rate is 22050 times 2 bytes per frame; block align is 2 and samples are 16 bits.
    EXPECT_EQ(U32At(bytes, 28), 44100u);
    EXPECT_EQ(U16At(bytes, 32), 2u);
    EXPECT_EQ(U16At(bytes, 34), 16u);
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(U32At(bytes, 40), 8192u);
    EXPECT_EQ(SoxSamples(path), samples);  // a real tool reads it back
}

TEST_F(WaveFileTest, StereoFileInterleavesChannelOneFirst) {
    const Samples a = {1, -2, 32767}, b = {-32768, 5, 6};
    const std::string path = dir.File("stereo.wav");
    ASSERT_EQ(WriteWaveStereo(path, 48000, a, b), std::nullopt);
    const std::string bytes = ReadFileBytes(path);
    EXPECT_EQ(U16At(bytes, 22), 2u);
    EXPECT_EQ(U16At(bytes, 32), 4u);
    // Stereo frames are 4 bytes, so 48000 Hz gives 192000 bytes a second, and three frames give 12
    // data bytes.
    EXPECT_EQ(U32At(bytes, 28), 192000u);
    EXPECT_EQ(U32At(bytes, 40), 12u);
    EXPECT_EQ(SoxSamples(path), (std::vector<std::int16_t>{1, -32768, -2, 5, 32767, 6}));
    // An empty channel 1 gives a 44-byte, header-only file even though channel 2 has samples.
    ASSERT_EQ(WriteWaveStereo(dir.File("empty.wav"), 8000, {}, b), std::nullopt);
    EXPECT_EQ(ReadFileBytes(dir.File("empty.wav")).size(), 44u);
}

TEST_F(WaveFileTest, ReadingAWrittenFileRestoresSamplesRateAndLength) {
    std::vector<std::int16_t> a(5000), b(5000);
    for (int i = 0; i < 5000; ++i) {
        a[i] = static_cast<std::int16_t>(i);
        b[i] = static_cast<std::int16_t>(-i);
    }
    ASSERT_EQ(WriteWaveStereo(dir.File("s.wav"), 11025, a, b), std::nullopt);
    const Loaded l = Load(dir.File("s.wav"));
    EXPECT_EQ(l.result, 1);
    EXPECT_EQ(l.channels, 2);
    EXPECT_EQ(l.rate, 11025);
    EXPECT_EQ(l.frames, 5000);
    EXPECT_TRUE(std::equal(a.begin(), a.end(), l.ch1.begin()));
    EXPECT_TRUE(std::equal(b.begin(), b.end(), l.ch2.begin()));
    EXPECT_EQ(l.ch1[5000], 111);  // nothing past the frames read

    ASSERT_EQ(WriteWaveMono(dir.File("m.wav"), 8000, a), std::nullopt);
    const Loaded m = Load(dir.File("m.wav"));
    EXPECT_EQ(m.channels, 1);
    EXPECT_EQ(m.ch1[4999], 4999);
    EXPECT_EQ(m.ch2[0], 222);  // a mono file leaves channel 2 alone
}

TEST_F(WaveFileTest, LongFilesStopAtTheCapacity) {
    std::vector<std::int16_t> samples(250000, 9);
    ASSERT_EQ(WriteWaveMono(dir.File("long.wav"), 22050, samples), std::nullopt);
    const Loaded l = Load(dir.File("long.wav"));
    // A capacity of 200000 stops the read short of the file's 250000 frames.
    EXPECT_EQ(l.frames, 200000);
    EXPECT_EQ(l.ch1[199999], 9);
    EXPECT_EQ(l.ch1[200000], 111);
}

TEST_F(WaveFileTest, EightBitSamplesAreCentredNotRescaled) {
    const std::string path = dir.File("u8.wav");
    // sox turns the raw unsigned bytes into a one-channel 8-bit WAV at 8000 Hz.
    Sox({"-t", "u8", "-r", "8000", "-c", "1", "-", path}, std::string("\x00\x80\xff\x01", 4));
    const Loaded l = Load(path);
    EXPECT_EQ(l.result, 1);
    EXPECT_EQ(l.frames, 4);
    // Each byte has 128 subtracted and is not scaled by 256, so 0 gives -128, 255 gives 127 and 1
    // gives -127.
    EXPECT_EQ(std::vector<std::int16_t>(l.ch1.begin(), l.ch1.begin() + 4),
              (std::vector<std::int16_t>{-128, 0, 127, -127}));
}

TEST_F(WaveFileTest, SoxExtensibleFileWithFactChunkLoadsFromItsDataChunk) {
    // Four channels: sox writes a 40-byte extensible format chunk and a fact
    // chunk, so the samples start well after byte 44.
    const std::string path = dir.File("quad.wav");
    // 0.05 seconds at 8000 Hz gives 400 frames of four channels.
    Sox({"-n", "-r", "8000", "-c", "4", "-b", "16", path, "synth", "0.05", "sine", "440", "sine",
         "660", "sine", "880", "sine", "1000"});
    ASSERT_NE(ReadFileBytes(path).find("fact"), std::string::npos);
    const auto interleaved = SoxSamples(path);
    const Loaded l = Load(path);
    ASSERT_EQ(l.result, 1);
    EXPECT_EQ(l.channels, 4);
    EXPECT_EQ(l.rate, 8000);
    EXPECT_EQ(l.frames, 400);
    // More than two channels read one value per frame into channel 1.
    EXPECT_TRUE(std::equal(l.ch1.begin(), l.ch1.begin() + 400, interleaved.begin()));
    EXPECT_EQ(l.ch2[0], 222);
}

TEST_F(WaveFileTest, ChunksBeforeTheDataAreSkipped) {
    const Samples a = {10, 20, 30}, b = {-1, -2, -3};
    ASSERT_EQ(WriteWaveStereo(dir.File("plain.wav"), 8000, a, b), std::nullopt);
    std::string bytes = ReadFileBytes(dir.File("plain.wav"));
    // A LIST chunk of odd length (with its pad byte) between "fmt " and "data".
    const std::string list = std::string("LIST\x05\x00\x00\x00INFOx", 13) + '\0';
    // The LIST chunk is size 5 for "INFOx" plus one pad byte, 14 bytes in all. It goes in at byte
    // 36, before the data chunk header.
    bytes.insert(36, list);
    WriteBytes(dir.File("list.wav"), bytes);
    // sox must still accept the patched file before the reader is tried on it.
    ASSERT_EQ(SoxSamples(dir.File("list.wav")),
              (std::vector<std::int16_t>{10, -1, 20, -2, 30, -3}));
    const Loaded l = Load(dir.File("list.wav"));
    ASSERT_EQ(l.result, 1);
    EXPECT_EQ(l.frames, 3);
    EXPECT_EQ(l.ch1[2], 30);
    EXPECT_EQ(l.ch2[2], -3);
}

TEST_F(WaveFileTest, SamplesItCannotDecodeAreRefusedWithTheReason) {
    const struct {
        const char* name;
        std::vector<std::string> encoding;
        const char* reason;
    } cases[] = {
        {"24.wav", {"-b", "24"}, "unsupported WAV: 24-bit samples"},
        {"32.wav", {"-e", "signed-integer", "-b", "32"}, "unsupported WAV: 32-bit samples"},
        {"float.wav", {"-e", "floating-point", "-b", "32"}, "unsupported WAV: floating-point samples"},
        {"alaw.wav", {"-e", "a-law"}, "unsupported WAV: format tag 6 (only PCM is read)"},
    };
    // The reader refuses 24- and 32-bit integer, float and a-law files here, even though sox
    // writes them all.
    for (const auto& c : cases) {
        std::vector<std::string> args = {"-n", "-r", "16000", "-c", "1"};
        args.insert(args.end(), c.encoding.begin(), c.encoding.end());
        args.insert(args.end(), {dir.File(c.name), "synth", "0.01", "sine", "440"});
        Sox(args);
        const Loaded l = Load(dir.File(c.name));
        EXPECT_EQ(l.result, -1) << c.name;
        EXPECT_EQ(l.reason, c.reason);
        EXPECT_EQ(l.rate, -1) << c.name;  // no header values either
        EXPECT_EQ(l.ch1[0], 111) << c.name;
    }
}

TEST_F(WaveFileTest, ShortFileLoadsWhatIsThereAndZeroFillsTheRest) {
    // Cuts within the first block of frames read and beyond it.
    const struct {
        int frames;
        std::size_t keptBytes;  // of the data
        int lastKept;
    } cases[] = {{100, 61, 29}, {10000, 2 * 6000 + 1, 5999}};
    // 61 bytes hold 30 whole samples and a stray byte, so indices 0..29 load and 30..99 are zero.
    // 12001 bytes cut the 10000-frame file after sample 5999. The frame count reported stays the
    // header's.
    for (const auto& c : cases) {
        std::vector<std::int16_t> samples(static_cast<std::size_t>(c.frames));
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<std::int16_t>(500 + i % 7);
        ASSERT_EQ(WriteWaveMono(dir.File("full.wav"), 8000, samples), std::nullopt);
        const std::string bytes = ReadFileBytes(dir.File("full.wav"));
        WriteBytes(dir.File("cut.wav"), bytes.substr(0, 44 + c.keptBytes));
        const Loaded l = Load(dir.File("cut.wav"));
        EXPECT_EQ(l.result, 1);
        EXPECT_EQ(l.frames, c.frames);
        EXPECT_EQ(l.ch1[c.lastKept], samples[static_cast<std::size_t>(c.lastKept)]) << c.frames;
        EXPECT_EQ(l.ch1[c.lastKept + 1], 0) << c.frames;
        EXPECT_EQ(l.ch1[c.frames - 1], 0) << c.frames;
        // Nothing past the declared frames is touched, not even by the zero fill.
        EXPECT_EQ(l.ch1[c.frames], 111) << c.frames;
    }
}

TEST_F(WaveFileTest, RefusedFilesTouchNothing) {
    const Samples samples(64, 3);
    ASSERT_EQ(WriteWaveMono(dir.File("ok.wav"), 8000, samples), std::nullopt);
    const std::string good = ReadFileBytes(dir.File("ok.wav"));
    // Copies the good file and overwrites bytes from the given offset.
    auto patched = [&](std::size_t at, const std::string& with) {
        std::string bytes = good;
        bytes.replace(at, with.size(), with);
        return bytes;
    };
    // Offsets patched: 0 is the RIFF id, 8 the form type, 20 the format tag, 22 the channels
    // (0xffff reads as -1), 34 the bits, and 40 the data size (0x10000000 is 268435456). "junk" at
    // 36 renames the data chunk, so none is found.
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } refused[] = {
        {"rifx", patched(0, "RIFX"), "not a WAV file"},
        {"avi", patched(8, "AVI "), "not a WAV file"},
        {"tag3", patched(20, std::string("\x03\x00", 2)), "unsupported WAV: floating-point samples"},
        {"nochannels", patched(22, std::string("\x00\x00", 2)), "unsupported WAV: 0 channels"},
        {"negativechannels", patched(22, std::string("\xff\xff", 2)),
         "unsupported WAV: -1 channels"},
        {"nobits", patched(34, std::string("\x00\x00", 2)), "unsupported WAV: 0-bit samples"},
        {"onebit", patched(34, std::string("\x01\x00", 2)), "unsupported WAV: 1-bit samples"},
        {"hugedata", patched(40, std::string("\x00\x00\x00\x10", 4)),
         "unsupported WAV: a data chunk of 268435456 bytes"},
        {"nodata", patched(36, "junk"), "not a WAV file: no format or data chunk"},
        {"stub", good.substr(0, 10), "not a WAV file"},
        {"empty", "", "not a WAV file"},
    };
    for (const auto& c : refused) {
        WriteBytes(dir.File(c.name), c.bytes);
        const Loaded l = Load(dir.File(c.name));
        EXPECT_EQ(l.result, -1) << c.name;
        EXPECT_EQ(l.reason, c.reason);
        EXPECT_EQ(l.channels, -1) << c.name;
        EXPECT_EQ(l.ch1[0], 111) << c.name;
    }
    // A file that cannot be opened reports the system's error text as the reason.
    const Loaded missing = Load(dir.File("missing.wav"));
    EXPECT_EQ(missing.result, -1);
    EXPECT_EQ(missing.reason, "No such file or directory");
}

TEST_F(WaveFileTest, ReadsStopAtTheDestinationsWhateverTheCapacity) {
    const Samples samples(5000, 4);
    ASSERT_EQ(WriteWaveMono(dir.File("m.wav"), 8000, samples), std::nullopt);
    Samples small(100, 111), other(100, 222);
    WaveHeader header;
    std::string reason;
    // The 100-element destinations cap the read, although the capacity allows 200000.
    ASSERT_EQ(ReadWaveFile(dir.File("m.wav"), 200000, small, other, header, reason), 1);
    EXPECT_EQ(header.frameCount, 100);
    EXPECT_EQ(small, Samples(100, 4));
}

TEST_F(WaveFileTest, WriteFailuresAreReported) {
    const Samples samples(50000, 1);
    EXPECT_EQ(WriteWaveMono(dir.File("no/such/dir.wav"), 8000, samples),
              "cannot write " + dir.File("no/such/dir.wav") + ": No such file or directory");
    // /dev/full can be opened, but every write to it fails.
    EXPECT_EQ(WriteWaveMono("/dev/full", 8000, samples),
              "cannot write /dev/full: No space left on device");
    EXPECT_NE(WriteWaveStereo("/dev/full", 8000, samples, samples), std::nullopt);
    // A failed write leaves the existing path in place.
    EXPECT_TRUE(std::filesystem::exists("/dev/full"));
}

}  // namespace
}  // namespace kelvane
