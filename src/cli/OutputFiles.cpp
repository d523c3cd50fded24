#include "cli/OutputFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/CliError.h"
#include "core/OutputFile.h"

namespace kelvane::cli {

namespace {

bool standardOutputClosed = false;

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

void OutputFiles::Add(const std::string& path, std::string content) {
    outputs_.push_back({path, std::move(content)});
}

// All or none: every regular file is written to its temporary first, then
// standard output, then the files written in place (/dev/null, a FIFO); only
// when all of those succeeded are the temporaries renamed over their files.
void OutputFiles::WriteAll() const {
    OutputStage stage;
    for (const Output& output : outputs_) {
        if (output.path == "-") continue;
        if (const WriteError error = stage.Stage(output.path, output.content)) {
            throw OutputError(*error);
        }
    }
    for (const Output& output : outputs_) {
        if (output.path != "-") continue;
        if (standardOutputClosed) throw OutputError("cannot write standard output: it is closed");
        if (!kelvane::WriteAll(STDOUT_FILENO, output.content)) {
            throw OutputError(std::string("cannot write standard output: ") +
                              std::strerror(errno));
        }
    }
    if (const WriteError error = stage.Commit()) throw OutputError(*error);
}

}  // namespace kelvane::cli
