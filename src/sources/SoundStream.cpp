/*
 * Wraps a libsndfile handle in a private File type, so the header needs no sndfile include; the
 * constructor and destructor are defined here, where File is complete. Open replaces the file only
 * on success. After that, Read and Seek work from the file's current position.
 */
#include "sources/SoundStream.h"

#include <sndfile.h>

namespace kelvane {

struct SoundStream::File {
    SNDFILE* handle = nullptr;
    // Closes the handle only if one was opened, so a failed open closes nothing.
    ~File() {
        if (handle != nullptr) sf_close(handle);
    }
};

SoundStream::SoundStream() = default;
SoundStream::~SoundStream() = default;

bool SoundStream::Open(const std::string& path, std::string& reason) {
    SF_INFO info{};
    auto file = std::make_unique<File>();
    file->handle = sf_open(path.c_str(), SFM_READ, &info);
    if (file->handle == nullptr) {
        reason = sf_strerror(nullptr);
        return false;
    }
    if (info.channels < 1 || info.samplerate < 1 || info.frames < 0) {
        reason = "no samples to read";
        return false;
    }
    // Assigning closes any earlier file, while a failed Open leaves the stream unchanged.
    file_ = std::move(file);
    frames_ = info.frames;
    sampleRate_ = info.samplerate;
    channels_ = info.channels;
    return true;
}

long long SoundStream::Read(double* interleaved, long long count) {
    if (!file_) return -1;
    const sf_count_t got = sf_readf_double(file_->handle, interleaved, count);
    // Zero frames with no error is the end of the file.
    if (got == 0 && sf_error(file_->handle) != SF_ERR_NO_ERROR) return -1;
    return got;
}

bool SoundStream::Seek(long long frame) {
    // sf_seek returns the new position, so any other value counts as failure.
    return file_ && sf_seek(file_->handle, frame, SEEK_SET) == frame;
}

std::string SoundStream::Error() const {
    return sf_strerror(file_ ? file_->handle : nullptr);
}

}  // namespace kelvane
