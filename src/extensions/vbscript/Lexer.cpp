/*
 * Turns script source into the flat token list the parser reads, in one pass by a Scanner that
 * looks at each character and hands off to a routine that consumes one token or skips blanks,
 * comments and line continuations. Every routine moves the shared cursor and line counters and
 * pushes tokens through Push, so each token carries its line, its 1-based column and whether
 * blanks came before it. Names are lowercased, and their spelling is kept. Malformed strings,
 * numbers, names or characters throw CompileError with their position. SourceLines splits the same
 * text into plain lines.
 */
#include "extensions/vbscript/Lexer.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "extensions/vbscript/Conversions.h"
#include "extensions/vbscript/ScriptError.h"

namespace kelvane::vbs {

namespace {

bool IsLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}
bool IsNameChar(char c) {
    return IsLetter(c) || IsDigit(c) || c == '_';
}
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

class Scanner {
  public:
    explicit Scanner(std::string_view source) : source_(source) {}

    // The order of tests matters: a "_" is first tried as a line continuation, and a "." followed
    // by a digit is a number only if it does not come right after a name or ")". The token list
    // always ends with NewLine then End, so the last statement is terminated even without a
    // trailing line break.
    std::vector<Token> Run() {
        while (at_ < source_.size()) {
            const char c = source_[at_];
            if (c == ' ' || c == '\t' || c == '\f' || c == '\v') {
                ++at_;
                blank_ = true;
            } else if (c == '\r' || c == '\n') {
                NewLine();
            } else if (c == '\'') {
                SkipComment();
            } else if (c == '_' && ContinuesLine()) {
                // ContinuesLine has already moved past the line break, so the loop just goes on.
                continue;
            } else if (c == '"') {
                String();
            } else if (IsDigit(c) || (c == '.' && at_ + 1 < source_.size() && IsDigit(source_[at_ + 1]) &&
                                      !AfterNameOrParen())) {
                Number();
            } else if (c == '&' && IsRadixLiteral()) {
                RadixNumber();
            } else if (IsLetter(c) || c == '[') {
                Name();
            } else {
                Operator();
            }
        }
        Push(Make(TokenKind::NewLine, "\n", at_));
        Push(Make(TokenKind::End, "", at_));
        return std::move(tokens_);
    }

  private:
    int Column() const { return static_cast<int>(at_ - lineStart_) + 1; }

    // spaceBefore takes the blanks seen since the previous token, then resets for the next one.
    void Push(Token token) {
        token.spaceBefore = blank_;
        blank_ = false;
        tokens_.push_back(std::move(token));
    }

    Token Make(TokenKind kind, std::string text, std::size_t start) const {
        Token token;
        token.kind = kind;
        token.text = std::move(text);
        token.line = line_;
        token.column = static_cast<int>(start - lineStart_) + 1;
        return token;
    }

    void NewLine() {
        Push(Make(TokenKind::NewLine, "\n", at_));
        // "\r\n" is one line break; a lone "\r" or "\n" also ends a line.
        if (source_[at_] == '\r' && at_ + 1 < source_.size() && source_[at_ + 1] == '\n') ++at_;
        ++at_;
        ++line_;
        lineStart_ = at_;
    }

    // "_" followed by nothing but blanks up to the line's end joins the next
    // line to this one (a "_" inside a name is part of the name).
    bool ContinuesLine() {
        std::size_t next = at_ + 1;
        while (next < source_.size() && (source_[next] == ' ' || source_[next] == '\t'))
            ++next;
        // Any other character after the "_" leaves the cursor alone. The "_" then reaches
        // Operator, which rejects it. A "_" at the very end of the source counts as a
        // continuation.
        if (next < source_.size() && source_[next] != '\r' && source_[next] != '\n') return false;
        at_ = next;
        if (at_ < source_.size() && source_[at_] == '\r') ++at_;
        if (at_ < source_.size() && source_[at_] == '\n') ++at_;
        ++line_;
        lineStart_ = at_;
        blank_ = true;
        return true;
    }

    void SkipComment() {
        // Stops at the line break without consuming it, so NewLine still emits that line's NewLine
        // token.
        while (at_ < source_.size() && source_[at_] != '\r' && source_[at_] != '\n')
            ++at_;
    }

    bool AfterNameOrParen() const {
        if (tokens_.empty()) return false;
        const Token& last = tokens_.back();
        // With no blank between them, "x.5" reads the "." as an operator, while "x .5" reads ".5"
        // as a number.
        return !blank_ && (last.kind == TokenKind::Identifier || last.text == ")");
    }

    // A doubled quote inside the string stands for one quote, so "a""b" yields a"b. A line break
    // or the end of the source before the closing quote is an error.
    void String() {
        const std::size_t start = at_;
        std::string text;
        ++at_;
        for (;;) {
            if (at_ >= source_.size() || source_[at_] == '\r' || source_[at_] == '\n') {
                throw CompileError(kUnterminatedString, line_, static_cast<int>(start - lineStart_) + 1);
            }
            if (source_[at_] == '"') {
                if (at_ + 1 < source_.size() && source_[at_ + 1] == '"') {
                    text += '"';
                    at_ += 2;
                    continue;
                }
                ++at_;
                break;
            }
            text += source_[at_++];
        }
        Push(Make(TokenKind::String, std::move(text), start));
    }

    void Number() {
        const std::size_t start = at_;
        bool integer = true;
        while (at_ < source_.size() && IsDigit(source_[at_]))
            ++at_;
        if (at_ < source_.size() && source_[at_] == '.') {
            integer = false;
            ++at_;
            while (at_ < source_.size() && IsDigit(source_[at_]))
                ++at_;
        }
        if (at_ < source_.size() && (source_[at_] == 'e' || source_[at_] == 'E')) {
            std::size_t next = at_ + 1;
            if (next < source_.size() && (source_[next] == '+' || source_[next] == '-')) ++next;
            if (next >= source_.size() || !IsDigit(source_[next])) {
                throw CompileError(kInvalidNumber, line_, static_cast<int>(start - lineStart_) + 1);
            }
            integer = false;
            at_ = next;
            while (at_ < source_.size() && IsDigit(source_[at_]))
                ++at_;
        }
        if (at_ < source_.size() && (source_[at_] == '&' || source_[at_] == '!' || source_[at_] == '#')) {
            ++at_;  // a type suffix changes nothing
        }
        // The trailing suffix and a bare trailing "." are cut off before conversion: "1.5e3#"
        // becomes "1.5e3" (1500), and "12." becomes "12" but stays non-integer.
        std::string digits(source_.substr(start, at_ - start));
        while (!digits.empty() && !IsDigit(digits.back()))
            digits.pop_back();
        double value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        Token token = Make(TokenKind::Number, digits, start);
        // "1e400" yields 0 with overflows set, while "1e-400" is an underflow and yields a plain
        // 0.
        if (error == std::errc::result_out_of_range) {
            // Too small to hold is 0; too large is an overflow when it runs.
            const std::size_t e = digits.find_first_of("eE");
            const bool tiny =
                e != std::string::npos && e + 1 < digits.size() && digits[e + 1] == '-';
            value = 0;
            token.overflows = !tiny;
        } else if (error != std::errc() || !std::isfinite(value)) {
            throw CompileError(kInvalidNumber, line_, static_cast<int>(start - lineStart_) + 1);
        }
        token.number = value;
        token.isInteger = integer;
        Push(std::move(token));
    }

    // &H or &O followed by digits of its base that no letter, digit or "_"
    // continues: a literal. Else (`"x" &hi`) the & joins strings.
    bool IsRadixLiteral() const {
        if (at_ + 1 >= source_.size()) return false;
        const char radix =
            static_cast<char>(std::tolower(static_cast<unsigned char>(source_[at_ + 1])));
        if (radix != 'h' && radix != 'o') return false;
        std::size_t end = at_ + 2;
        while (end < source_.size() &&
               (radix == 'h' ? std::isxdigit(static_cast<unsigned char>(source_[end])) != 0
                             : source_[end] >= '0' && source_[end] <= '7'))
            ++end;
        if (end == at_ + 2) return false;
        return end >= source_.size() || !IsNameChar(source_[end]);
    }

    // &H and &O literals: up to 32 bits, a 16-bit signed value when they fit
    // 16 bits and no Long suffix (&HFFFF is -1, &HFFFF& is 65535), else a
    // 32-bit signed one.
    void RadixNumber() {
        const std::size_t start = at_;
        const int base = std::tolower(static_cast<unsigned char>(source_[at_ + 1])) == 'h' ? 16 : 8;
        at_ += 2;
        std::uint64_t bits = 0;
        while (at_ < source_.size() && IsNameChar(source_[at_])) {
            const char c =
                static_cast<char>(std::tolower(static_cast<unsigned char>(source_[at_])));
            bits = bits * static_cast<std::uint64_t>(base) +
                   static_cast<std::uint64_t>(c <= '9' ? c - '0' : c - 'a' + 10);
            if (bits > 0xFFFFFFFFu)
                throw CompileError(kInvalidNumber, line_, static_cast<int>(start - lineStart_) + 1);
            ++at_;
        }
        const bool isLong = at_ < source_.size() && source_[at_] == '&';
        if (isLong) ++at_;
        Token token =
            Make(TokenKind::Number, std::string(source_.substr(start, at_ - start)), start);
        // &HFFFF gives bits 65535, which becomes int16 -1. &H10000 gives 65536, which is over 16
        // bits and stays 65536. &H80000000 becomes int32 -2147483648.
        token.number = !isLong && bits <= 0xFFFF
                           ? static_cast<std::int16_t>(bits)
                           : static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
        token.isInteger = true;
        token.isLong = isLong;
        Push(std::move(token));
    }

    void Name() {
        const std::size_t start = at_;
        std::string spelling;
        // A bracketed name takes everything up to "]" on the same line, blanks included, without
        // the brackets. A missing "]" on that line is an error.
        if (source_[at_] == '[') {
            const std::size_t close = source_.find(']', at_);
            const std::size_t lineEnd = source_.find_first_of("\r\n", at_);
            if (close == std::string_view::npos || close > lineEnd) {
                throw CompileError(kExpectedIdentifier, line_, Column());
            }
            spelling = std::string(source_.substr(at_ + 1, close - at_ - 1));
            at_ = close + 1;
        } else {
            while (at_ < source_.size() && IsNameChar(source_[at_]))
                ++at_;
            spelling = std::string(source_.substr(start, at_ - start));
        }
        // The 255-character limit applies to the spelling, which for bracketed names excludes the
        // brackets.
        if (spelling.size() > 255) {
            throw CompileError(kIdentifierTooLong, line_, static_cast<int>(start - lineStart_) + 1);
        }
        const std::string lower = Lower(spelling);
        // "rem" followed by a blank, a line break or the end of the source starts a comment, while
        // "remark" stays a name.
        if (lower == "rem" && (at_ >= source_.size() || source_[at_] == ' ' || source_[at_] == '\t' ||
                               source_[at_] == '\r' || source_[at_] == '\n')) {
            SkipComment();
            return;
        }
        Token token = Make(TokenKind::Identifier, lower, start);
        token.spelling = spelling;
        // Marks a name that follows a "." operator, even with blanks between them, as in "obj .
        // prop".
        token.dotPrefixed = !tokens_.empty() && tokens_.back().text == "." &&
                            tokens_.back().kind == TokenKind::Operator;
        Push(std::move(token));
    }

    void Operator() {
        const std::size_t start = at_;
        const char c = source_[at_];
        const char next = at_ + 1 < source_.size() ? source_[at_ + 1] : '\0';
        std::string text(1, c);
        std::size_t length = 1;
        // Two-character forms are <=, <> and >=. "=>" and "=<" are stored with the text ">=" and
        // "<=", so the parser sees one spelling each.
        if ((c == '<' && (next == '=' || next == '>')) || (c == '>' && next == '=')) {
            text += next;
            length = 2;
        } else if (c == '=' && (next == '>' || next == '<')) {  // => and =< are >= and <=
            text = std::string(1, next) + "=";
            length = 2;
        }
        static const std::string_view kOperators = "+-*/\\^&=<>(),.:";
        // Only the first character is checked against the operator set, since every two-character
        // form starts with an allowed character.
        if (kOperators.find(c) == std::string_view::npos) {
            throw CompileError(kInvalidCharacter, line_, Column());
        }
        at_ += length;
        Push(Make(TokenKind::Operator, text, start));
    }

    std::string_view source_;
    // at_ is the read cursor into source_, and lineStart_ is the offset where the current line
    // begins. Both are used to derive columns.
    std::size_t at_ = 0;
    std::size_t lineStart_ = 0;
    // 1-based, and advanced by both real line breaks and "_" continuations.
    int line_ = 1;
    // Set by whitespace and continuations, and cleared by each Push.
    bool blank_ = false;
    std::vector<Token> tokens_;
};

}  // namespace

std::vector<Token> Tokenize(std::string_view source) {
    return Scanner(source).Run();
}

// Splits only on "\n" and drops one trailing "\r" per line. Because the loop runs while start <=
// size, "a\r\nb\n" gives {"a", "b", ""} and an empty source gives one empty line.
std::vector<std::string> SourceLines(std::string_view source) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= source.size()) {
        std::size_t end = source.find('\n', start);
        if (end == std::string_view::npos) end = source.size();
        std::string line(source.substr(start, end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

}  // namespace kelvane::vbs
