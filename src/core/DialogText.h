#pragma once

#include <string>
#include <string_view>

namespace kelvane {

// How the parameter dialogs read their edit fields. Fields hold at most 79
// characters; longer text is cut there.

// A signed decimal integer as ParseInt reads it, blanks around it allowed.
// Text that is not one (letters, a fraction, a number beyond the int range)
// reads as 0.
int ReadDialogInt(std::string_view text);

// The longest decimal number at the start (after blanks), as LeadingDouble
// reads it; 0.0 when there is none or when it is not finite ("inf", "nan",
// 1e999).
double ReadDialogDouble(std::string_view text);

// A length typed into a parameter dialog: (typed + 1023) / 1024 * 1024 with
// truncating division (a multiple of 1024; 0 stays 0, a negative length stays
// negative and the displays then find no samples), and 200000 for any result
// above 204800.
int RoundDialogLength(int typed);

// The text a dialog shows for an int field.
std::string DialogInt(int value);

}  // namespace kelvane
