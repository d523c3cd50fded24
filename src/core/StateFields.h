#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kelvane {

struct InstrumentState;

// Access to the scalar fields of the InstrumentState by name, as text: the CLI's
// --set, scripts of tests and diagnostics use it. Per-channel generator fields are
// named with a 1-based channel index: "generatorType[1]", "generatorPar3[2]".
enum class FieldKind { Int, Double, Text };

struct StateField {
    std::string_view name;
    FieldKind kind;
    // Address of the field inside a given record.
    void* (*address)(InstrumentState&);
};

std::span<const StateField> StateFields();
const StateField* FindStateField(std::string_view name);

// Reads the field as text: ints in decimal, doubles with round-trip precision.
std::string ReadStateField(InstrumentState& record, const StateField& field);

// The error WriteStateField would report for `text`, without writing anything.
std::optional<std::string> CheckStateField(const StateField& field, std::string_view text);

// Parses `text` for the field (ints and doubles as ParseInt and ParseDouble
// read them, texts of at most 79 characters) and stores it. Returns an error
// message, or nothing on success; on error the field is unchanged.
std::optional<std::string> WriteStateField(InstrumentState& record, const StateField& field,
                                           std::string_view text);

}  // namespace kelvane
