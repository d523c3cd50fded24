/*
 * Checks a value by the field table, then by the analyser's rules, and returns the first refusal.
 */
#include "shell/Settings.h"

#include "core/StateFields.h"
#include "measurement/AnalyserParameters.h"

namespace kelvane {

std::optional<std::string> CheckSetting(const StateField& field, std::string_view value) {
    if (auto refused = CheckStateField(field, value)) return refused;
    return CheckAnalyserSetting(field, value);
}

}  // namespace kelvane
