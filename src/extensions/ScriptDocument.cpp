/*
 * Dispatches the script object's members by name without regard to case: Call tests each name in
 * turn and hands the work to a helper, and Assign accepts only Buffer. Every member checks its
 * argument count first and throws a script runtime error on a mismatch; an unknown name raises
 * kNoSuchMember. Members that show a dialog hold a ScriptHost::Waiting while the host asks the
 * user, and InputBox and FileDialog leave their answer in buffer_, which Buffer returns. Measure
 * goes through Measured, which keeps one result per channel and measures again only when its
 * inputs change.
 */
#include "extensions/ScriptDocument.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>

#include "core/CommandIds.h"
#include "core/Host.h"
#include "core/InstrumentState.h"
#include "core/NumberText.h"
#include "extensions/ScriptDataFile.h"
#include "extensions/ScriptHost.h"
#include "extensions/vbscript/Conversions.h"
#include "extensions/vbscript/ScriptError.h"
#include "measurement/InstrumentMeasurements.h"
#include "measurement/SignalFingerprint.h"

namespace kelvane {

namespace {

using vbs::RuntimeError;
using vbs::Value;
using Arguments = std::span<Value*>;

// The four-iterator std::equal also compares lengths, so "buffer" matches "Buffer" but "Buff" does
// not.
bool Is(std::string_view member, std::string_view name) {
    return std::equal(member.begin(), member.end(), name.begin(), name.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

void ExpectCount(Arguments arguments, std::size_t count) {
    if (arguments.size() != count) throw RuntimeError(vbs::kWrongArguments);
}

std::int32_t LongArgument(Arguments arguments, std::size_t i) {
    return vbs::ToLong(*arguments[i]);
}

// Used on both the prompt and the answer, so neither exceeds kInputBoxLength characters.
std::string Truncated(std::string text) {
    if (text.size() > kInputBoxLength) text.resize(kInputBoxLength);
    return text;
}

// The array argument of a channel transfer and how many of its elements
// the transfer touches; beyond the array or the channel: error 9.
vbs::ArrayData& TransferArray(Arguments arguments, std::int32_t count) {
    Value& values = *arguments[1];
    if (!values.IsArray()) throw RuntimeError(vbs::kTypeMismatch);
    vbs::ArrayData& array = values.MutableArray();
    // The limit is the smaller of the array size and the channel capacity: with a 10-element
    // array, a count of 11 is error 9. A count of 0 or below passes this check, and the transfer
    // loops then touch nothing.
    const auto limit = std::min<std::size_t>(array.items.size(), ChannelCapacity);
    if (count > 0 && static_cast<std::size_t>(count) > limit) throw RuntimeError(vbs::kSubscriptOutOfRange);
    return array;
}

Value ReadChannel(const std::int16_t* samples, Arguments arguments) {
    ExpectCount(arguments, 2);
    const std::int32_t count = LongArgument(arguments, 0);
    vbs::ArrayData& array = TransferArray(arguments, count);
    for (std::int32_t i = 0; i < count; ++i)
        array.items[static_cast<std::size_t>(i)] = Value::Double(samples[i]);
    return Value::Long(0);
}

Value WriteChannel(std::int16_t* samples, Arguments arguments) {
    ExpectCount(arguments, 2);
    const std::int32_t count = LongArgument(arguments, 0);
    const vbs::ArrayData& array = TransferArray(arguments, count);
    for (std::int32_t i = 0; i < count; ++i) {
        const double value = vbs::ToDouble(array.items[static_cast<std::size_t>(i)]);
        // Each element is truncated toward zero and wrapped to 16 bits: 40000 becomes 40000 -
        // 65536 = -25536.
        samples[i] = static_cast<std::int16_t>(WrapToBits(value, 16));
    }
    return Value::Long(0);
}

Value InputBox(Arguments arguments, std::string& buffer) {
    ExpectCount(arguments, 1);
    const ScriptHost::Waiting waiting;
    const std::optional<std::string> answer = host().AskText(Truncated(vbs::ToText(*arguments[0])), "");
    buffer = Truncated(answer.value_or(""));
    return Value::Double(LeadingDouble(TrimBlanks(buffer)));
}

Value FileDialog(Arguments arguments, std::string& buffer) {
    ExpectCount(arguments, 2);
    const std::int32_t mode = LongArgument(arguments, 0);
    const std::string pattern = vbs::ToText(*arguments[1]);
    // For the pattern "*.txt" the filter is "File(*.txt)|*.txt|".
    const std::string filter = "File(" + pattern + ")|" + pattern + "|";
    const ScriptHost::Waiting waiting;
    const std::optional<std::string> path =
        mode == 1 ? host().ChooseSaveFile(filter) : host().ChooseOpenFile(filter);
    // On cancel the buffer keeps its earlier text.
    if (!path) return Value::Long(-1);
    buffer = *path;
    return Value::Long(0);
}

Value ReadData(Arguments arguments) {
    ExpectCount(arguments, 1);
    const std::int32_t type = LongArgument(arguments, 0);
    // The type is converted before the open file is checked, so a conversion error in it is raised
    // even without a file.
    if (!scriptDataFile().isOpen()) return Value::Double(-1.0);
    const std::optional<double> value = scriptDataFile().Read(type);
    // Read gives nothing only for a type outside 0..4.
    if (!value) throw RuntimeError(vbs::kInvalidCall);
    return Value::Double(*value);
}

Value WriteData(Arguments arguments) {
    ExpectCount(arguments, 2);
    const std::int32_t type = LongArgument(arguments, 0);
    const double value = vbs::ToDouble(*arguments[1]);
    if (!scriptDataFile().isOpen()) return Value::Long(-1);
    switch (scriptDataFile().Write(type, value)) {
        case ScriptDataFile::Written::UnknownType:
            throw RuntimeError(vbs::kInvalidCall);
        case ScriptDataFile::Written::Failed:
            return Value::Long(-1);  // the file takes no more: a full disk
        // Written::Yes.
        default:
            return Value::Long(0);
    }
}

}  // namespace

Value ScriptDocument::Call(std::string_view member, Arguments arguments) {
    if (Is(member, "Buffer")) {
        ExpectCount(arguments, 0);
        return Value::String(buffer_);
    }
    if (Is(member, "MessageBox")) {
        ExpectCount(arguments, 1);
        const std::string text = vbs::ToText(*arguments[0]);
        const ScriptHost::Waiting waiting;
        host().AskButton(text, 0, "");
        return {};
    }
    if (Is(member, "InputBox")) return InputBox(arguments, buffer_);
    if (Is(member, "FileDialog")) return FileDialog(arguments, buffer_);
    if (Is(member, "ReadLen")) {
        ExpectCount(arguments, 0);
        return Value::Long(instrument.sampleCount);
    }
    if (Is(member, "ReadFs")) {
        ExpectCount(arguments, 0);
        return Value::Long(instrument.sampleRate);
    }
    if (Is(member, "WriteLen")) {
        ExpectCount(arguments, 1);
        const std::int32_t length = LongArgument(arguments, 0);
        // Bounding the length to the capacity keeps every later transfer and measurement within
        // the sample arrays.
        if (length < 0 || length > ChannelCapacity) throw RuntimeError(vbs::kInvalidCall);
        instrument.sampleCount = length;
        return Value::Long(1);
    }
    if (Is(member, "WriteFs")) {
        ExpectCount(arguments, 1);
        instrument.sampleRate = LongArgument(arguments, 0);
        return Value::Long(1);
    }
    if (Is(member, "ReadCH1")) return ReadChannel(instrument.ch1Samples, arguments);
    if (Is(member, "ReadCH2")) return ReadChannel(instrument.ch2Samples, arguments);
    if (Is(member, "WriteCH1")) return WriteChannel(instrument.ch1Samples, arguments);
    if (Is(member, "WriteCH2")) return WriteChannel(instrument.ch2Samples, arguments);
    if (Is(member, "DataChanged")) {
        ExpectCount(arguments, 0);
        host().PostCommand(CmdRefresh);
        return Value::Long(1);
    }
    if (Is(member, "openfile")) {
        ExpectCount(arguments, 2);
        const std::int32_t mode = LongArgument(arguments, 0);
        // Fails, giving -1, for a mode other than 0 or 1 or a path fopen cannot open.
        return Value::Long(scriptDataFile().Open(mode, vbs::ToText(*arguments[1])) ? 1 : -1);
    }
    if (Is(member, "closefile")) {
        ExpectCount(arguments, 0);
        // Without an open file Close reports nothing, so closefile returns 0.
        if (const auto failed = scriptDataFile().Close()) {
            host().ShowMessage("The data file of scripts: " + *failed);
            return Value::Long(-1);
        }
        return Value::Long(0);
    }
    if (Is(member, "Measure")) {
        ExpectCount(arguments, 2);
        const std::int32_t channel = LongArgument(arguments, 0);
        std::string name = vbs::ToText(*arguments[1]);
        // Lowered first, so the name check and the lookup accept any case.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if ((channel != 1 && channel != 2) || !IsMeasurementName(name))
            throw RuntimeError(vbs::kInvalidCall);
        const std::optional<double> value = MeasurementValue(Measured(channel), name);
        // A measurement that gives no value reaches the script as Null.
        return value ? Value::Double(*value) : Value::Null();
    }
    if (Is(member, "readdata")) return ReadData(arguments);
    if (Is(member, "writedata")) return WriteData(arguments);
    throw RuntimeError(vbs::kNoSuchMember);
}

const ChannelMeasurement& ScriptDocument::Measured(int channel) {
    // Clamping keeps the fingerprinted span within the channel even if sampleCount is out of
    // range.
    const int count = std::clamp(instrument.sampleCount, 0, ChannelCapacity);
    const std::int16_t* samples = channel == 2 ? instrument.ch2Samples : instrument.ch1Samples;
    const std::uint64_t fingerprint = SignalFingerprint({samples, static_cast<std::size_t>(count)});
    const bool live = SignalIsLive();
    const MeasurementSettings settings = CurrentMeasurementSettings();
    // The channel was checked to be 1 or 2 by Measure, so the index is 0 or 1.
    MeasuredChannel& kept = measured_[channel - 1];
    // The kept count starts at -1 and the clamped count is never below 0, so the first Measure of
    // each channel always measures; afterwards only a change in the samples' fingerprint, the
    // count, the live state, the sample rate, the fundamental or the measure length measures
    // again.
    if (kept.fingerprint != fingerprint || kept.count != count || kept.live != live ||
        kept.settings.sampleRate != settings.sampleRate ||
        kept.settings.fundamental != settings.fundamental ||
        kept.length != instrument.measureLength) {
        kept = {fingerprint,
                count,
                live,
                settings,
                instrument.measureLength,
                MeasureChannel(MeasuredSamples(channel, live), settings)};
    }
    return kept.measurement;
}

void ScriptDocument::Assign(std::string_view member, const Value& value) {
    if (!Is(member, "Buffer")) throw RuntimeError(vbs::kNoSuchMember);
    // Any value is stored as its text form.
    buffer_ = vbs::ToText(value);
}

}  // namespace kelvane
