#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace kelvane::fuzz {

// A file in memory, opened through its /proc path as any file is: the
// fuzzers read their inputs through the real file code without leaving
// files behind.
class MemoryFile {
  public:
    MemoryFile() : descriptor_(::memfd_create("kelvane-fuzz", 0)) {
        if (descriptor_ < 0) std::abort();
        path_ = "/proc/self/fd/" + std::to_string(descriptor_);
    }
    const std::string& path() const { return path_; }
    // Makes `size` bytes of `data` the whole file.
    const std::string& Hold(const void* data, std::size_t size) {
        if (::ftruncate(descriptor_, 0) != 0 ||
            ::pwrite(descriptor_, data, size, 0) != static_cast<ssize_t>(size))
            std::abort();
        return path_;
    }

  private:
    int descriptor_;
    std::string path_;
};

}  // namespace kelvane::fuzz
