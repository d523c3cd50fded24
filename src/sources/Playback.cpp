/*
 * Writes the instrument's current signal as a WAV file in a folder private to this user and hands
 * that file to the audio system's player. The folder is looked up on each call. It is the kelvane
 * folder under XDG_RUNTIME_DIR when that can be made and is ours, or else one folder under /tmp
 * made once per run. playingActive is 1 only while a loop plays, and the stop functions end the
 * player and clear it.
 */
#include "sources/Playback.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <span>

#include "core/Host.h"
#include "core/InstrumentState.h"
#include "core/OutputFile.h"
#include "sources/AudioSystem.h"
#include "sources/WaveFile.h"

namespace kelvane {

namespace {

// A folder only this user may enter: made if missing, refused if it is not
// a directory of ours.
bool PrivateFolder(const std::string& path) {
    // A path that already exists is accepted here and checked next.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    // lstat does not follow a link, so a symbolic link in place of the folder fails S_ISDIR, and a
    // folder owned by another user fails the uid test.
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::getuid();
}

// A folder made under /tmp for this run, the first time one is needed.
std::string TemporaryFolder() {
    // Made on the first call only. If mkdtemp fails, the empty result is kept, so every later call
    // also reports no folder.
    static const std::string folder = [] {
        char pattern[] = "/tmp/kelvane-XXXXXX";
        return ::mkdtemp(pattern) != nullptr ? std::string(pattern) : std::string();
    }();
    return folder;
}

std::string RuntimeFolder() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime) {
        const std::string folder = std::string(runtime) + "/kelvane";
        if (PrivateFolder(folder)) return folder;
    }
    return TemporaryFolder();
}

}  // namespace

std::string PlaybackFilePath() {
    const std::string folder = RuntimeFolder();
    return folder.empty() ? std::string() : folder + "/temp.wav";
}

void StopLoopedPlayback() {
    audio().Player().Stop();
    instrument.playingActive = 0;
}

void StopPlaybackAfterLoss() {
    const std::string reason = audio().Player().TakeLoss();
    // An empty reason means no play was lost.
    if (reason.empty()) return;
    StopLoopedPlayback();
    host().ShowMessage("Playing stopped: " + reason);
}

void PlayingCommand() {
    if (instrument.playingActive == 1) {
        StopLoopedPlayback();
        return;
    }
    const std::string path = PlaybackFilePath();
    if (path.empty()) {
        host().ShowMessage("Cannot play: no private folder for the playback file");
        return;
    }
    // The count is held to 0..ChannelCapacity, so a sampleCount past the buffers writes only what
    // they hold.
    const auto count = static_cast<std::size_t>(std::clamp(instrument.sampleCount, 0, ChannelCapacity));
    const std::span<const std::int16_t> ch1 = std::span(instrument.ch1Samples).first(count);
    const std::span<const std::int16_t> ch2 = std::span(instrument.ch2Samples).first(count);
    const std::string bytes = instrument.playChannels == 2
                                  ? StereoWaveBytes(instrument.sampleRate, ch1, ch2)
                                  : MonoWaveBytes(instrument.sampleRate, ch1);
    if (const WriteError error = WriteOutputFile(path, bytes)) {
        host().ShowMessage("Cannot play: " + *error);
        return;
    }
    const bool loop = instrument.playLoop == 1;
    std::string reason;
    // The wake callback runs on the player's thread if the device goes away, and it holds the host
    // by reference.
    if (!audio().Player().Play(path, loop, instrument.playDevice, reason,
                               [&wakeHost = host()] { wakeHost.WakeForSound(); })) {
        host().ShowMessage("Cannot play: " + reason);
        return;
    }
    // A single play leaves playingActive 0, so the next command plays again instead of stopping.
    instrument.playingActive = loop ? 1 : 0;
}

}  // namespace kelvane
