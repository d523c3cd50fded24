#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "extensions/ScriptDocument.h"
#include "extensions/vbscript/Runtime.h"

namespace kelvane {

// Runs user scripts (VBScript) with "Document" as their one named item.
// Every run has a fresh interpreter: nothing of a run survives into the
// next except the data file of scripts.
class ScriptHost : public vbs::ScriptServices {
  public:
    ScriptHost();

    // The script text: a file read by LoadScriptText; false, with the text
    // empty and `why` saying why, when the file cannot be read.
    bool LoadScriptFile(const std::string& path, std::string* why = nullptr);
    void SetScriptText(const std::string& text);
    const std::string& scriptText() const { return scriptText_; }

    // Runs the script text to its end. An error ends the script and is shown
    // in a message box (ScriptErrorMessage). Returns 1, or -1 when the script
    // could not be started ("不能执行VB代码.": another script is running).
    int RunScript();
    // The error that ended the latest run, if one did.
    const std::optional<vbs::ScriptError>& lastError() const { return lastError_; }

    std::shared_ptr<vbs::ScriptObject> NamedItem(std::string_view name) override;
    int MessageBox(const std::string& prompt, int buttons, const std::string& title) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& initial) override;
    // The script's own running time so far, the time it waited for the
    // user in its dialogs left out: what a runaway script is judged by.
    bool KeepRunning() override;

    // While one lives, the script waits for the user (a message box, an
    // input box, a file chooser): the running time does not count it.
    class Waiting {
      public:
        Waiting();
        ~Waiting();
        Waiting(const Waiting&) = delete;
        Waiting& operator=(const Waiting&) = delete;

      private:
        ScriptHost* host_;
        std::chrono::steady_clock::time_point since_;
    };

  private:
    std::string scriptText_;
    std::shared_ptr<ScriptDocument> document_;
    std::optional<vbs::ScriptError> lastError_;
    std::chrono::steady_clock::time_point started_;
    std::chrono::steady_clock::duration waited_{};
};

inline constexpr const char* kCannotStartEngine = "不能启动VB Script脚本服务器!";
inline constexpr const char* kCannotRunScript = "不能执行VB代码.";

// The process's script host: EnsureScriptEngine makes one ready (when making
// it fails, "不能启动VB Script脚本服务器!" is shown and there is none) and
// notes in oleInitialised that the script runtime has started;
// ShutdownScriptEngine ends it. currentScriptHost() is nullptr without one.
void EnsureScriptEngine();
void ShutdownScriptEngine();
ScriptHost* currentScriptHost();
// True while a script runs (a script waiting in a dialog is running).
bool ScriptRunning();

// The report of a script error: its source, "File", the line and character
// position, the error number's low 16 bits and description, a marker line
// ("----v" for position 5; empty outside 1..254) and the line's text.
std::string ScriptErrorMessage(const vbs::ScriptError& error, const std::string& lineText);

// What became of a script run: whether it ran, and the error that ended it.
struct ScriptOutcome {
    bool ran = false;
    std::optional<vbs::ScriptError> error;
};
// A script from a file or from text, run by the process's host, which is
// replaced by a fresh one afterwards. A file that cannot be read is reported
// and nothing runs; so is a run asked for while a script runs.
ScriptOutcome RunScriptFile(const std::string& path);
ScriptOutcome RunScriptText(const std::string& text);

// "Script Extension": chooses a script ("Script Files (*.txt)") and runs it.
void ScriptExtensionCommand();
// "Script Editor": starts the script runtime and opens the editor.
void ScriptEditorCommand();
inline constexpr const char* kScriptFilter = "Script Files (*.txt)|*.txt|";

// A script file as the host reads it: its lines, however long, each
// followed by "\r\n", and one more "\r\n" for the read that meets the end.
// Only a regular file of at most kLargestScript bytes is read: nothing
// (and `why`) for anything else (a directory, a device, a FIFO, /dev/zero)
// or a file that cannot be read.
inline constexpr long long kLargestScript = 4 << 20;
std::optional<std::string> LoadScriptText(const std::string& path, std::string* why = nullptr);

}  // namespace kelvane
