#include "sources/WaveFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <vector>

namespace kelvane {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::uint32_t U32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t U16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
void PutU32(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void PutU16(unsigned char* p, std::uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kExtensible = 0xFFFE;
// Bytes 2..15 of the sub-format GUID shared by the standard WAVE formats.
constexpr unsigned char kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                         0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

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
    layout.formatTag = U16(body);
    layout.channels = static_cast<std::int16_t>(U16(body + 2));
    layout.sampleRate = static_cast<std::int32_t>(U32(body + 4));
    layout.bits = static_cast<std::int16_t>(U16(body + 14));
    if (layout.formatTag == kExtensible && size >= 40 &&
        std::memcmp(body + 26, kGuidTail, sizeof kGuidTail) == 0) {
        layout.formatTag = U16(body + 24);
    }
    layout.haveFormat = true;
}

// Walks the chunks after "RIFF....WAVE" up to the end of the file.
bool FindChunks(std::FILE* file, WaveLayout& layout) {
    long offset = 12;
    unsigned char header[8];
    while (std::fseek(file, offset, SEEK_SET) == 0 && std::fread(header, 1, 8, file) == 8) {
        const std::uint32_t size = U32(header + 4);
        if (std::memcmp(header, "fmt ", 4) == 0 && !layout.haveFormat) {
            unsigned char body[40] = {};
            const std::size_t wanted = std::min<std::uint32_t>(size, sizeof body);
            if (size < 16 || std::fread(body, 1, wanted, file) < 16) return false;
            ParseFormat(body, static_cast<std::uint32_t>(wanted), layout);
        } else if (std::memcmp(header, "data", 4) == 0 && layout.dataOffset < 0) {
            layout.dataOffset = offset + 8;
            layout.dataSize = size;
        }
        if (layout.haveFormat && layout.dataOffset >= 0) return true;
        const long long next = offset + 8LL + size + (size & 1u);
        if (next > std::numeric_limits<long>::max()) return false;
        offset = static_cast<long>(next);
    }
    return false;
}

// Writes a canonical 44-byte header and the interleaved samples of `channels`
// (one or two arrays).
int WriteWave(const std::string& path, int count, int sampleRate, int channelCount,
              const std::int16_t* const* channels) {
    count = std::max(count, 0);
    const std::uint32_t blockAlign = static_cast<std::uint32_t>(channelCount) * 2;
    const std::uint32_t dataSize = static_cast<std::uint32_t>(count) * blockAlign;
    std::vector<unsigned char> bytes(44 + static_cast<std::size_t>(dataSize));
    unsigned char* h = bytes.data();
    std::memcpy(h, "RIFF", 4);
    PutU32(h + 4, dataSize + 36);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    PutU32(h + 16, 16);
    PutU16(h + 20, kPcm);
    PutU16(h + 22, static_cast<std::uint16_t>(channelCount));
    PutU32(h + 24, static_cast<std::uint32_t>(sampleRate));
    PutU32(h + 28, static_cast<std::uint32_t>(sampleRate) * blockAlign);
    PutU16(h + 32, static_cast<std::uint16_t>(blockAlign));
    PutU16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    PutU32(h + 40, dataSize);
    unsigned char* out = h + 44;
    for (int i = 0; i < count; ++i) {
        for (int c = 0; c < channelCount; ++c) {
            PutU16(out, static_cast<std::uint16_t>(channels[c][i]));
            out += 2;
        }
    }

    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return -1;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = std::fclose(file) == 0;
    if (written && closed) return 1;
    std::error_code ignored;
    if (std::filesystem::is_regular_file(path, ignored)) std::filesystem::remove(path, ignored);
    return -1;
}

}  // namespace

int ReadWaveFile(const std::string& path, int& channels, int& sampleRate, int& frameCount,
                 int capacity, std::int16_t* channel1, std::int16_t* channel2) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) return -1;
    unsigned char riff[12];
    if (std::fread(riff, 1, 12, file.get()) != 12 || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0) {
        return -1;
    }
    WaveLayout layout;
    if (!FindChunks(file.get(), layout) || layout.formatTag != kPcm || layout.channels <= 0 ||
        layout.bits <= 0 || layout.dataSize > std::numeric_limits<std::int32_t>::max() / 8u) {
        return -1;
    }

    const int frames =
        std::min(static_cast<int>(layout.dataSize) * 8 / layout.channels / layout.bits,
                 std::max(capacity, 0));
    channels = layout.channels;
    sampleRate = layout.sampleRate;
    frameCount = frames;
    if (layout.bits != 8 && layout.bits != 16) return 1;

    // Frames hold one value for channel 1 and, for exactly two channels, one
    // for channel 2; more channels are read as one value per frame.
    const int values = layout.channels == 2 ? 2 : 1;
    const int width = layout.bits / 8;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(frames) * values * width, 0);
    std::size_t got = 0;
    if (std::fseek(file.get(), layout.dataOffset, SEEK_SET) == 0) {
        got = std::fread(bytes.data(), 1, bytes.size(), file.get());
    }
    for (int f = 0; f < frames; ++f) {
        for (int v = 0; v < values; ++v) {
            const std::size_t at = (static_cast<std::size_t>(f) * values + v) * width;
            std::int16_t sample = 0;
            if (at + width <= got) {
                sample = width == 1 ? static_cast<std::int16_t>(bytes[at] - 128)
                                    : static_cast<std::int16_t>(U16(&bytes[at]));
            }
            (v == 0 ? channel1 : channel2)[f] = sample;
        }
    }
    return 1;
}

int WriteWaveMono(const std::string& path, int count, int sampleRate, const std::int16_t* samples) {
    const std::int16_t* channels[] = {samples};
    return WriteWave(path, count, sampleRate, 1, channels);
}

int WriteWaveStereo(const std::string& path, int count, int sampleRate,
                    const std::int16_t* channel1, const std::int16_t* channel2) {
    const std::int16_t* channels[] = {channel1, channel2};
    return WriteWave(path, count, sampleRate, 2, channels);
}

}  // namespace kelvane
