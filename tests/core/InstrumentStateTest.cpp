/*
 * Tests the named-field layer over the instrument state. FindStateField looks a field up by name,
 * and ReadStateField formats its value as text. WriteStateField parses text into the field and
 * returns an error message or std::nullopt, and CheckStateField gives the same verdict without
 * writing. Every test gets a fresh instrument from the fixture, so the defaults test sees it
 * untouched.
 */
#include "core/InstrumentState.h"

#include <gtest/gtest.h>

#include <set>

#include "core/StateFields.h"
#include "support/Instrument.h"

namespace kelvane {
namespace {

using InstrumentStateTest = test::InstrumentTest;

TEST_F(InstrumentStateTest, StartsFromTheDefaults) {
    const struct {
        const char* field;
        const char* value;
    } defaults[] = {
        {"sampleCount", "4096"},
        {"sampleRate", "22050"},
        {"displayMode", "0"},
        {"channelView", "1"},
        {"displayOffset", "0"},
        {"displayStep", "1"},
        {"amplitudeScale", "1"},
        {"amplitudeFullScale", "10240"},
        {"dbFullScale", "200"},
        {"arrayDepth", "70"},
        {"arrayShiftX", "3"},
        {"arrayShiftY", "4"},
        {"recordSampleRate", "22050"},
        {"recordLength", "4096"},
        {"generatorRefreshMs", "250"},
        {"generatorPar1[1]", "5000"},
        {"generatorPar1[2]", "5000"},
        {"generatorPar2[2]", "500"},
        {"generatorPar3[1]", "0"},
        {"playChannels", "1"},
        {"playLoop", "1"},
        {"netRefreshMs", "1000"},
        {"dbLimit", "-20"},
        {"zoomHighFreq", "1500"},
        {"filterOrder", "8"},
        {"filterHighCut", "0.25"},
        {"octaveDbLimit", "-20"},
        {"waveletCutoff", "3"},
        {"shareAddress", ""},
        {"recordChannels", "1"},
    };
    for (const auto& d : defaults) {
        const StateField* field = FindStateField(d.field);
        ASSERT_NE(field, nullptr) << d.field;
        EXPECT_EQ(ReadStateField(instrument, *field), d.value) << d.field;
    }
    // Checks the first sample, the last within the default count of 4096, and the last the buffer
    // holds.
    for (int i : {0, 4095, ChannelCapacity - 1}) {
        EXPECT_EQ(instrument.ch1Samples[i], 0);
        EXPECT_EQ(instrument.ch2Samples[i], 0);
    }
    // The sizeof shows that each channel is a fixed array of ChannelCapacity 16-bit samples inside
    // the instrument, not a pointer.
    EXPECT_EQ(sizeof instrument.ch1Samples, ChannelCapacity * sizeof(std::int16_t));
}

TEST_F(InstrumentStateTest, EveryFieldNameIsUniqueAndRoundTrips) {
    std::set<std::string_view> names;
    for (const StateField& field : StateFields()) {
        // insert's second is false for a name already seen, which flags a duplicate.
        EXPECT_TRUE(names.insert(field.name).second) << field.name;
        // A value every field takes: a text, or a number its rule (if any) allows.
        const char* text = field.kind == FieldKind::Text ? "host.example"
                           : field.rule == nullptr       ? "7"
                           : field.rule->accepts(1)      ? "1"
                                                         : "256";
        // A round trip needs the text back exactly, so the chosen values are written the way
        // ReadStateField prints them. "256" is tried only when the field's rule refuses 1.
        ASSERT_EQ(WriteStateField(instrument, field, text), std::nullopt) << field.name;
        EXPECT_EQ(ReadStateField(instrument, field), text) << field.name;
    }
}

TEST_F(InstrumentStateTest, WritesReachTheFieldsTheyName) {
    const struct {
        const char* field;
        const char* text;
    } writes[] = {
        {"generatorType[2]", "4"},    {"generatorPar3[1]", "-12.5"}, {"displayStep", "+3"},
        {"shareAddress", "10.0.0.7"}, {"zoomLowFreq", "1e3"},
    };
    for (const auto& w : writes) {
        ASSERT_EQ(WriteStateField(instrument, *FindStateField(w.field), w.text), std::nullopt);
    }
    EXPECT_EQ(instrument.generatorType[1], 4);
    // Field names count from 1 and the arrays from 0: generatorType[2] writes index 1,
    // generatorPar3[1] writes index 0, and neighbouring entries stay untouched.
    EXPECT_EQ(instrument.generatorType[0], 0);
    EXPECT_EQ(instrument.generatorPar3[0], -12.5);
    // "+3" reads as 3 and "1e3" as 1000.0, so integer fields take a plus sign and double fields
    // take exponent form.
    EXPECT_EQ(instrument.displayStep, 3);
    EXPECT_STREQ(instrument.shareAddress, "10.0.0.7");
    EXPECT_EQ(instrument.zoomLowFreq, 1000.0);
}

TEST_F(InstrumentStateTest, BadValuesAreRefusedAndLeaveTheFieldAlone) {
    const struct {
        const char* field;
        const char* text;
    } refused[] = {
        {"sampleCount", ""},
        {"sampleCount", "12x"},
        {"sampleCount", "1.5"},
        {"sampleCount", "99999999999"},
        {"amplitudeScale", "nan"},
        {"amplitudeScale", "inf"},
        {"amplitudeScale", "fast"},
        {"generatorPar1[1]", " 5"},
        {"shareAddress",
         "0123456789012345678901234567890123456789012345678901234567890123456789"
         "0123456789"},
    };
    for (const auto& r : refused) {
        const StateField* field = FindStateField(r.field);
        const std::string before = ReadStateField(instrument, *field);
        const auto error = WriteStateField(instrument, *field, r.text);
        ASSERT_TRUE(error.has_value()) << r.field << "=" << r.text;
        EXPECT_NE(error->find(r.field), std::string::npos) << *error;
        EXPECT_EQ(CheckStateField(*field, r.text), error);
        EXPECT_EQ(ReadStateField(instrument, *field), before);
    }
    // Lookups that miss give nullptr: an unknown name, an index past the last generatorType entry,
    // and a sample buffer, which is not offered as a field.
    EXPECT_EQ(FindStateField("noSuchField"), nullptr);
    EXPECT_EQ(FindStateField("generatorType[3]"), nullptr);
    EXPECT_EQ(FindStateField("ch1Samples"), nullptr);
}

}  // namespace
}  // namespace kelvane
