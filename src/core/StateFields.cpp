#include "core/StateFields.h"

#include <cstdio>
#include <cstring>

#include "core/InstrumentState.h"
#include "core/NumberText.h"

namespace kelvane {

namespace {

#define KELVANE_FIELD(kind, member)                                                      \
    {                                                                                    \
#member, FieldKind::kind, [](InstrumentState & s) -> void* { return &s.member; } \
    }
#define KELVANE_CHANNEL_FIELD(kind, member, channel)                            \
    {                                                                           \
#member "[" #channel "]", FieldKind::kind,                              \
            [](InstrumentState & s) -> void* { return &s.member[channel - 1]; } \
    }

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
    KELVANE_FIELD(Int, recordChannels),
    KELVANE_FIELD(Int, recordSampleRate),
    KELVANE_FIELD(Int, recordLength),
    KELVANE_FIELD(Int, recordSingle),
    KELVANE_FIELD(Text, recordDevice),
    KELVANE_FIELD(Int, generatorSampleRate),
    KELVANE_FIELD(Int, generatorLength),
    KELVANE_FIELD(Int, generatorRefreshMs),
    KELVANE_FIELD(Int, generatorSingle),
    KELVANE_FIELD(Int, generatorSource),
    KELVANE_CHANNEL_FIELD(Int, generatorType, 1),
    KELVANE_CHANNEL_FIELD(Int, generatorType, 2),
    KELVANE_CHANNEL_FIELD(Double, generatorPar1, 1),
    KELVANE_CHANNEL_FIELD(Double, generatorPar1, 2),
    KELVANE_CHANNEL_FIELD(Double, generatorPar2, 1),
    KELVANE_CHANNEL_FIELD(Double, generatorPar2, 2),
    KELVANE_CHANNEL_FIELD(Double, generatorPar3, 1),
    KELVANE_CHANNEL_FIELD(Double, generatorPar3, 2),
    KELVANE_FIELD(Int, playChannels),
    KELVANE_FIELD(Int, playLoop),
    KELVANE_FIELD(Text, playDevice),
    KELVANE_FIELD(Text, shareAddress),
    KELVANE_FIELD(Int, netRefreshMs),
    KELVANE_FIELD(Int, sharePort),
    KELVANE_FIELD(Int, netCycle),
    KELVANE_FIELD(Int, spectrumLogMode),
    KELVANE_FIELD(Int, dbLimit),
    KELVANE_FIELD(Double, zoomLowFreq),
    KELVANE_FIELD(Double, zoomHighFreq),
    KELVANE_FIELD(Int, filterOrder),
    KELVANE_FIELD(Double, filterLowCut),
    KELVANE_FIELD(Double, filterHighCut),
    KELVANE_FIELD(Int, octaveWeighting),
    KELVANE_FIELD(Int, octaveWindow),
    KELVANE_FIELD(Int, octaveLogMode),
    KELVANE_FIELD(Int, octaveDbLimit),
    KELVANE_FIELD(Int, waveletAlgorithm),
    KELVANE_FIELD(Int, waveletType),
    KELVANE_FIELD(Int, waveletCutoff),
};

#undef KELVANE_FIELD
#undef KELVANE_CHANNEL_FIELD

}  // namespace

std::span<const StateField> StateFields() {
    return kFields;
}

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
            return std::string(static_cast<char*>(address));
    }
    return {};
}

namespace {

// Parses `text` for the field and, when `target` is given, stores it there.
std::optional<std::string> ParseField(const StateField& field, std::string_view text,
                                      void* target) {
    switch (field.kind) {
        case FieldKind::Int: {
            const auto value = ParseInt(text);
            if (!value) {
                return std::string(field.name) + " needs a whole number, not \"" +
                       std::string(text) + "\"";
            }
            if (target != nullptr) *static_cast<int*>(target) = *value;
            return std::nullopt;
        }
        case FieldKind::Double: {
            const auto value = ParseDouble(text);
            if (!value) {
                return std::string(field.name) + " needs a finite number, not \"" +
                       std::string(text) + "\"";
            }
            if (target != nullptr) *static_cast<double*>(target) = *value;
            return std::nullopt;
        }
        case FieldKind::Text: {
            if (text.size() >= TextFieldSize || text.find('\0') != std::string_view::npos) {
                return std::string(field.name) + " holds at most " +
                       std::to_string(TextFieldSize - 1) + " characters";
            }
            if (target != nullptr) {
                std::memset(target, 0, TextFieldSize);
                std::memcpy(target, text.data(), text.size());
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> CheckStateField(const StateField& field, std::string_view text) {
    return ParseField(field, text, nullptr);
}

std::optional<std::string> WriteStateField(InstrumentState& record, const StateField& field,
                                           std::string_view text) {
    return ParseField(field, text, field.address(record));
}

}  // namespace kelvane
