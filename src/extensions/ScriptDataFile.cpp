/*
 * Reads and writes typed little-endian values in the one process-wide data file of scripts. Read
 * and Write turn each type code into a byte count through kSizes, then assemble or split the bytes
 * one at a time with shifts, so the file layout does not depend on the host's byte order. Integer
 * types are written through WrapToBits, which keeps the low bits of the truncated value, and
 * float32 goes through ToSingle. Open closes any earlier file first; Close turns the stream's
 * error flag or a failed flush into text, which the destructor prints to standard error.
 */
#include "extensions/ScriptDataFile.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

namespace kelvane {

namespace {

// Indexed by type code: int8, int16, int32, float32, float64.
constexpr std::size_t kSizes[] = {1, 2, 4, 4, 8};

bool KnownType(int type) {
    return type >= 0 && type <= 4;
}

// Little-endian bytes of the low `size` bytes of `bits`.
void PutLittleEndian(std::uint64_t bits, std::size_t size, unsigned char* out) {
    for (std::size_t i = 0; i < size; ++i)
        out[i] = static_cast<unsigned char>(bits >> (8 * i));
}

std::uint64_t GetLittleEndian(const unsigned char* in, std::size_t size) {
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < size; ++i)
        bits |= static_cast<std::uint64_t>(in[i]) << (8 * i);
    return bits;
}

// A double as 32-bit floating point; beyond its range, an infinity of the
// same sign (the IEEE conversion).
float ToSingle(double value) {
    // A finite double beyond float's range gives an infinity of its sign; NaN and infinities take
    // the plain cast.
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
        return std::copysign(std::numeric_limits<float>::infinity(), std::signbit(value) ? -1.0f : 1.0f);
    }
    return static_cast<float>(value);
}

}  // namespace

std::int64_t WrapToBits(double value, int bits) {
    if (!std::isfinite(value)) return 0;
    const double modulus = std::ldexp(1.0, bits);
    // Example with 8 bits: -1.7 truncates to -1, fmod gives -1 and adding 256 gives 255.
    double low = std::fmod(std::trunc(value), modulus);  // exact for doubles
    if (low < 0) low += modulus;
    const auto unsignedLow = static_cast<std::uint64_t>(low);
    const std::uint64_t sign = std::uint64_t{1} << (bits - 1);
    // Flipping the sign bit and subtracting it reads the low bits as two's complement: 255^128 is
    // 127, less 128 gives -1; 300 leaves 44, which stays 44; 200 gives 72-128, which is -56.
    return static_cast<std::int64_t>(unsignedLow ^ sign) - static_cast<std::int64_t>(sign);
}

bool ScriptDataFile::Open(int mode, const std::string& path) {
    Close();
    if (mode == 0) file_ = std::fopen(path.c_str(), "rb");
    if (mode == 1) file_ = std::fopen(path.c_str(), "wb");
    return isOpen();
}

ScriptDataFile::~ScriptDataFile() {
    if (const auto failed = Close())
        std::fprintf(stderr, "The data file of scripts: %s\n", failed->c_str());
}

std::optional<std::string> ScriptDataFile::Close() {
    if (file_ == nullptr) return std::nullopt;
    const bool failed = std::ferror(file_) != 0;
    // errno is taken right after fclose so the message names the error of the final flush.
    const bool closed = std::fclose(file_) == 0;
    const int error = errno;
    file_ = nullptr;
    if (failed || !closed)
        return std::string("its last values could not be written (") + std::strerror(error) + ")";
    return std::nullopt;
}

std::optional<double> ScriptDataFile::Read(int type) {
    if (!KnownType(type)) return std::nullopt;
    const std::size_t size = kSizes[type];
    unsigned char bytes[8] = {};
    // Past the end nothing is read into the zeroed bytes: the value is 0.
    if (std::fread(bytes, 1, size, file_) != size) std::memset(bytes, 0, sizeof bytes);
    const std::uint64_t bits = GetLittleEndian(bytes, size);
    switch (type) {
        case 0:
            return static_cast<std::int8_t>(bits);
        case 1:
            return static_cast<std::int16_t>(bits);
        case 2:
            return static_cast<std::int32_t>(bits);
        case 3:
            return std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        default:
            return std::bit_cast<double>(bits);
    }
}

ScriptDataFile::Written ScriptDataFile::Write(int type, double value) {
    if (!KnownType(type)) return Written::UnknownType;
    std::uint64_t bits = 0;
    if (type <= 2) {
        // 8 << type gives 8, 16 or 32 bits for types 0, 1 and 2.
        bits = static_cast<std::uint64_t>(WrapToBits(value, 8 << type));
    } else if (type == 3) {
        bits = std::bit_cast<std::uint32_t>(ToSingle(value));
    } else {
        bits = std::bit_cast<std::uint64_t>(value);
    }
    unsigned char bytes[8];
    PutLittleEndian(bits, kSizes[type], bytes);
    if (std::fwrite(bytes, 1, kSizes[type], file_) != kSizes[type] || std::ferror(file_) != 0)
        return Written::Failed;
    return Written::Yes;
}

ScriptDataFile& scriptDataFile() {
    static ScriptDataFile file;
    return file;
}

}  // namespace kelvane
