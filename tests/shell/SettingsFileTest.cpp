/*
 * Tests the settings file end to end. MoveEverySetting pushes each settable state field off its
 * current value using the field table's check and write functions. SettingsText then writes the
 * file text, and ParseSettings returns either a ParsedSettings with a list of skipped lines or one
 * refusal string. ApplySettings writes the parsed values back into the global instrument.
 * ReadSettingsFile and WriteSettingsFile wrap the same steps for real files, and their errors name
 * the path.
 */
#include "shell/SettingsFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <map>

#include "core/InstrumentState.h"
#include "core/StateFields.h"
#include "support/Instrument.h"
#include "support/TempDir.h"

namespace kelvane {
namespace {

class SettingsFileTest : public test::InstrumentTest {
  protected:
    // Every setting moved off its default to a value its rule takes; texts
    // with quotes, a backslash and a line break. Returns what each now reads.
    std::map<std::string, std::string> MoveEverySetting() {
        // The calibration field only takes a path to a file that exists (the missing path in the
        // refusal cases is refused), so a small two-line file of number pairs is written first.
        std::ofstream(dir.File("mic.txt")) << "20 -1\n20000 0.5\n";
        std::map<std::string, std::string> moved;
        for (const StateField& field : StateFields()) {
            // Only fields flagged as settings are moved; the rest, such as sampleCount, must stay
            // out of the file.
            if (!field.setting) continue;
            const std::string before = ReadStateField(instrument, field);
            std::vector<std::string> candidates;
            if (field.name == "calibrationFile") {
                candidates = {dir.File("mic.txt")};
            } else if (field.kind == FieldKind::Text) {
                candidates = {"USB \"Pro\" \\ card\nline two"};
            } else {
                candidates = {"1", "0", "2", "3", "1024", "7.5", "-12", "45"};
            }
            // Candidates are tried in order, and the loop stops at the first one that differs from
            // the starting value and is accepted. A false result from CheckStateField and then
            // from WriteStateField means accepted, and WriteStateField is only reached once the
            // check has passed. A field that needs a power of two from 256 to 65536 refuses "1"
            // through "3", so "1024" is the first it can take, unless it already holds 1024.
            for (const std::string& value : candidates) {
                if (value != before && !CheckStateField(field, value) &&
                    !WriteStateField(instrument, field, value)) {
                    break;
                }
            }
            // The field is read back whatever happened in the loop, so a field that refused every
            // candidate still lands in the map unchanged and fails the EXPECT_NE below.
            moved[std::string(field.name)] = ReadStateField(instrument, field);
            EXPECT_NE(moved[std::string(field.name)], before)
                << field.name << " could not be moved";
        }
        return moved;
    }
    test::TempDir dir;
};

// Every settable field is written and read back; the signal, the view and
// the run-time fields are not in the file.
TEST_F(SettingsFileTest, EverySettingRoundTripsAndNothingElseIsWritten) {
    const auto moved = MoveEverySetting();
    // A floor on the number of settings catches a field table that has lost its setting flags.
    EXPECT_GE(moved.size(), 50u);
    // 777 is set only to show it is never written: after the reset and apply below, the value is
    // back at 4096.
    instrument.sampleCount = 777;
    const std::string text = SettingsText();
    EXPECT_EQ(text.find("sampleCount"), std::string::npos);
    EXPECT_EQ(text.find("displayMode"), std::string::npos);
    EXPECT_EQ(text.find("recordingActive"), std::string::npos);
    // Text is written in quotes, with a backslash before a quote or a backslash and a line break
    // turned into \n, so each key stays on one line.
    EXPECT_NE(text.find("recordDevice=\"USB \\\"Pro\\\" \\\\ card\\nline two\"\n"),
              std::string::npos);

    // The reset comes before the parse so that any value read after ApplySettings can only have
    // come from the text.
    test::ResetInstrument();
    const auto parsed = ParseSettings(text);
    ASSERT_TRUE(std::holds_alternative<ParsedSettings>(parsed)) << std::get<std::string>(parsed);
    // An empty skipped list means every key the writer produced is one the reader knows.
    EXPECT_TRUE(std::get<ParsedSettings>(parsed).skipped.empty());
    ApplySettings(std::get<ParsedSettings>(parsed));
    for (const auto& [name, value] : moved)
        EXPECT_EQ(ReadStateField(instrument, *FindStateField(name)), value) << name;
    EXPECT_EQ(instrument.sampleCount, 4096);
}

// A newer version's keys, fields that are not settings, comments and
// sections are passed over and said; the rest loads.
TEST_F(SettingsFileTest, UnknownKeysArePassedOverAndTheRestLoads) {
    const auto parsed = ParseSettings(
        "; from a newer Kelvane\n[Kelvane]\nfilterOrder = 4\nvolumeKnob=11\n\n# note\n"
        "sampleCount=5\n[Other]\nrecordDevice=  plain text  \r\n");
    ASSERT_TRUE(std::holds_alternative<ParsedSettings>(parsed)) << std::get<std::string>(parsed);
    const ParsedSettings& settings = std::get<ParsedSettings>(parsed);
    EXPECT_EQ(settings.skipped, (std::vector<std::string>{"line 4: volumeKnob is not a setting",
                                                          "line 7: sampleCount is not a setting"}));
    ApplySettings(settings);
    EXPECT_EQ(instrument.filterOrder, 4);
    // An unquoted text loses its surrounding spaces and the carriage return.
    EXPECT_STREQ(instrument.recordDevice, "plain text");
    // The skipped sampleCount line leaves the value at 4096.
    EXPECT_EQ(instrument.sampleCount, 4096);
}

// A value a field refuses, a line that is not NAME=VALUE or a broken quote
// refuses the whole file, naming the line and the key.
TEST_F(SettingsFileTest, ARefusedValueRefusesTheWholeFile) {
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"filterOrder=4\nanalyserFftSize=1000\n",
         "line 2: analyserFftSize needs a power of two from 256 to 65536, not 1000"},
        {"filterOrder=four\n", "line 1: filterOrder needs a whole number, not \"four\""},
        {"filterOrder 4\n", "line 1: not NAME=VALUE"},
        {"recordDevice=\"open\n",
         "line 1: recordDevice has a text whose quotes or escapes are wrong"},
        {"recordDevice=\"bad \\q escape\"\n",
         "line 1: recordDevice has a text whose quotes or escapes are wrong"},
        {"calibrationFile=/no/such/mic.txt\n", "calibrationFile"},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseSettings(c.text);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.text;
        // A case is matched as a part of the message, so the missing calibration file only needs
        // its key in the refusal.
        EXPECT_NE(std::get<std::string>(parsed).find(c.says), std::string::npos)
            << std::get<std::string>(parsed);
    }
}

// octaveWeighting is changed between the write and the read, so the 2 seen after ApplySettings
// must come from the file.
TEST_F(SettingsFileTest, FilesAreWrittenWholeAndReadBackOrRefusedWithTheirName) {
    instrument.octaveWeighting = 2;
    ASSERT_EQ(WriteSettingsFile(dir.File("set.ini")), std::nullopt);
    instrument.octaveWeighting = 0;
    auto read = ReadSettingsFile(dir.File("set.ini"));
    ASSERT_TRUE(std::holds_alternative<ParsedSettings>(read));
    ApplySettings(std::get<ParsedSettings>(read));
    EXPECT_EQ(instrument.octaveWeighting, 2);

    read = ReadSettingsFile(dir.File("none.ini"));
    EXPECT_EQ(std::get<std::string>(read),
              "cannot open \"" + dir.File("none.ini") + "\": No such file or directory");
    // mkfifo makes a named pipe that no writer ever opens; an open that waited for a writer would
    // hang the test.
    ASSERT_EQ(::mkfifo(dir.File("pipe.ini").c_str(), 0600), 0);
    read = ReadSettingsFile(dir.File("pipe.ini"));  // refused at once, never waited on
    EXPECT_EQ(std::get<std::string>(read), "cannot open \"" + dir.File("pipe.ini") +
                                               "\": it is a named pipe (FIFO), not a file");
    // The file is 1 << 20 plus 1 bytes, one byte over 1048576, made of ';' so its content is all
    // comment. Only its size can make it refused.
    std::ofstream(dir.File("huge.ini")) << std::string((1 << 20) + 1, ';');
    read = ReadSettingsFile(dir.File("huge.ini"));
    EXPECT_NE(std::get<std::string>(read).find("larger than a settings file can be"),
              std::string::npos);
    std::ofstream(dir.File("bad.ini")) << "filterOrder=x\n";
    read = ReadSettingsFile(dir.File("bad.ini"));
    // A parse refusal from a file is the quoted path, a comma and then the same line-numbered text
    // ParseSettings gives.
    EXPECT_EQ(
        std::get<std::string>(read),
        "\"" + dir.File("bad.ini") + "\", line 1: filterOrder needs a whole number, not \"x\"");
}

}  // namespace
}  // namespace kelvane
