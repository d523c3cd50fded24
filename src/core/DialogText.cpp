/*
 * Reads and writes dialog edit-field text. Input is cut to its first 79 characters before blanks
 * are trimmed and the text is parsed.
 */
#include "core/DialogText.h"

#include "core/NumberText.h"

namespace kelvane {

namespace {

constexpr std::size_t kFieldLength = 79;

std::string_view Field(std::string_view text) {
    return text.substr(0, kFieldLength);
}

}  // namespace

int ReadDialogInt(std::string_view text) {
    return ParseInt(TrimBlanks(Field(text))).value_or(0);
}

double ReadDialogDouble(std::string_view text) {
    return LeadingDouble(TrimBlanks(Field(text)));
}

int RoundDialogLength(int typed) {
    // Worked values: 1 gives 1024, 1024 stays 1024, and 204801 rounds to 205824, which is above
    // 204800 and so becomes 200000. The sum is done in long long so that a typed value near
    // INT_MAX cannot overflow.
    const long long rounded = (typed + 1023LL) / 1024 * 1024;
    return rounded > 204800 ? 200000 : static_cast<int>(rounded);
}

std::string DialogInt(int value) {
    return std::to_string(value);
}

}  // namespace kelvane
