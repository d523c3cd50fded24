/*
 * Creates a unique scratch directory with mkdtemp, deletes it recursively on destruction, and
 * reads whole files as binary strings.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace kelvane::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvane-test-XXXXXX").string();
    // mkdtemp rewrites the X's in place; if it fails, path_ stays empty and nothing is removed.
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace kelvane::test
