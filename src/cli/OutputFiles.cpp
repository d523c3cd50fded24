#include "cli/OutputFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "cli/CliError.h"
#include "core/OutputFile.h"

namespace kelvane::cli {

namespace {

bool standardOutputClosed = false;

// Two spellings of one file ("out.png", "./out.png") name the same output.
std::string Identity(const std::string& path) {
    if (path == "-") return path;
    std::error_code error;
    const auto canonical = std::filesystem::weakly_canonical(path, error);
    return error ? path : canonical.string();
}

}  // namespace

void GuardStandardStreams() {
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (::fcntl(descriptor, F_GETFD) != -1) continue;
        if (descriptor == STDOUT_FILENO) standardOutputClosed = true;
        const int placeholder = ::open("/dev/null", descriptor == 0 ? O_RDONLY : O_WRONLY);
        if (placeholder >= 0 && placeholder != descriptor) {
            ::dup2(placeholder, descriptor);
            ::close(placeholder);
        }
    }
}

void OutputFiles::Reserve(const std::string& path, const std::string& option) {
    if (path.empty()) throw CliError(option + " needs a file name, not \"\"");
    if (path == "-") return;  // several outputs may follow each other on standard output
    const std::string identity = Identity(path);
    if (std::find(reserved_.begin(), reserved_.end(), identity) != reserved_.end()) {
        throw CliError(option + " names \"" + path + "\", which another output already writes");
    }
    reserved_.push_back(identity);
}

void OutputFiles::Add(const std::string& path, std::string content) {
    outputs_.push_back({path, std::move(content)});
}

// Files first, all or none, then standard output.
void OutputFiles::WriteAll() const {
    OutputStage stage;
    for (const Output& output : outputs_) {
        if (output.path == "-") continue;
        if (const WriteError error = stage.Stage(output.path, output.content)) {
            throw OutputError(*error);
        }
    }
    if (const WriteError error = stage.Commit()) throw OutputError(*error);
    for (const Output& output : outputs_) {
        if (output.path != "-") continue;
        if (standardOutputClosed) throw OutputError("cannot write standard output: it is closed");
        if (!kelvane::WriteAll(STDOUT_FILENO, output.content)) {
            throw OutputError(std::string("cannot write standard output: ") +
                              std::strerror(errno));
        }
    }
}

}  // namespace kelvane::cli
