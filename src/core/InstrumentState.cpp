#include "core/InstrumentState.h"

#include <algorithm>
#include <cstring>

namespace kelvane {

InstrumentState instrument;

void SetSignalSource(std::string_view source, int channels, bool file) {
    const std::size_t length = std::min(source.size(), std::size_t{TextFieldSize - 1});
    std::memcpy(instrument.signalSource, source.data(), length);
    instrument.signalSource[length] = '\0';
    instrument.signalChannels = channels;
    instrument.signalFromFile = file;
}

}  // namespace kelvane
