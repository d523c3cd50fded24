#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace kelvane {

struct InstrumentState;

// Access to the scalar fields of the InstrumentState by name, as text: the CLI's
// --set, scripts of tests and diagnostics use it. Per-channel generator fields are
// named with a 1-based channel index: "generatorType[1]", "generatorPar3[2]".
enum class FieldKind { Int, Double, Text };

// What a field takes beyond its type, and how a refusal says it: "a power of
// two from 256 to 65536".
struct FieldRule {
    bool (*accepts)(double value);
    const char* wants;
};

struct StateField {
    std::string_view name;
    FieldKind kind;
    // Address of the field inside a given record.
    void* (*address)(InstrumentState&);
    std::size_t capacity = 0;         // a text's bytes, its terminating zero included
    const FieldRule* rule = nullptr;  // nullptr: any value of its type
    // A parameter a dialog sets, kept in settings files (not the signal, the
    // view or run-time flags and counters).
    bool setting = false;
};

std::span<const StateField> StateFields();
const StateField* FindStateField(std::string_view name);

// Reads the field as text: ints in decimal, doubles with round-trip precision.
std::string ReadStateField(InstrumentState& record, const StateField& field);

// The error WriteStateField would report for `text`, without writing anything.
std::optional<std::string> CheckStateField(const StateField& field, std::string_view text);

// Parses `text` for the field (ints and doubles as ParseInt and ParseDouble
// read them and as its rule allows, texts up to the field's capacity less one)
// and stores it. Returns an error
// message, or nothing on success; on error the field is unchanged.
std::optional<std::string> WriteStateField(InstrumentState& record, const StateField& field,
                                           std::string_view text);

// A dialog's "Set": every (name, text) is checked first, by its field and by
// `check` when given, and all are written only when none is refused; the
// first refusal is returned.
using ExtraFieldCheck = std::optional<std::string> (*)(const StateField&, std::string_view);
std::optional<std::string> WriteStateFields(
    InstrumentState& record, std::span<const std::pair<std::string_view, std::string>> values,
    ExtraFieldCheck check = nullptr);

}  // namespace kelvane
