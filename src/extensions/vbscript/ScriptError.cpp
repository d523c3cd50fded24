/*
 * Maps an error number to its fixed message text with one switch, giving back a new string each
 * call; runtime numbers and compile-error numbers share the one table and the one fallback.
 */
#include "extensions/vbscript/ScriptError.h"

namespace kelvane::vbs {

// Numbers are matched exactly, with no ranges, so any number not listed (zero, a negative, or a
// gap between listed codes) reaches the default.
std::string ErrorText(int number) {
    switch (number) {
        // Runtime errors are listed first: 5 to 500, then 5008 and 10001. The order of the cases
        // does not change the result, since a switch selects by value.
        case 5: return "Invalid procedure call or argument";
        case 6: return "Overflow";
        case 7: return "Out of memory";
        case 9: return "Subscript out of range";
        case 10: return "This array is fixed or temporarily locked";
        case 11: return "Division by zero";
        case 13: return "Type mismatch";
        case 28: return "Out of stack space";
        case 35: return "Sub or function not defined";
        case 91: return "Object variable not set";
        case 92: return "For loop not initialized";
        case 94: return "Invalid use of Null";
        case 424: return "Object required";
        case 429: return "ActiveX component can't create object";
        case 438: return "Object doesn't support this property or method";
        case 449: return "Argument not optional";
        case 450: return "Wrong number of arguments or invalid property assignment";
        case 451: return "Object not a collection";
        case 500: return "Variable is undefined";
        case 5008: return "Illegal assignment";
        case 10001: return "Script stopped";
        // Syntax and compile errors run from 1002 to 1046. Gaps such as 1003, 1007 to 1009 and
        // 1029 have no text here.
        case 1002: return "Syntax error";
        case 1005: return "Expected '('";
        case 1006: return "Expected ')'";
        case 1010: return "Expected identifier";
        case 1011: return "Expected '='";
        case 1012: return "Expected 'If'";
        case 1013: return "Expected 'To'";
        case 1014: return "Expected 'End'";
        case 1015: return "Expected 'Function'";
        case 1016: return "Expected 'Sub'";
        case 1017: return "Expected 'Then'";
        case 1018: return "Expected 'Wend'";
        case 1019: return "Expected 'Loop'";
        case 1020: return "Expected 'Next'";
        case 1021: return "Expected 'Case'";
        case 1022: return "Expected 'Select'";
        case 1023: return "Expected expression";
        case 1024: return "Expected statement";
        case 1025: return "Expected end of statement";
        case 1026: return "Expected integer constant";
        case 1027: return "Expected 'While' or 'Until'";
        case 1028: return "Expected 'While,' 'Until,' or end of statement";
        case 1030: return "Identifier too long";
        case 1031: return "Invalid number";
        case 1032: return "Invalid character";
        case 1033: return "Unterminated string constant";
        case 1039: return "Invalid 'exit' statement";
        case 1040: return "Invalid 'for' loop control variable";
        case 1041: return "Name redefined";
        case 1044: return "Cannot use parentheses when calling a Sub";
        case 1045: return "Expected literal constant";
        case 1046: return "Expected 'In'";
        // The fallback says "runtime" even for a compile-range number: ErrorText(1029) and
        // ErrorText(0) both return this text.
        default: return "Unknown runtime error";
    }
}

}  // namespace kelvane::vbs
