#include "core/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace kelvane {

namespace {

std::string Failure(const std::string& path, int error) {
    return "cannot write " + path + ": " + std::strerror(error);
}

// The path a write lands on: a symbolic link's target (followed to its end),
// or the path itself.
std::string Resolved(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_symlink(path, error)) return path;
    const auto target = std::filesystem::weakly_canonical(path, error);
    return error ? path : target.string();
}

WriteError WriteDirectly(const std::string& path, std::string_view bytes) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (descriptor < 0) return Failure(path, errno);
    const bool written = WriteAll(descriptor, bytes);
    const int writeError = errno;
    if (::close(descriptor) != 0 && written) return Failure(path, errno);
    if (!written) return Failure(path, writeError);
    return std::nullopt;
}

// Creates a new temporary file beside `path` (in its folder, under a short
// hidden name, so a destination whose name is near the system's 255-byte
// limit still has one), with the permissions a new file gets (0666 less the
// umask); returns its descriptor, or -1 with errno set.
int CreateTemporary(const std::string& path, std::string& temporary) {
    static std::atomic<unsigned> serial{0};
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary =
            folder + ".kelvane-" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
        const int descriptor =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST) return descriptor;
    }
    return -1;
}

// Writes `bytes` to a fresh temporary beside `path`, flushed and closed;
// `mode` gives it the permission bits of the file it is to replace.
WriteError WriteTemporary(const std::string& path, std::string_view bytes,
                          std::optional<mode_t> mode, std::string& temporary) {
    const int descriptor = CreateTemporary(path, temporary);
    if (descriptor < 0) return Failure(path, errno);
    int error = 0;
    if (!WriteAll(descriptor, bytes) || (mode && ::fchmod(descriptor, *mode) != 0) ||
        ::fsync(descriptor) != 0) {
        error = errno;
    }
    if (::close(descriptor) != 0 && error == 0) error = errno;
    if (error == 0) return std::nullopt;
    ::unlink(temporary.c_str());
    temporary.clear();
    return Failure(path, error);
}

}  // namespace

bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

OutputStage::~OutputStage() {
    for (const Staged& staged : staged_) {
        if (!staged.temporary.empty()) ::unlink(staged.temporary.c_str());
    }
}

WriteError OutputStage::Stage(const std::string& path, std::string_view bytes) {
    if (path.empty()) return "cannot write a file without a name";
    const std::string target = Resolved(path);
    std::optional<mode_t> mode;
    struct stat status {};
    if (::stat(target.c_str(), &status) == 0) {
        if (!S_ISREG(status.st_mode)) {
            staged_.push_back({target, "", std::string(bytes)});
            return std::nullopt;
        }
        mode = status.st_mode & 07777;
    } else if (errno != ENOENT) {
        return Failure(path, errno);
    }
    Staged staged{target, "", ""};
    if (WriteError error = WriteTemporary(target, bytes, mode, staged.temporary)) return error;
    staged_.push_back(std::move(staged));
    return std::nullopt;
}

// The destinations written directly go first: one that fails leaves every
// regular file as it was (the temporaries go with the stage). Then the
// temporaries are renamed into place.
WriteError OutputStage::Commit() {
    for (const Staged& staged : staged_) {
        if (!staged.temporary.empty()) continue;
        if (WriteError error = WriteDirectly(staged.path, staged.bytes)) return error;
    }
    WriteError first;
    for (Staged& staged : staged_) {
        if (staged.temporary.empty()) continue;
        if (::rename(staged.temporary.c_str(), staged.path.c_str()) != 0) {
            if (!first) first = Failure(staged.path, errno);
            ::unlink(staged.temporary.c_str());
        }
        staged.temporary.clear();
    }
    staged_.clear();
    return first;
}

WriteError WriteOutputFile(const std::string& path, std::string_view bytes) {
    OutputStage stage;
    if (WriteError error = stage.Stage(path, bytes)) return error;
    return stage.Commit();
}

}  // namespace kelvane
