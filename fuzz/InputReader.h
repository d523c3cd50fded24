#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace kelvane::fuzz {

// Reads a fuzzer's input front to back; past its end every read gives zeros.
class InputReader {
  public:
    InputReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool done() const { return at_ >= size_; }
    template <typename T>
    T Take() {
        T value{};
        const std::size_t n = std::min(sizeof value, size_ - std::min(at_, size_));
        if (n > 0) std::memcpy(&value, data_ + at_, n);
        at_ += sizeof value;
        return value;
    }
    // A choice among `count` things.
    int Pick(int count) { return Take<std::uint8_t>() % count; }
    // Text of up to `longest` bytes, any bytes at all.
    std::string Text(std::size_t longest) {
        std::string text(Take<std::uint8_t>() % (longest + 1), ' ');
        for (char& c : text)
            c = static_cast<char>(Take<std::uint8_t>());
        return text;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

}  // namespace kelvane::fuzz
