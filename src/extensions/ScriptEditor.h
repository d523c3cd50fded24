#pragma once

#include <optional>
#include <string>

#include "extensions/vbscript/ScriptError.h"

namespace kelvane {

// What the Script Editor's buttons do; the window's dialog only shows the
// text and passes it in.

// "Load": chooses a script file ("Script Files (*.txt)") and gives its text
// as the host reads scripts, for the edit to show; nothing on cancel or when
// the file cannot be read (which is reported).
std::optional<std::string> LoadIntoEditor();
// "Save": chooses where (asking before overwriting) and saves the text with
// a line end; a path without a three-letter extension gets ".txt".
void SaveFromEditor(const std::string& text);
// "Run": runs the text with a fresh script host; the error that ended it,
// for the editor to show where it is.
std::optional<vbs::ScriptError> RunFromEditor(const std::string& text);

// The path Save writes: `path`, with ".txt" added unless the character four
// places before its end is a '.'.
std::string ScriptSavePath(const std::string& path);
// Writes `text` and a line end; a file that cannot be written is reported
// and false returned.
bool SaveScriptText(const std::string& path, const std::string& text);

}  // namespace kelvane
