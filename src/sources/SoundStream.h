#pragma once

#include <memory>
#include <string>

namespace kelvane {

// A sound file read a block at a time, for analyses of whole files however
// long: any file libsndfile reads, its samples as doubles with full scale
// 1.0 (an integer format's largest value is just under it).
class SoundStream {
  public:
    SoundStream();
    ~SoundStream();
    SoundStream(const SoundStream&) = delete;
    SoundStream& operator=(const SoundStream&) = delete;

    // Opens `path`; false with `reason` set when it cannot be read.
    bool Open(const std::string& path, std::string& reason);

    long long frames() const { return frames_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }

    // Reads up to `count` frames into `interleaved` (count * channels values)
    // from the current position: the frames read, 0 at the end, -1 on error.
    long long Read(double* interleaved, long long count);
    // Moves to frame `frame`; false on error.
    bool Seek(long long frame);
    // What went wrong last.
    std::string Error() const;

  private:
    struct File;
    std::unique_ptr<File> file_;
    long long frames_ = 0;
    int sampleRate_ = 0;
    int channels_ = 0;
};

}  // namespace kelvane
