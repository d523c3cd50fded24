#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

struct StateField;

// Checks a value for a state field as every way of setting one does
// (kelvane-cli --set, dialogs, settings files): the field table's own check
// of its type and rule, then what only a subsystem can tell (a calibration
// file must read as one). Returns the refusal, or nothing.
std::optional<std::string> CheckSetting(const StateField& field, std::string_view value);

}  // namespace kelvane
