/*
 * Reads and writes PCM WAV files. ReadWave checks the RIFF/WAVE header, then FindChunks walks the
 * chunk list into a WaveLayout, with ParseFormat decoding the fmt body. Refusal then vets the
 * layout before any sample is decoded, and the samples are read block by block into the caller's
 * spans. Writing goes the other way: WaveBytes builds a whole canonical file in memory, and the
 * Write functions hand it to WriteOutputFile. OtherFormat depends on the exact reason strings
 * built from kNotWave and kUnsupported.
 */
#include "sources/WaveFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "core/LittleEndian.h"

namespace kelvane {

namespace {

// As the deleter of File, it makes ReadWaveFile close the stream on every return path.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// ParseFormat replaces kExtensible with the sub-format's own tag, and Refusal accepts only kPcm.
constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kExtensible = 0xFFFE;
// Bytes 2..15 of the sub-format GUID shared by the standard WAVE formats.
constexpr unsigned char kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                         0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// FindChunks fills this. dataOffset -1 and haveFormat false mean "not found yet", so the first fmt
// and the first data chunk win.
struct WaveLayout {
    int formatTag = 0;
    int channels = 0;  // read as signed 16-bit, as the header field is
    int sampleRate = 0;
    int bits = 0;
    long dataOffset = -1;
    std::uint32_t dataSize = 0;
    bool haveFormat = false;
};

// Reads the format chunk body: tag, channels, rate and bits, with the
// extensible header's PCM sub-format taken as plain PCM.
void ParseFormat(const unsigned char* body, std::uint32_t size, WaveLayout& layout) {
    layout.formatTag = LittleEndian16(body);
    layout.channels = static_cast<std::int16_t>(LittleEndian16(body + 2));
    layout.sampleRate = static_cast<std::int32_t>(LittleEndian32(body + 4));
    layout.bits = static_cast<std::int16_t>(LittleEndian16(body + 14));
    // size is the number of bytes actually requested, at most 40. The sub-format tag at 24 and the
    // GUID tail at 26..39 are consulted only when all 40 bytes were asked for.
    if (layout.formatTag == kExtensible && size >= 40 &&
        std::memcmp(body + 26, kGuidTail, sizeof kGuidTail) == 0) {
        layout.formatTag = LittleEndian16(body + 24);
    }
    layout.haveFormat = true;
}

// Walks the chunks after "RIFF....WAVE" up to the end of the file.
bool FindChunks(std::FILE* file, WaveLayout& layout) {
    // Starts past the 12-byte RIFF/WAVE header. The loop ends with false once a seek fails or
    // fewer than 8 header bytes remain, which is the end of the file.
    long offset = 12;
    unsigned char header[8];
    while (std::fseek(file, offset, SEEK_SET) == 0 && std::fread(header, 1, 8, file) == 8) {
        const std::uint32_t size = LittleEndian32(header + 4);
        if (std::memcmp(header, "fmt ", 4) == 0 && !layout.haveFormat) {
            // Zero-filled, so a chunk shorter than 40 bytes leaves the unread tail at 0.
            unsigned char body[40] = {};
            const std::size_t wanted = std::min<std::uint32_t>(size, sizeof body);
            // At least the 16 basic bytes are required. An 18-byte chunk reads 18 bytes and a
            // 60-byte one reads 40; the file position is irrelevant because the next pass seeks.
            if (size < 16 || std::fread(body, 1, wanted, file) < 16) return false;
            ParseFormat(body, static_cast<std::uint32_t>(wanted), layout);
        } else if (std::memcmp(header, "data", 4) == 0 && layout.dataOffset < 0) {
            // Only the position and size are recorded; the samples are read later by ReadWave.
            layout.dataOffset = offset + 8;
            layout.dataSize = size;
        }
        // Stops as soon as both chunks are known, so later chunks are never visited.
        if (layout.haveFormat && layout.dataOffset >= 0) return true;
        // Chunks are padded to even length: at offset 12, a 17-byte chunk gives next = 12 + 8 + 17
        // + 1 = 38. Adding in long long keeps a 32-bit size from overflowing, and the next line
        // rejects what long cannot hold.
        const long long next = offset + 8LL + size + (size & 1u);
        if (next > std::numeric_limits<long>::max()) return false;
        offset = static_cast<long>(next);
    }
    return false;
}

// 2147483647 / 8 = 268435455. This keeps dataSize * 8, computed in int in ReadWave, from
// overflowing.
constexpr std::uint32_t kLargestData = std::numeric_limits<std::int32_t>::max() / 8u;

// Builds a canonical file: a 44-byte header and the interleaved samples of
// `channels` (one or two spans of `count` samples).
std::string WaveBytes(int sampleRate, std::span<const std::span<const std::int16_t>> channels) {
    // Frames are as many as the shortest channel; callers pass one or two spans, never none.
    std::size_t count = channels[0].size();
    for (const auto& channel : channels)
        count = std::min(count, channel.size());
    const auto channelCount = static_cast<std::uint32_t>(channels.size());
    const std::uint32_t blockAlign = channelCount * 2;
    // The RIFF size field (data + 36) must hold in 32 bits.
    count = std::min<std::size_t>(count, (0xFFFFFFFFu - 36) / blockAlign);
    const auto dataSize = static_cast<std::uint32_t>(count * blockAlign);
    std::string bytes(44 + static_cast<std::size_t>(dataSize), '\0');
    auto* h = reinterpret_cast<unsigned char*>(bytes.data());
    std::memcpy(h, "RIFF", 4);
    PutLittleEndian32(h + 4, dataSize + 36);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    PutLittleEndian32(h + 16, 16);
    PutLittleEndian16(h + 20, kPcm);
    PutLittleEndian16(h + 22, static_cast<std::uint16_t>(channelCount));
    PutLittleEndian32(h + 24, static_cast<std::uint32_t>(sampleRate));
    // Byte rate, e.g. 44100 Hz stereo gives 44100 * 4 = 176400.
    PutLittleEndian32(h + 28, static_cast<std::uint32_t>(sampleRate) * blockAlign);
    PutLittleEndian16(h + 32, static_cast<std::uint16_t>(blockAlign));
    PutLittleEndian16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    PutLittleEndian32(h + 40, dataSize);
    unsigned char* out = h + 44;
    // Interleaves: frame i holds channel 1's sample, then channel 2's when there is one.
    for (std::size_t i = 0; i < count; ++i) {
        for (const auto& channel : channels) {
            PutLittleEndian16(out, static_cast<std::uint16_t>(channel[i]));
            out += 2;
        }
    }
    return bytes;
}

// OtherFormat matches kNotWave exactly and kUnsupported as a prefix. The no-chunk reason in
// ReadWave equals neither, so it counts as a broken file.
constexpr const char* kNotWave = "not a WAV file";
constexpr const char* kUnsupported = "unsupported WAV: ";

std::string FormatReason(int formatTag) {
    if (formatTag == 3) return std::string(kUnsupported) + "floating-point samples";
    return std::string(kUnsupported) + "format tag " + std::to_string(formatTag) +
           " (only PCM is read)";
}

// Why a header cannot be decoded, or nothing when it can.
std::optional<std::string> Refusal(const WaveLayout& layout) {
    // Checks run in order and the first failure is the reason; 24-bit PCM gives "unsupported WAV:
    // 24-bit samples".
    if (layout.formatTag != kPcm) return FormatReason(layout.formatTag);
    // Channels are read as signed, so a header count above 32767 is negative and is refused here.
    if (layout.channels <= 0) {
        return std::string(kUnsupported) + std::to_string(layout.channels) + " channels";
    }
    if (layout.bits != 8 && layout.bits != 16) {
        return std::string(kUnsupported) + std::to_string(layout.bits) + "-bit samples";
    }
    if (layout.dataSize > kLargestData) {
        return std::string(kUnsupported) + "a data chunk of " + std::to_string(layout.dataSize) +
               " bytes";
    }
    return std::nullopt;
}

}  // namespace

int ReadWave(std::FILE* file, int capacity, std::span<std::int16_t> channel1,
             std::span<std::int16_t> channel2, WaveHeader& header, std::string& reason) {
    unsigned char riff[12];
    // Rewinds first, so the stream's prior position does not matter.
    if (std::fseek(file, 0, SEEK_SET) != 0 || std::fread(riff, 1, 12, file) != 12 ||
        std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) {
        reason = kNotWave;
        return -1;
    }
    WaveLayout layout;
    if (!FindChunks(file, layout)) {
        reason = "not a WAV file: no format or data chunk";
        return -1;
    }
    if (auto refusal = Refusal(layout)) {
        reason = *refusal;
        return -1;
    }

    // Frames hold one value for channel 1 and, for exactly two channels, one
    // for channel 2; more channels are read as one value per frame.
    const int values = layout.channels == 2 ? 2 : 1;
    const auto room = static_cast<long long>(
        std::min(channel1.size(), values == 2 ? channel2.size() : channel1.size()));
    // The smallest of three limits. With dataSize 1000, 2 channels and 16 bits, the data gives
    // 1000 * 8 / 2 / 16 = 250 frames; capacity 100 gives 100, and a negative capacity gives 0.
    const int frames = static_cast<int>(
        std::min<long long>({static_cast<int>(layout.dataSize) * 8 / layout.channels / layout.bits,
                             std::max(capacity, 0), room}));
    // Read a block of frames at a time, so the file is never held twice in
    // memory; values past a short file's end are silence.
    const int width = layout.bits / 8;
    const std::size_t frameBytes = static_cast<std::size_t>(values) * width;
    constexpr int kBlockFrames = 4096;
    // Holds one block at most, e.g. 4096 stereo 16-bit frames is 16384 bytes.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(std::min(frames, kBlockFrames)) *
                                     frameBytes);
    // A failed seek leaves readable false, so every value reads as 0.
    bool readable = std::fseek(file, layout.dataOffset, SEEK_SET) == 0;
    for (int first = 0; first < frames; first += kBlockFrames) {
        const int count = std::min(kBlockFrames, frames - first);
        const std::size_t wanted = static_cast<std::size_t>(count) * frameBytes;
        const std::size_t got = readable ? std::fread(bytes.data(), 1, wanted, file) : 0;
        // After one short read, later blocks skip fread and get got = 0, so the rest stays silent.
        readable = got == wanted;
        for (int f = 0; f < count; ++f) {
            for (int v = 0; v < values; ++v) {
                const std::size_t at = (static_cast<std::size_t>(f) * values + v) * width;
                std::int16_t sample = 0;
                // Values only partly or not at all inside the bytes read stay 0.
                if (at + width <= got) {
                    // 8-bit data is unsigned: byte 0 becomes -128, 128 becomes 0 and 255 becomes
                    // 127.
                    sample = width == 1 ? static_cast<std::int16_t>(bytes[at] - 128)
                                        : static_cast<std::int16_t>(LittleEndian16(&bytes[at]));
                }
                (v == 0 ? channel1 : channel2)[first + f] = sample;
            }
        }
    }
    // fileFrames keeps the data-derived count in long long, so it can exceed frames when capacity
    // or room cut the read.
    header = {layout.channels, layout.sampleRate, frames,
              static_cast<long long>(layout.dataSize) * 8 / layout.channels / layout.bits};
    return 1;
}

bool OtherFormat(const std::string& reason) {
    return reason == kNotWave || reason.starts_with(kUnsupported);
}

int ReadWaveFile(const std::string& path, int capacity, std::span<std::int16_t> channel1,
                 std::span<std::int16_t> channel2, WaveHeader& header, std::string& reason) {
    // Opened in binary mode; File closes it when this function returns.
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        // The reason is the C library's text for errno as fopen left it.
        reason = std::strerror(errno);
        return -1;
    }
    return ReadWave(file.get(), capacity, channel1, channel2, header, reason);
}

std::string MonoWaveBytes(int sampleRate, std::span<const std::int16_t> samples) {
    // A one-element array, so WaveBytes sees exactly one channel.
    const std::span<const std::int16_t> channels[] = {samples};
    return WaveBytes(sampleRate, channels);
}

std::string StereoWaveBytes(int sampleRate, std::span<const std::int16_t> channel1,
                            std::span<const std::int16_t> channel2) {
    const std::span<const std::int16_t> channels[] = {channel1, channel2};
    return WaveBytes(sampleRate, channels);
}

WriteError WriteWaveMono(const std::string& path, int sampleRate,
                         std::span<const std::int16_t> samples) {
    // The whole file is built in memory before anything is written.
    return WriteOutputFile(path, MonoWaveBytes(sampleRate, samples));
}

WriteError WriteWaveStereo(const std::string& path, int sampleRate,
                           std::span<const std::int16_t> channel1,
                           std::span<const std::int16_t> channel2) {
    return WriteOutputFile(path, StereoWaveBytes(sampleRate, channel1, channel2));
}

}  // namespace kelvane
