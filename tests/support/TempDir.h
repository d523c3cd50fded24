#pragma once

#include <filesystem>
#include <string>

namespace kelvane::test {

// A fresh directory under the system's temporary folder, removed with its
// contents when the object goes.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

// The whole contents of a file (empty when it cannot be read).
std::string ReadFileBytes(const std::string& path);

}  // namespace kelvane::test
