/*
 * Carries out the Script Editor's Load, Save and Run. Load and Save ask the host for a file, then
 * read it with LoadScriptText or write it with SaveScriptText, and Run hands the text to
 * RunScriptText on the process's script host. Read and write failures reach the user through
 * host().ShowMessage.
 */
#include "extensions/ScriptEditor.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/Host.h"
#include "extensions/ScriptHost.h"

namespace kelvane {

std::optional<std::string> LoadIntoEditor() {
    const std::optional<std::string> path = host().ChooseOpenFile(kScriptFilter);
    if (!path) return std::nullopt;
    std::string why;
    std::optional<std::string> text = LoadScriptText(*path, &why);
    if (!text) host().ShowMessage("Cannot read the script " + *path + ": " + why);
    return text;
}

void SaveFromEditor(const std::string& text) {
    const std::optional<std::string> path = host().ChooseSaveFile(kScriptFilter);
    if (path) SaveScriptText(ScriptSavePath(*path), text);
}

std::optional<vbs::ScriptError> RunFromEditor(const std::string& text) {
    return RunScriptText(text).error;
}

std::string ScriptSavePath(const std::string& path) {
    // E.g. "run.vbs" is kept, while "run" and "a.bc" get ".txt"; a path shorter than four
    // characters always gets it.
    const bool hasExtension = path.size() >= 4 && path[path.size() - 4] == '.';
    return hasExtension ? path : path + ".txt";
}

bool SaveScriptText(const std::string& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    bool saved = file != nullptr;
    if (saved) {
        const std::string content = text + "\n";
        saved = std::fwrite(content.data(), 1, content.size(), file) == content.size();
        saved = std::fclose(file) == 0 && saved;
    }
    if (!saved) host().ShowMessage("Cannot save the script " + path + ": " + std::strerror(errno));
    return saved;
}

}  // namespace kelvane
