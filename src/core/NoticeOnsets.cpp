/*
 * Take passes only the notices absent from the previous call's list, then keeps the whole new
 * list, so a notice repeated on consecutive calls passes once.
 */
#include "core/NoticeOnsets.h"

#include <algorithm>

namespace kelvane {

std::vector<std::string> NoticeOnsets::Take(const std::vector<std::string>& notices) {
    std::vector<std::string> onsets;
    for (const std::string& notice : notices) {
        if (std::find(previous_.begin(), previous_.end(), notice) == previous_.end()) onsets.push_back(notice);
    }
    previous_ = notices;
    return onsets;
}

}  // namespace kelvane
