/*
 * Parses a whole-number argument; on failure it throws a CliError naming the argument and quoting
 * the text.
 */
#include "cli/CliError.h"

#include "core/NumberText.h"

namespace kelvane::cli {

int ParseCount(const std::string& text, const std::string& what) {
    const auto value = ParseInt(text);
    if (!value) throw CliError(what + " needs a whole number, not \"" + text + "\"");
    return *value;
}

}  // namespace kelvane::cli
