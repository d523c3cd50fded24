// Fuzzes the WAV reader over a file image held in memory.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "sources/WaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::vector<std::int16_t> channel1(204800), channel2(204800);
    if (size == 0) return 0;  // an empty image cannot be opened as a stream
    std::vector<std::uint8_t> image(data, data + size);
    std::FILE* file = ::fmemopen(image.data(), size, "rb");
    if (file == nullptr) return 0;
    kelvane::WaveHeader header;
    std::string reason;
    kelvane::ReadWave(file, 200000, channel1, channel2, header, reason);
    std::fclose(file);
    return 0;
}
