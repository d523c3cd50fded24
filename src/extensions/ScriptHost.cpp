/*
 * Keeps one process-wide ScriptHost, which gives a VBScript run its text, its one named item and
 * its user dialogs, and runs scripts from files or text through it. RunScriptFile and
 * RunScriptText refuse while scriptRunning is set, make sure a host exists, load the text into it
 * and run it through RunLoaded. RunLoaded then replaces the host with a fresh one. RunScript marks
 * the run with RunningScope and times it; Waiting takes the time spent in dialogs out of what
 * KeepRunning reports. LoadScriptText turns a file into CRLF-ended lines after checking its kind
 * and size with stat.
 */
#include "extensions/ScriptHost.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "core/Host.h"
#include "core/InstrumentState.h"
#include "extensions/vbscript/Interpreter.h"
#include "extensions/vbscript/Lexer.h"

namespace kelvane {

namespace {

// RunLoaded destroys and remakes this after each run it carries out, so a host serves a single
// run.
std::unique_ptr<ScriptHost> scriptHost;
// Stays set while a script waits in a dialog, so a run asked for from inside a running script is
// refused by the checks below.
bool scriptRunning = false;

// Marks a script as running for the scope of its run.
class RunningScope {
  public:
    RunningScope() { scriptRunning = true; }
    // Because the flag is cleared in a destructor, it is reset even if the run leaves by an
    // exception, and the host is told the script ended only after the flag is clear.
    ~RunningScope() {
        scriptRunning = false;
        host().ScriptEnded();
    }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;
};

std::string MarkerLine(int position) {
    if (position < 1 || position > 254) return {};
    // position - 1 dashes put the "v" under the error's character, with columns counted from 1.
    return std::string(static_cast<std::size_t>(position - 1), '-') + "v";
}

}  // namespace

// The host.

ScriptHost::ScriptHost() : document_(std::make_shared<ScriptDocument>()) {}

bool ScriptHost::LoadScriptFile(const std::string& path, std::string* why) {
    std::optional<std::string> text = LoadScriptText(path, why);
    scriptText_ = text.value_or("");
    return text.has_value();
}

void ScriptHost::SetScriptText(const std::string& text) {
    // Editor text gets the same trailing CRLF that LoadScriptText puts after a file's last line.
    scriptText_ = text + "\r\n";
}

int ScriptHost::RunScript() {
    // The flag is process-wide, so a run is refused with -1 before any timing or error state of
    // this host is touched.
    if (scriptRunning) {
        host().ShowMessage(kCannotRunScript);
        return -1;
    }
    const RunningScope running;
    started_ = std::chrono::steady_clock::now();
    // Dialog time is reset for each run so that KeepRunning measures this run alone.
    waited_ = {};
    lastError_ = vbs::RunScript(scriptText_, *this);
    if (lastError_) {
        // Error lines count from 1; a line of 0 or past the script's end shows an empty source
        // line instead of indexing out of range.
        const std::vector<std::string> lines = vbs::SourceLines(scriptText_);
        const auto line = static_cast<std::size_t>(lastError_->line);
        const std::string lineText = line >= 1 && line <= lines.size() ? lines[line - 1] : "";
        host().ShowMessage(ScriptErrorMessage(*lastError_, lineText));
    }
    return 1;
}

std::shared_ptr<vbs::ScriptObject> ScriptHost::NamedItem(std::string_view name) {
    // Names are compared exactly as given; any name but "document" yields nullptr, which the
    // binder treats as no named item.
    return name == "document" ? document_ : nullptr;
}

int ScriptHost::MessageBox(const std::string& prompt, int buttons, const std::string& title) {
    // Covers the blocking dialog, so the time the user takes to answer is not charged to the
    // script.
    const Waiting waiting;
    return host().AskButton(prompt, buttons, title);
}

std::optional<std::string> ScriptHost::InputBox(const std::string& prompt, const std::string&,
                                                const std::string& initial) {
    const Waiting waiting;
    return host().AskText(prompt, initial);
}

bool ScriptHost::KeepRunning() {
    // Elapsed time minus summed dialog time: 9 s since the start with 6 s in message boxes reports
    // 3000 ms, and the host decides from that whether to go on.
    const auto running = std::chrono::steady_clock::now() - started_ - waited_;
    return host().KeepScriptRunning(std::chrono::duration_cast<std::chrono::milliseconds>(running));
}

ScriptHost::Waiting::Waiting()
    : host_(currentScriptHost()), since_(std::chrono::steady_clock::now()) {}

ScriptHost::Waiting::~Waiting() {
    if (host_ != nullptr) host_->waited_ += std::chrono::steady_clock::now() - since_;
}

// The process's host.

void EnsureScriptEngine() {
    // The flag is set even when a host already exists or making one fails.
    instrument.oleInitialised = 1;
    if (scriptHost) return;
    try {
        scriptHost = std::make_unique<ScriptHost>();
    } catch (const std::bad_alloc&) {
        host().ShowMessage(kCannotStartEngine);
    }
}

void ShutdownScriptEngine() {
    scriptHost.reset();
}

ScriptHost* currentScriptHost() {
    return scriptHost.get();
}

bool ScriptRunning() {
    return scriptRunning;
}

std::string ScriptErrorMessage(const vbs::ScriptError& error, const std::string& lineText) {
    // Only the low 16 bits of the number are shown: 0x800A000D appears as 13.
    return "Source:'" + error.source + "'\nFile:'File'  Line:" + std::to_string(error.line) +
           "  Char:" + std::to_string(error.column) + "\nError:" + std::to_string(error.number & 0xFFFF) +
           "  '" + error.description + "'\n" + MarkerLine(error.column) + "\n" + lineText;
}

// Runs.

namespace {

// Runs the current host's script, then leaves a fresh host ready.
ScriptOutcome RunLoaded() {
    ScriptOutcome outcome;
    if (ScriptHost* loaded = currentScriptHost()) {
        // RunScript returns -1 on refusal, which leaves ran false; the error is copied out here
        // because it lives in the host destroyed just below.
        outcome.ran = loaded->RunScript() == 1;
        outcome.error = loaded->lastError();
    }
    // Remaking the host gives the next run a new document and no leftover state; this happens even
    // when no host existed.
    ShutdownScriptEngine();
    EnsureScriptEngine();
    return outcome;
}

}  // namespace

ScriptOutcome RunScriptFile(const std::string& path) {
    if (scriptRunning) {
        host().ShowMessage(kCannotRunScript);
        return {};
    }
    EnsureScriptEngine();
    std::string why;
    // With no host the load is skipped, and RunLoaded returns an outcome with ran false.
    if (ScriptHost* loaded = currentScriptHost();
        loaded != nullptr && !loaded->LoadScriptFile(path, &why)) {
        host().ShowMessage("Cannot read the script " + path + ": " + why);
        return {};
    }
    return RunLoaded();
}

ScriptOutcome RunScriptText(const std::string& text) {
    if (scriptRunning) {
        host().ShowMessage(kCannotRunScript);
        return {};
    }
    EnsureScriptEngine();
    if (ScriptHost* loaded = currentScriptHost()) loaded->SetScriptText(text);
    return RunLoaded();
}

void ScriptExtensionCommand() {
    const std::optional<std::string> path = host().ChooseOpenFile(kScriptFilter);
    // The outcome is dropped; RunScript has already shown any error.
    if (path) RunScriptFile(*path);
}

void ScriptEditorCommand() {
    EnsureScriptEngine();
    host().RunDialog(DialogId::ScriptEditor);
}

// Script files.

std::optional<std::string> LoadScriptText(const std::string& path, std::string* why) {
    // why is filled only when the caller passed one, so the default nullptr is allowed.
    const auto fail = [&](const std::string& reason) -> std::optional<std::string> {
        if (why != nullptr) *why = reason;
        return std::nullopt;
    };
    struct stat facts {};
    // stat comes before fopen so that directories, devices, pipes and oversized files are turned
    // away without being opened; opening a FIFO for reading can block until a writer appears.
    if (::stat(path.c_str(), &facts) != 0) return fail(std::strerror(errno));
    if (S_ISDIR(facts.st_mode)) return fail("it is a folder, not a script file");
    if (!S_ISREG(facts.st_mode)) return fail("it is a device or a pipe, not a script file");
    // kLargestScript is 4 << 20, that is 4194304 bytes.
    if (facts.st_size > kLargestScript) {
        return fail("it holds " + std::to_string(facts.st_size) + " bytes; a script may hold " +
                    std::to_string(kLargestScript) + " at most");
    }
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) return fail(std::strerror(errno));
    std::string text, line;
    for (;;) {
        line.clear();
        bool read = false;
        int c = 0;
        // Bytes are read one at a time up to a '\n'; read records that this pass got at least one
        // byte.
        while ((c = std::fgetc(file)) != EOF) {
            read = true;
            if (c == '\n') break;
            line += static_cast<char>(c);
        }
        // A CR is dropped only when it stood right before an LF, so "a\r\n" and "a\n" both give
        // "a"; a CR before the end of the file stays.
        if (c == '\n' && !line.empty() && line.back() == '\r') line.pop_back();
        // Each pass adds a CRLF: "x\ny" gives "x\r\n", then "y\r\n", then the empty final pass
        // adds "\r\n"; an empty file gives just "\r\n".
        text += line + "\r\n";
        if (!read) break;  // the read that met the end still added its line end
    }
    const bool failed = std::ferror(file) != 0;
    // errno is saved before fclose, which may change it.
    const int error = errno;
    std::fclose(file);
    if (failed) return fail(std::strerror(error));
    return text;
}

}  // namespace kelvane
