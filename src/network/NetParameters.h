#pragma once

#include <string>

namespace kelvane {

// Rules of the "Get Net Data Parameter" dialog.
struct NetFields {
    std::string address;    // "Share IP"
    std::string refreshMs;  // "Refresh(ms)"
    int type = 0;           // selected radio: 0 "Single", 1 "Cycle", -1 none
};
NetFields OpenNetFields();

// "Set": shareAddress the text (at most 79 characters), netRefreshMs the
// signed integer as typed (a period below 1 ms runs at 1 ms), netCycle 1 for
// "Cycle", else 0.
void SetNetFields(const NetFields& fields);

}  // namespace kelvane
