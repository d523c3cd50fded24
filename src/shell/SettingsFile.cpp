/*
 * Turns the setting fields of the instrument state into NAME=VALUE text and back. SettingsText
 * walks the field table and quotes text fields. ParseSettings splits lines, skips comments and
 * unknown names, unquotes text values and checks each one through CheckSetting, stopping at the
 * first refusal. ReadSettingsFile caps the input at kLargestFile before parsing, and only
 * ApplySettings writes the checked values into the instrument.
 */
#include "shell/SettingsFile.h"

#include <fstream>

#include "core/InstrumentState.h"
#include "core/NumberText.h"
#include "core/OutputFile.h"
#include "core/StateFields.h"
#include "core/Version.h"
#include "shell/Settings.h"
#include "sources/SignalFile.h"

namespace kelvane {

namespace {

// This is 1 MiB; ReadSettingsFile reads one byte more, so a longer file shows up as too large.
constexpr std::size_t kLargestFile = 1 << 20;

// Backslash and quote get a backslash, and newline, carriage return and tab become \n, \r and \t,
// which are the escapes Unquoted undoes; a"b becomes "a\"b".
std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
            case '\\':
            case '"':
                quoted += '\\';
                quoted += c;
                break;
            case '\n':
                quoted += "\\n";
                break;
            case '\r':
                quoted += "\\r";
                break;
            case '\t':
                quoted += "\\t";
                break;
            default:
                quoted += c;
        }
    }
    return quoted + "\"";
}

// The text inside double quotes with its escapes undone; nothing when the
// quotes or an escape are wrong.
std::optional<std::string> Unquoted(std::string_view value) {
    // The opening quote is not checked here, because ParseSettings uses the result only when the
    // value starts with one.
    if (value.size() < 2 || value.back() != '"') return std::nullopt;
    std::string text;
    for (std::size_t i = 1; i + 1 < value.size(); ++i) {
        char c = value[i];
        if (c == '"') return std::nullopt;
        if (c == '\\') {
            // A backslash must leave a character before the closing quote, so "a\" is refused.
            if (i + 2 >= value.size()) return std::nullopt;
            switch (value[++i]) {
                case '\\':
                case '"':
                    c = value[i];
                    break;
                case 'n':
                    c = '\n';
                    break;
                case 'r':
                    c = '\r';
                    break;
                case 't':
                    c = '\t';
                    break;
                default:
                    return std::nullopt;
            }
        }
        text += c;
    }
    return text;
}

}  // namespace

std::string SettingsText() {
    std::string text = std::string("; Kelvane ") + kVersion +
                       " settings: the parameters of the dialogs\n[Kelvane]\n";
    for (const StateField& field : StateFields()) {
        if (!field.setting) continue;
        const std::string value = ReadStateField(instrument, field);
        text += std::string(field.name) + "=" +
                (field.kind == FieldKind::Text ? Quoted(value) : value) + "\n";
    }
    return text;
}

std::variant<ParsedSettings, std::string> ParseSettings(std::string_view text) {
    ParsedSettings parsed;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // a CRLF file
        line = TrimBlanks(line);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        // Line numbers count every line, blank and comment lines too, so messages match an
        // editor's count.
        const std::string where = "line " + std::to_string(number) + ": ";
        if (line.empty() || line.front() == ';' || line.front() == '#' || line.front() == '[')
            continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) return where + "not NAME=VALUE";
        const std::string_view name = TrimBlanks(line.substr(0, equals));
        std::string_view value = TrimBlanks(line.substr(equals + 1));
        const StateField* field = FindStateField(name);
        // Unknown names and fields that are not settings are noted and skipped instead of refusing
        // the file.
        if (field == nullptr || !field->setting) {
            parsed.skipped.push_back(where + std::string(name) + " is not a setting");
            continue;
        }
        std::string stored(value);
        if (field->kind == FieldKind::Text) {
            const auto unquoted = Unquoted(value);
            // A text value without an opening quote is kept as written; one that starts with a
            // quote must unquote cleanly.
            if (!value.empty() && value.front() == '"') {
                if (!unquoted)
                    return where + std::string(name) +
                           " has a text whose quotes or escapes are wrong";
                stored = *unquoted;
            }
        }
        // The first refused value refuses the whole text, so nothing of a bad file is applied.
        if (auto refused = CheckSetting(*field, stored)) return where + *refused;
        parsed.values.emplace_back(field, std::move(stored));
    }
    return parsed;
}

void ApplySettings(const ParsedSettings& settings) {
    for (const auto& [field, value] : settings.values)
        WriteStateField(instrument, *field, value);
}

std::variant<ParsedSettings, std::string> ReadSettingsFile(const std::string& path) {
    // A folder, a device or a named pipe is no settings file (a pipe would
    // hold the reader until someone writes to it).
    if (const auto what = NotAFileToRead(path)) return "cannot open \"" + path + "\": " + *what;
    std::ifstream file(path, std::ios::binary);
    if (!file) return "cannot open \"" + path + "\"";
    std::string text;
    // Reading kLargestFile + 1 bytes tells an exactly 1 MiB file from a larger one, because gcount
    // exceeds the limit only for the larger file.
    text.resize(kLargestFile + 1);
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Only bad() counts here: reaching end of file before the buffer is full sets fail and eof,
    // which is the normal case.
    if (file.bad()) return "cannot read \"" + path + "\"";
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (text.size() > kLargestFile)
        return "\"" + path + "\" is larger than a settings file can be (1 MiB)";
    auto parsed = ParseSettings(text);
    if (auto* refusal = std::get_if<std::string>(&parsed)) return "\"" + path + "\", " + *refusal;
    return parsed;
}

std::optional<std::string> WriteSettingsFile(const std::string& path) {
    return WriteOutputFile(path, SettingsText());
}

}  // namespace kelvane
