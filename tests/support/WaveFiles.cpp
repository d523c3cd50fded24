#include "support/WaveFiles.h"

namespace kelvane::test {

ReadBack ReadBackWave(const std::string& path, int capacity) {
    ReadBack back;
    back.ch1.assign(static_cast<std::size_t>(capacity), 0);
    back.ch2.assign(static_cast<std::size_t>(capacity), 0);
    back.result = ReadWaveFile(path, capacity, back.ch1, back.ch2, back.header, back.reason);
    back.ch1.resize(static_cast<std::size_t>(back.header.frameCount));
    back.ch2.resize(static_cast<std::size_t>(back.header.frameCount));
    return back;
}

}  // namespace kelvane::test
