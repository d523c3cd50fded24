/*
 * Decodes any file libsndfile opens into the two 16-bit channel buffers, and lists the extensions
 * of the formats it reads. ReadSoundFile opens the file and works out how many frames fit. It
 * reads them as doubles, 4096 frames at a time, into its own vectors and scales each to 16 bits.
 * It copies into the buffers only once the whole read has succeeded. ReadableExtensions asks
 * libsndfile for its major formats and adds each one's usual other spellings.
 */
#include "sources/SoundFile.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace kelvane {

namespace {

// Lets unique_ptr close the file on every return path.
struct Closer {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

// These subtypes decode with full scale 1.0 and are scaled by 32767. Integer PCM is read
// normalised to just under 1.0, so 32768 maps a 16-bit value back to itself.
bool FloatingPoint(int format) {
    switch (format & SF_FORMAT_SUBMASK) {
        case SF_FORMAT_FLOAT:
        case SF_FORMAT_DOUBLE:
        case SF_FORMAT_VORBIS:
        case SF_FORMAT_OPUS:
            return true;
        default:
            return false;
    }
}

std::int16_t ToSample(double value, double scale) {
    const double scaled = std::round(value * scale);
    // Example: 1.0 × 32768 rounds to 32768 and is lowered to 32767, and -1.0 gives -32768. NaN
    // fails the test and is not below 0, so it gives 0.
    if (!(scaled > -32768.0)) return scaled < 0 ? -32768 : 0;  // NaN reads as 0
    return static_cast<std::int16_t>(std::min(scaled, 32767.0));
}

}  // namespace

int ReadSoundFile(const std::string& path, int capacity, std::span<std::int16_t> channel1,
                  std::span<std::int16_t> channel2, WaveHeader& header, std::string& reason) {
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, Closer> file(sf_open(path.c_str(), SFM_READ, &info));
    if (!file) {
        // With no file handle, sf_strerror reports why the open failed.
        reason = sf_strerror(nullptr);
        return -1;
    }
    if (info.channels < 1 || info.samplerate < 1) {
        reason = "no samples to read";
        return -1;
    }
    const bool stereo = info.channels >= 2;
    // The second buffer limits the count only when the file has a second channel.
    const std::size_t room = std::min(channel1.size(), stereo ? channel2.size() : channel1.size());
    // Example: a 300000-frame file with capacity 200000 and buffers of 200000 reads 200000 frames,
    // and a negative capacity reads none.
    const auto frames = static_cast<std::size_t>(
        std::clamp<sf_count_t>(std::min<sf_count_t>(info.frames, std::max(capacity, 0)), 0,
                               static_cast<sf_count_t>(room)));
    const double scale = FloatingPoint(info.format) ? 32767.0 : 32768.0;

    // Decoded in full before anything is stored, so a failure changes nothing.
    const auto width = static_cast<std::size_t>(info.channels);
    std::vector<std::int16_t> first(frames), second(stereo ? frames : 0);
    // Holds 4096 frames of every channel, interleaved; channels past the second are read and
    // ignored.
    std::vector<double> block(4096 * width);
    std::size_t done = 0;
    while (done < frames) {
        const auto want = static_cast<sf_count_t>(std::min<std::size_t>(4096, frames - done));
        const sf_count_t got = sf_readf_double(file.get(), block.data(), want);
        if (got <= 0) break;  // a file shorter than it says: the rest reads as 0
        for (sf_count_t f = 0; f < got; ++f) {
            const double* frame = &block[static_cast<std::size_t>(f) * width];
            first[done] = ToSample(frame[0], scale);
            if (stereo) second[done] = ToSample(frame[1], scale);
            ++done;
        }
    }
    // A read error found here returns before the copies, so the buffers are left untouched.
    if (sf_error(file.get()) != SF_ERR_NO_ERROR) {
        reason = sf_strerror(file.get());
        return -1;
    }
    std::copy(first.begin(), first.end(), channel1.begin());
    // second is empty for a mono file, so channel 2 keeps what it held.
    std::copy(second.begin(), second.end(), channel2.begin());
    // frameCount is the number of frames loaded, and the last field keeps the file's own frame
    // count.
    header = {info.channels, info.samplerate, static_cast<int>(frames), info.frames};
    return 1;
}

std::vector<std::string> ReadableExtensions() {
    // Other spellings of a format's files beside libsndfile's own extension.
    const struct {
        const char* own;
        std::vector<const char*> others;
    } kAlso[] = {{"aiff", {"aif", "aifc"}}, {"au", {"snd"}},  {"oga", {"ogg"}},
                 {"m1a", {"mp3", "mp2"}},   {"iff", {"svx"}}, {"sf", {"ircam"}}};
    std::vector<std::string> extensions;
    const auto add = [&](const std::string& extension) {
        if (std::find(extensions.begin(), extensions.end(), extension) == extensions.end())
            extensions.push_back(extension);
    };
    int count = 0;
    // Format queries take no file, so the handle is null.
    sf_command(nullptr, SFC_GET_FORMAT_MAJOR_COUNT, &count, sizeof count);
    for (int i = 0; i < count; ++i) {
        SF_FORMAT_INFO info{};
        info.format = i;
        if (sf_command(nullptr, SFC_GET_FORMAT_MAJOR, &info, sizeof info) != 0 ||
            info.extension == nullptr)
            continue;
        const std::string own = info.extension;
        if (own == "raw") continue;
        add(own);
        // Other spellings are added right after their format's own extension, and add drops any
        // repeat.
        for (const auto& also : kAlso) {
            if (own == also.own) {
                for (const char* other : also.others)
                    add(other);
            }
        }
    }
    return extensions;
}

}  // namespace kelvane
