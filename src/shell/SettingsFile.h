#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace kelvane {

struct StateField;

// Settings files: the parameters the dialogs set (the fields marked as
// settings in the field table), so a set-up can be kept and loaded again,
// in the window ("Save Settings...", "Load Settings...") and in kelvane-cli
// (--settings, --save-settings). The text is INI-like:
//   ; Kelvane 3.00 settings: the parameters of the dialogs
//   [Kelvane]
//   recordSampleRate=44100
//   recordDevice="USB Audio"
// one NAME=VALUE line a field, texts in double quotes with \\, \" and \n,
// \r, \t escaped; blank lines, lines starting with ; or # and [section]
// lines are not settings.

// Every setting as it stands.
std::string SettingsText();

struct ParsedSettings {
    std::vector<std::pair<const StateField*, std::string>> values;  // in the file's order
    // What was passed over: "line 7: volume is not a setting" (a newer
    // version's key, or a field that is not a parameter).
    std::vector<std::string> skipped;
};

// Reads settings text. Every value is checked as setting it would check it;
// a refused value ("line 12: analyserFftSize needs a power of two ...") or
// a line that is not NAME=VALUE refuses the whole text.
std::variant<ParsedSettings, std::string> ParseSettings(std::string_view text);

// Stores the values (already checked).
void ApplySettings(const ParsedSettings& settings);

// The same of a file (at most 1 MiB): why it cannot be read, or its settings.
std::variant<ParsedSettings, std::string> ReadSettingsFile(const std::string& path);

// Writes SettingsText() to `path` (the old file stays whole when the write
// fails); why it failed, or nothing.
std::optional<std::string> WriteSettingsFile(const std::string& path);

}  // namespace kelvane
