#include "cli/CliError.h"

#include <charconv>

namespace kelvane::cli {

int ParseInt(const std::string& text, const std::string& what) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) {
        throw CliError(what + " needs a whole number, not \"" + text + "\"");
    }
    return value;
}

}  // namespace kelvane::cli
