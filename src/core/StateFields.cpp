/*
 * Maps each scalar InstrumentState member to a name, kind, accessor and optional rule, through a
 * static table built by macros. The accessor is a function returning the member's address inside a
 * given record. The member's size serves as the capacity of text fields, and a flag marks the
 * dialog settings. Lookup by name is a linear scan of the table. ReadStateField formats a value.
 * CheckStateField and WriteStateField share ParseField, which validates with a null target and
 * stores with a real one, so a check and the write that follows judge text the same way.
 * WriteStateFields checks every value before writing any.
 */
#include "core/StateFields.h"

#include <cstdio>
#include <cstring>

#include "core/InstrumentState.h"
#include "core/NumberText.h"

namespace kelvane {

namespace {

// A captureless lambda, so it converts to the plain function pointer StateField::address expects.
#define KELVANE_ADDRESS(member) [](InstrumentState& s) -> void* { return &s.member; }
// Plain fields keep the defaults: no rule, and setting false, so they count as view or run-time
// state.
#define KELVANE_FIELD(kind, member) \
    { #member, FieldKind::kind, KELVANE_ADDRESS(member), sizeof(InstrumentState::member) }
#define KELVANE_SETTING(kind, member)                                                       \
    {                                                                                       \
#member, FieldKind::kind, KELVANE_ADDRESS(member), sizeof(InstrumentState::member), \
            nullptr, true                                                                   \
    }
#define KELVANE_RULED_SETTING(kind, member, rule)                                                  \
    {                                                                                              \
#member, FieldKind::kind, KELVANE_ADDRESS(member), sizeof(InstrumentState::member), &rule, \
            true                                                                                   \
    }
// Builds the name by string-literal concatenation, for example "generatorType" "[" "1" "]" becomes
// "generatorType[1]". The 1-based channel maps to element channel-1, and capacity is the size of
// one element.
#define KELVANE_CHANNEL_SETTING(kind, member, channel)                                             \
    {                                                                                              \
#member "[" #channel "]", FieldKind::kind,                                                 \
            [](InstrumentState &                                                                   \
               s) -> void* { return &s.member[channel - 1]; }, sizeof(InstrumentState::member[0]), \
                                                            nullptr, true                          \
    }

// The rules of the analyser's fields: what its dialog offers.
bool IsFftSize(double n) {
    // Only exact powers of two are accepted: 1024 passes, while 1000 or 1024.5 matches no size.
    // The loop compares against nine values, 256 through 65536.
    for (int size = 256; size <= 65536; size *= 2) {
        if (n == size) return true;
    }
    return false;
}
const FieldRule kFftSize = {IsFftSize, "a power of two from 256 to 65536"};
const FieldRule kWindow = {[](double v) { return v >= 0 && v <= 4; }, "0..4"};
const FieldRule kAveraging = {[](double v) { return v >= 0 && v <= 2; }, "0..2"};
const FieldRule kAverages = {[](double v) { return v >= 1 && v <= 100000; }, "1..100000"};
const FieldRule kSwitch = {[](double v) { return v == 0 || v == 1; }, "0 or 1"};
const FieldRule kRange = {[](double v) { return v > 0 && v <= 1000; },
                          "a span above 0 and at most 1000 dB"};
// 1 << 20 is 1048576, the upper bound named in the message.
const FieldRule kMeasureLength = {[](double v) { return v >= 64 && v <= 1 << 20; }, "64..1048576"};
const FieldRule kFrequency = {[](double v) { return v >= 0 && v <= 1e6; }, "0..1000000 Hz"};
const FieldRule kNetTimeout = {[](double v) { return v >= 100 && v <= 600000; }, "100..600000 ms"};
const FieldRule kLevel = {[](double v) { return v >= -1000 && v <= 1000; }, "-1000..1000 dB"};

// Each entry's position here is its position in the span StateFields returns.
const StateField kFields[] = {
    KELVANE_FIELD(Int, sampleCount),
    KELVANE_FIELD(Int, sampleRate),
    KELVANE_FIELD(Int, displayMode),
    KELVANE_FIELD(Int, channelView),
    KELVANE_FIELD(Int, displayOffset),
    KELVANE_FIELD(Int, displayStep),
    KELVANE_FIELD(Double, amplitudeScale),
    KELVANE_FIELD(Int, amplitudeFullScale),
    KELVANE_FIELD(Int, dbFullScale),
    KELVANE_FIELD(Int, copyColumnCount),
    KELVANE_FIELD(Int, arrayDepth),
    KELVANE_FIELD(Int, arrayShiftX),
    KELVANE_FIELD(Int, arrayShiftY),
    KELVANE_FIELD(Text, startDirectory),
    KELVANE_FIELD(Int, firstDrawDone),
    KELVANE_FIELD(Int, recordingActive),
    KELVANE_FIELD(Int, recordTickCount),
    KELVANE_FIELD(Int, generatorActive),
    KELVANE_FIELD(Int, playingActive),
    KELVANE_FIELD(Int, netFetchActive),
    KELVANE_FIELD(Int, shareServerRunning),
    KELVANE_FIELD(Int, oleInitialised),
    KELVANE_SETTING(Int, recordChannels),
    KELVANE_SETTING(Int, recordSampleRate),
    KELVANE_SETTING(Int, recordLength),
    KELVANE_SETTING(Int, recordSingle),
    KELVANE_SETTING(Text, recordDevice),
    KELVANE_SETTING(Int, generatorSampleRate),
    KELVANE_SETTING(Int, generatorLength),
    KELVANE_SETTING(Int, generatorRefreshMs),
    KELVANE_SETTING(Int, generatorSingle),
    KELVANE_SETTING(Int, generatorSource),
    KELVANE_CHANNEL_SETTING(Int, generatorType, 1),
    KELVANE_CHANNEL_SETTING(Int, generatorType, 2),
    KELVANE_CHANNEL_SETTING(Double, generatorPar1, 1),
    KELVANE_CHANNEL_SETTING(Double, generatorPar1, 2),
    KELVANE_CHANNEL_SETTING(Double, generatorPar2, 1),
    KELVANE_CHANNEL_SETTING(Double, generatorPar2, 2),
    KELVANE_CHANNEL_SETTING(Double, generatorPar3, 1),
    KELVANE_CHANNEL_SETTING(Double, generatorPar3, 2),
    KELVANE_SETTING(Int, playChannels),
    KELVANE_SETTING(Int, playLoop),
    KELVANE_SETTING(Text, playDevice),
    KELVANE_SETTING(Text, shareAddress),
    KELVANE_SETTING(Int, netRefreshMs),
    KELVANE_SETTING(Int, sharePort),
    KELVANE_SETTING(Int, netCycle),
    KELVANE_RULED_SETTING(Int, netTimeoutMs, kNetTimeout),
    KELVANE_SETTING(Text, shareBind),
    KELVANE_SETTING(Int, spectrumLogMode),
    KELVANE_SETTING(Int, dbLimit),
    KELVANE_SETTING(Double, zoomLowFreq),
    KELVANE_SETTING(Double, zoomHighFreq),
    KELVANE_SETTING(Int, filterOrder),
    KELVANE_SETTING(Double, filterLowCut),
    KELVANE_SETTING(Double, filterHighCut),
    KELVANE_SETTING(Int, octaveWeighting),
    KELVANE_SETTING(Int, octaveWindow),
    KELVANE_SETTING(Int, octaveLogMode),
    KELVANE_SETTING(Int, octaveDbLimit),
    KELVANE_SETTING(Int, waveletAlgorithm),
    KELVANE_SETTING(Int, waveletType),
    KELVANE_SETTING(Int, waveletCutoff),
    KELVANE_RULED_SETTING(Int, analyserWindow, kWindow),
    KELVANE_RULED_SETTING(Int, analyserFftSize, kFftSize),
    KELVANE_RULED_SETTING(Int, analyserAveraging, kAveraging),
    KELVANE_RULED_SETTING(Int, analyserAverages, kAverages),
    KELVANE_RULED_SETTING(Int, analyserPeakHold, kSwitch),
    KELVANE_RULED_SETTING(Int, analyserScale, kSwitch),
    KELVANE_RULED_SETTING(Int, analyserLogFrequency, kSwitch),
    KELVANE_RULED_SETTING(Double, analyserTopDb, kLevel),
    KELVANE_RULED_SETTING(Double, analyserRangeDb, kRange),
    KELVANE_SETTING(Text, calibrationFile),
    KELVANE_RULED_SETTING(Double, calibrationOffset, kLevel),
    KELVANE_RULED_SETTING(Int, measureLength, kMeasureLength),
    KELVANE_RULED_SETTING(Double, measureFundamental, kFrequency),
};

#undef KELVANE_ADDRESS
#undef KELVANE_FIELD
#undef KELVANE_SETTING
#undef KELVANE_RULED_SETTING
#undef KELVANE_CHANNEL_SETTING

}  // namespace

std::span<const StateField> StateFields() {
    return kFields;
}

// Returns nullptr when no entry has exactly this name; per-channel fields must be given with their
// bracketed index.
const StateField* FindStateField(std::string_view name) {
    for (const StateField& field : kFields) {
        if (field.name == name) return &field;
    }
    return nullptr;
}

std::string ReadStateField(InstrumentState& record, const StateField& field) {
    void* address = field.address(record);
    switch (field.kind) {
        case FieldKind::Int:
            return std::to_string(*static_cast<int*>(address));
        case FieldKind::Double: {
            char text[64];
            std::snprintf(text, sizeof text, "%.17g", *static_cast<double*>(address));
            return text;
        }
        case FieldKind::Text:
            // Reads up to the first zero byte, which ParseField always leaves inside the buffer.
            return std::string(static_cast<char*>(address));
    }
    // Reached only for a kind outside the three enumerators.
    return {};
}

namespace {

// Called only where the field has a rule. For example: "analyserFftSize needs a power of two from
// 256 to 65536, not 1000".
std::string Refusal(const StateField& field, std::string_view text) {
    return std::string(field.name) + " needs " + field.rule->wants + ", not " + std::string(text);
}

// Parses `text` for the field and, when `target` is given, stores it there.
std::optional<std::string> ParseField(const StateField& field, std::string_view text,
                                      void* target) {
    // Each kind parses first, then applies the rule (ints converted to double for accepts), and
    // stores only when both pass. Any refusal therefore leaves the target untouched.
    switch (field.kind) {
        case FieldKind::Int: {
            const auto value = ParseInt(text);
            if (!value) {
                return std::string(field.name) + " needs a whole number, not \"" +
                       std::string(text) + "\"";
            }
            if (field.rule != nullptr && !field.rule->accepts(*value)) return Refusal(field, text);
            if (target != nullptr) *static_cast<int*>(target) = *value;
            return std::nullopt;
        }
        case FieldKind::Double: {
            const auto value = ParseDouble(text);
            if (!value) {
                return std::string(field.name) + " needs a finite number, not \"" +
                       std::string(text) + "\"";
            }
            if (field.rule != nullptr && !field.rule->accepts(*value)) return Refusal(field, text);
            if (target != nullptr) *static_cast<double*>(target) = *value;
            return std::nullopt;
        }
        case FieldKind::Text: {
            // Length must stay below capacity to leave room for the terminating zero. An embedded
            // zero is refused because reading would stop there and lose the rest.
            if (text.size() >= field.capacity || text.find('\0') != std::string_view::npos) {
                return std::string(field.name) + " holds at most " +
                       std::to_string(field.capacity - 1) + " characters";
            }
            if (target != nullptr) {
                // Zeroing the whole buffer first removes the tail of a longer earlier text and
                // supplies the terminator.
                std::memset(target, 0, field.capacity);
                std::memcpy(target, text.data(), text.size());
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace

// A null target makes ParseField validate only.
std::optional<std::string> CheckStateField(const StateField& field, std::string_view text) {
    return ParseField(field, text, nullptr);
}

std::optional<std::string> WriteStateField(InstrumentState& record, const StateField& field,
                                           std::string_view text) {
    return ParseField(field, text, field.address(record));
}

std::optional<std::string> WriteStateFields(
    InstrumentState& record, std::span<const std::pair<std::string_view, std::string>> values,
    ExtraFieldCheck check) {
    // First pass: every value is checked in the order given, and the first refusal, from the field
    // or from `check`, ends the call before anything is written.
    for (const auto& [name, text] : values) {
        const StateField& field = *FindStateField(name);
        if (auto refused = CheckStateField(field, text)) return refused;
        if (check != nullptr) {
            if (auto refused = check(field, text)) return refused;
        }
    }
    // Second pass: values already passed their checks, so the results are not examined. A name
    // given twice is written twice, and the later text wins.
    for (const auto& [name, text] : values)
        WriteStateField(record, *FindStateField(name), text);
    return std::nullopt;
}

}  // namespace kelvane
