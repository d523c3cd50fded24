#pragma once

#include <stdexcept>
#include <string>

namespace kelvane::vbs {

// An error of a script: its number, description, where it happened and
// whether it was found while compiling or while running.
struct ScriptError {
    int number = 0;
    std::string description;
    std::string source;  // "VBScript runtime error" or "VBScript compilation error"
    int line = 0;        // 1-based; 0 when unknown
    int column = 0;      // 1-based character position; 0 when unknown
};

inline constexpr const char* kRuntimeSource = "VBScript runtime error";
inline constexpr const char* kCompileSource = "VBScript compilation error";

// The standard text of an error number ("Type mismatch"), or "Unknown
// runtime error" for a number without one.
std::string ErrorText(int number);

// Thrown while running: the number, and the description when it is not the
// standard text (Err.Raise with a text of its own).
class RuntimeError {
  public:
    explicit RuntimeError(int code) : number(code), description(ErrorText(code)) {}
    RuntimeError(int code, std::string text, std::string from = kRuntimeSource)
        : number(code), description(std::move(text)), source(std::move(from)) {}
    int number;
    std::string description;
    std::string source = kRuntimeSource;
    int line = 0, column = 0;  // the statement it arose in, once known
};

// Thrown while compiling, with the position of the offending token.
class CompileError {
  public:
    CompileError(int code, int atLine, int atColumn) : number(code), line(atLine), column(atColumn) {}
    int number, line, column;
};

// Runtime error numbers the interpreter raises.
enum ErrorNumber : int {
    kInvalidCall = 5,
    kOverflow = 6,
    kOutOfMemory = 7,
    kSubscriptOutOfRange = 9,
    kArrayFixed = 10,
    kDivisionByZero = 11,
    kTypeMismatch = 13,
    kOutOfStack = 28,
    kNotDefined = 35,
    kObjectNotSet = 91,
    kInvalidNull = 94,
    kObjectRequired = 424,
    kCannotCreateObject = 429,
    kNoSuchMember = 438,
    kArgumentNotOptional = 449,
    kWrongArguments = 450,
    kNotACollection = 451,
    kUndefinedVariable = 500,
    kIllegalAssignment = 5008,
    kScriptStopped = 10001,  // our own: the user stopped the script
};

// Compile error numbers.
enum CompileNumber : int {
    kSyntax = 1002,
    kExpectedOpenParen = 1005,
    kExpectedCloseParen = 1006,
    kExpectedIdentifier = 1010,
    kExpectedEquals = 1011,
    kExpectedIf = 1012,
    kExpectedTo = 1013,
    kExpectedEnd = 1014,
    kExpectedFunction = 1015,
    kExpectedSub = 1016,
    kExpectedThen = 1017,
    kExpectedWend = 1018,
    kExpectedLoop = 1019,
    kExpectedNext = 1020,
    kExpectedCase = 1021,
    kExpectedSelect = 1022,
    kExpectedExpression = 1023,
    kExpectedStatement = 1024,
    kExpectedEndOfStatement = 1025,
    kExpectedInteger = 1026,
    kExpectedWhileUntil = 1027,
    kExpectedWhileUntilOrEnd = 1028,
    kIdentifierTooLong = 1030,
    kInvalidNumber = 1031,
    kInvalidCharacter = 1032,
    kUnterminatedString = 1033,
    kInvalidExit = 1039,
    kInvalidForVariable = 1040,
    kNameRedefined = 1041,
    kNoParenthesesForSub = 1044,
    kExpectedLiteral = 1045,
    kExpectedIn = 1046,
};

}  // namespace kelvane::vbs
