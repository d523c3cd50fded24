#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelvane::vbs {

enum class TokenKind {
    Identifier,  // a name; keywords too (the parser knows them by their lowercase text)
    Number,      // numeric literal: `number` holds its value, `isInteger` its kind
    String,      // string literal: `text` holds its content
    Operator,    // + - * / \ ^ & = < > <= >= <> ( ) , . : (=> and =< read as >= and <=)
    NewLine,     // end of a line (the ':' separator is an Operator)
    End,
};

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;   // identifiers: lowercased; operators: the operator
    std::string spelling;  // identifiers: as written
    double number = 0;
    bool isInteger = false;  // a literal without a point or exponent
    bool isLong = false;     // &H or &O with the Long suffix: &HFFFF& is 65535
    bool overflows = false;  // beyond the Double range (1E400)
    bool dotPrefixed = false;  // an identifier right after '.' (may be a keyword)
    bool spaceBefore = false;  // blank before the token (Foo (x) against Foo(x))
    int line = 1;    // 1-based
    int column = 1;  // 1-based character position in its line
};

// Splits a script into tokens. Lines continued with "_" (after a blank or an
// operator) join; comments (' and Rem) are dropped. Throws CompileError for a bad character, an
// unterminated string, a bad number or a name longer than 255 characters.
std::vector<Token> Tokenize(std::string_view source);

// The lines of `source` (split at "\r\n" or "\n"), for error reports.
std::vector<std::string> SourceLines(std::string_view source);

}  // namespace kelvane::vbs
