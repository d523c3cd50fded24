/*
 * Tests for the script host, which runs VBScript text against an instrument through a host object
 * named Document. Each test sets the fixture's instrument and FakeHost, runs script text or a
 * script file, and checks three things: the messages the host recorded, the returned
 * ScriptOutcome, and what changed in the instrument. The data file opened by a script stays open
 * between runs. TearDown therefore closes it and shuts the engine, so no test inherits an open
 * file or a running engine. The last tests cover the menu commands, saving scripts, host-requested
 * stops and refusing a second script while one runs.
 */
#include "extensions/ScriptHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "core/CommandIds.h"
#include "core/InstrumentState.h"
#include "extensions/ScriptDataFile.h"
#include "extensions/ScriptEditor.h"
#include "shell/CommandSet.h"
#include "support/FakeHost.h"
#include "support/Instrument.h"
#include "support/TempDir.h"

namespace kelvane {
namespace {

// Reads the whole file as bytes, so the comparisons also see binary values, line ends and any
// trailing newline.
std::string ReadBytes(const std::filesystem::path& path) {
    return test::ReadFileBytes(path.string());
}

class ScriptHostTest : public test::InstrumentTest {
  protected:
    // The data file is closed before the engine shuts down. A file left open by one test would
    // otherwise still answer readdata in the next, as
    // TheDataFileStaysOpenAtItsPlaceForTheNextScript shows it does within a test.
    void TearDown() override {
        scriptDataFile().Close();
        ShutdownScriptEngine();
        InstrumentTest::TearDown();
    }

    // Runs `text` and gives what it showed, one message per line.
    std::string Shown(const std::string& text) {
        // The messages are cleared first, so the result only holds what this run showed, even when
        // a test calls Shown several times.
        fake.messages.clear();
        outcome = RunScriptText(text);
        std::string shown;
        // Joins with "\n" between messages and not before the first, so two messages give "a\nb"
        // and none gives "".
        for (const std::string& message : fake.messages)
            shown.append(shown.empty() ? "" : "\n").append(message);
        return shown;
    }

    // Receives the host calls. The SlowUser and ReenteringHost tests show that a FakeHost built
    // later in a test takes them over without being passed anywhere.
    test::FakeHost fake;
    // Holds the files that tests write, such as data files and script files.
    test::TempDir dir;
    // Set by each Shown call, so checks of outcome.error or outcome.ran refer to the most recent
    // run.
    ScriptOutcome outcome;
};

TEST_F(ScriptHostTest, DocumentIsFoundInAnyLetterCase) {
    // The Document name and its members match in any letter case, and MessageBox shows the number
    // 3 as "3".
    EXPECT_EQ(Shown("Document.MessageBox \"hi\"\ndocument.messagebox \"low\"\nDOCUMENT.MESSAGEBOX 3"), "hi\nlow\n3");
    EXPECT_TRUE(outcome.ran);
    EXPECT_FALSE(outcome.error.has_value());
}

TEST_F(ScriptHostTest, LengthRateAndRedrawRequest) {
    // ReadLen gives the fixture's default count of 4096. WriteLen and WriteFs each give 1, which
    // MsgBox joins to "11". DataChanged posts exactly one CmdRefresh.
    instrument.sampleRate = 22050;
    EXPECT_EQ(Shown("MsgBox Document.ReadLen & \" \" & Document.ReadFs\n"
                    "MsgBox Document.WriteLen(1024) & Document.WriteFs(8000)\nDocument.DataChanged"),
              "4096 22050\n11");
    EXPECT_EQ(instrument.sampleCount, 1024);
    EXPECT_EQ(instrument.sampleRate, 8000);
    EXPECT_EQ(fake.posted, std::vector<int>{CmdRefresh});
}

TEST_F(ScriptHostTest, ChannelTransfersCopyElementBySample) {
    // A ramp from -2048 to 2047 makes the first and last elements differ, so a shifted or reversed
    // copy would show.
    for (int i = 0; i < 4096; ++i)
        instrument.ch1Samples[i] = static_cast<std::int16_t>(i - 2048);
    EXPECT_EQ(Shown("Dim a(4095)\nDocument.ReadCH1 4096, a\nDocument.WriteCH2 4096, a\n"
                    "MsgBox TypeName(a(0)) & a(0) & \" \" & a(4095)"),
              "Double-2048 2047");
    EXPECT_TRUE(std::equal(instrument.ch1Samples, instrument.ch1Samples + 4096, instrument.ch2Samples));
}

TEST_F(ScriptHostTest, WrittenSamplesAreTruncatedAndKeepTheirLow16Bits) {
    // Each element is truncated toward zero and keeps its low 16 bits. For example, 40000 becomes
    // 40000 − 65536 = −25536. 1E10 leaves a remainder of 58368 after dividing by 65536, which
    // gives 58368 − 65536 = −7168. "12" converts to 12, and Empty converts to 0.
    Shown("Dim a : a = Array(40000, -1.7, 1E10, 2.9, \"12\", Empty)\nDocument.WriteCH1 6, a");
    ASSERT_FALSE(outcome.error.has_value());
    const std::int16_t expected[] = {-25536, -1, -7168, 2, 12, 0};
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), instrument.ch1Samples));
}

// Measure gives a measurement of the signal by its JSON name, Null where it
// cannot be had (no distortion of a silent channel).
TEST_F(ScriptHostTest, MeasureGivesTheMeasurementsByName) {
    // A sine of amplitude 16384 is half of full scale, so its level is 20·log10(0.5) ≈ −6.02 dBFS.
    // Its frequency of 1000.5 Hz lies between bins, so Round(..., 2) checks the estimate closely.
    // Channel 2 is left at zero, so "silent" gives 1 and thd_db gives Null.
    instrument.sampleRate = 8000;
    for (int i = 0; i < instrument.sampleCount; ++i)
        instrument.ch1Samples[i] =
            static_cast<std::int16_t>(std::lround(16384 * std::sin(2 * M_PI * 1000.5 * i / 8000)));
    EXPECT_EQ(
        Shown("MsgBox Round(Document.Measure(1, \"frequency_hz\"), 2)\n"
              "MsgBox FormatNumber(Document.measure(1, \"RMS_DBFS\" ), 2)\n"
              "MsgBox Document.Measure(2, \"silent\") & IsNull(Document.Measure(2, \"thd_db\"))\n"
              "MsgBox IsNull(Document.Measure(1, \"h5\"))"),
        "1000.5\n-6.02\n1True\nTrue");  // h5 at 5002.5 Hz is beyond Nyquist
}

// One refused call: the script text and the error number it must end with.
struct Refusal {
    const char* script;
    int number;
};

class DocumentRefusals : public ScriptHostTest, public ::testing::WithParamInterface<Refusal> {};

// Counts beyond the array or the channels, lengths beyond the buffers and
// unknown data types stop the script before anything is touched.
TEST_P(DocumentRefusals, StopTheScriptWithAnError) {
    // The value 77 marks ch2; the checks below show that neither WriteCH2 nor WriteLen changed
    // anything before the refusal.
    instrument.ch2Samples[10] = 77;
    Shown(GetParam().script);
    ASSERT_TRUE(outcome.error.has_value()) << GetParam().script;
    EXPECT_EQ(outcome.error->number, GetParam().number) << GetParam().script;
    EXPECT_EQ(instrument.sampleCount, 4096);
    EXPECT_EQ(instrument.ch2Samples[10], 77);
}

// A 10-element array with a count of 11 gives 9. The array of 300001 elements lets 204801 fail on
// the buffer length alone. A plain number where an array belongs gives 13. A negative or oversized
// length, a write to a file opened with mode 1 using type 5, readdata(-1), channel 3 and an
// unknown measurement name give 5. A missing argument or an argument added to a member without one
// gives 450, and an unknown member gives 438.
INSTANTIATE_TEST_SUITE_P(
    Members, DocumentRefusals,
    ::testing::Values(Refusal{"Dim a(9)\nDocument.ReadCH1 11, a", 9},
                      Refusal{"Dim a(9)\nDocument.WriteCH2 11, a", 9},
                      Refusal{"ReDim a(300000)\nDocument.WriteCH2 204801, a", 9},
                      Refusal{"Dim a : a = 5\nDocument.WriteCH2 1, a", 13},
                      Refusal{"Document.WriteLen -1", 5}, Refusal{"Document.WriteLen 204801", 5},
                      Refusal{"Document.openfile 1, \""
                              "/dev/null"
                              "\"\nDocument.writedata 5, 1",
                              5},
                      Refusal{"Document.openfile 0, \""
                              "/dev/null"
                              "\"\nx = Document.readdata(-1)",
                              5},
                      Refusal{"x = Document.Measure(3, \"rms_dbfs\")", 5},
                      Refusal{"x = Document.Measure(1, \"volume\")", 5},
                      Refusal{"x = Document.Measure(1)", 450}, Refusal{"Document.ReadLen 1", 450},
                      Refusal{"Document.Nothing", 438}));

TEST_F(ScriptHostTest, InputBoxLeavesTheAnswerInBufferAndGivesItsNumber) {
    // Three answers for three questions: a number, a cancel (nullopt) and 100 sevens.
    fake.answers = {std::string("2.5"), std::nullopt, std::string(100, '7')};
    // Cancel gives 0 and empties Buffer. In the third line, Len(Buffer) is read before the call
    // and so is 0. Afterwards Buffer keeps only 79 of the 100 characters, while the returned value
    // is a Double.
    EXPECT_EQ(Shown("MsgBox Document.InputBox(\"Gain\") & \"|\" & Document.Buffer\n"
                    "MsgBox Document.InputBox(\"Again\") & \"|\" & Document.Buffer & \"|\"\n"
                    "MsgBox Len(Document.Buffer) & TypeName(Document.InputBox(\"Long\")) & Len(Document.Buffer)"),
              "2.5|2.5\n0||\n0Double79");
    EXPECT_EQ(fake.askedTitles, (std::vector<std::string>{"Gain", "Again", "Long"}));
}

TEST_F(ScriptHostTest, FileDialogBuildsItsFilterAndLeavesThePathInBuffer) {
    fake.choices = {"/tmp/chosen.dat"};
    // Mode 0 returns 0 and mode 1 returns -1. In both cases the chosen path is left in Buffer.
    EXPECT_EQ(Shown("MsgBox Document.FileDialog(0, \"*.dat\") & Document.Buffer\n"
                    "MsgBox Document.FileDialog(1, \"*.wav\") & Document.Buffer"),
              "0/tmp/chosen.dat\n-1/tmp/chosen.dat");
    // The filter is built as "File(" + pattern + ")|" + pattern + "|". Only the mode 1 call goes
    // through the save dialog, so saveFilters holds just the second filter.
    EXPECT_EQ(fake.filters, (std::vector<std::string>{"File(*.dat)|*.dat|", "File(*.wav)|*.wav|"}));
    EXPECT_EQ(fake.saveFilters, std::vector<std::string>{"File(*.wav)|*.wav|"});
}

// A data file on a full disk: writedata says -1 once a write fails, and
// closefile says what was lost instead of passing it over.
TEST_F(ScriptHostTest, ADataFileThatCannotBeWrittenSaysSo) {
    // Writes to /dev/full fail with "No space left on device". The loop counts the writes that
    // returned -1, and closefile returns -1. The host message about the lost values comes before
    // the MsgBox line, because closefile reports it while the MsgBox expression is still being
    // evaluated.
    EXPECT_EQ(
        Shown(
            "Document.openfile 1, \"/dev/full\"\nfailed = 0\n"
            "For i = 1 To 4000 : If Document.writedata(2, i) = -1 Then failed = failed + 1\nNext\n"
            "MsgBox (failed > 0) & \" \" & Document.closefile"),
        "The data file of scripts: its last values could not be written (No space left on "
        "device)\nTrue -1");
}

TEST_F(ScriptHostTest, DataFileValuesAreLittleEndianAndTruncated) {
    // The file lives in the test's temporary directory, so nothing remains after the test.
    const std::string path = (dir.path() / "values.bin").string();
    // Before any openfile, both readdata and writedata give -1. openfile with mode 1 gives 1, and
    // closefile gives 0 after the writes succeed.
    EXPECT_EQ(Shown("MsgBox Document.readdata(1) & Document.writedata(1, 3)\n"
                    "MsgBox Document.openfile(1, \"" + path + "\")\n"
                    "Document.writedata 1, 40000\nDocument.writedata 0, -1.7\nDocument.writedata 2, -2\n"
                    "Document.writedata 3, 0.1\nDocument.writedata 4, 0.1\nMsgBox Document.closefile"),
              "-1-1\n1\n0");
    // The file is compared whole against the expected bytes, in the order of the writes. The type
    // number of each writedata call decides how many bytes that value takes, so any change in
    // width, byte order or truncation shows here.
    EXPECT_EQ(ReadBytes(path), std::string("\x40\x9c\xff\xfe\xff\xff\xff", 7) + std::string("\xcd\xcc\xcc\x3d", 4) +
                                   std::string("\x9a\x99\x99\x99\x99\x99\xb9\x3f", 8));
    // Reading back with the same type numbers gives the truncated values. Type 3 returns the
    // single-precision value of 0.1, hence the exact comparison. Once the file is used up,
    // readdata returns 0, not -1, which is where the final "00" comes from.
    EXPECT_EQ(Shown("Document.openfile 0, \"" + path + "\"\n"
                    "MsgBox Document.readdata(1) & \" \" & Document.readdata(0) & \" \" & Document.readdata(2)\n"
                    "MsgBox (Document.readdata(3) = 0.10000000149011612) & \" \" & Document.readdata(4)\n"
                    "MsgBox Document.readdata(4) & Document.readdata(0)"),
              "-25536 -1 -2\nTrue 0.1\n00");
}

TEST_F(ScriptHostTest, TheDataFileStaysOpenAtItsPlaceForTheNextScript) {
    const std::string path = (dir.path() / "shared.bin").string();
    // Three known bytes: each readdata(0) returns the next one.
    std::ofstream(path, std::ios::binary) << std::string("\x01\x02\x03", 3);
    // openfile in mode 0 returns 1. The second run reads the second byte because the file and its
    // position survive the end of the first run.
    EXPECT_EQ(Shown("MsgBox Document.openfile(0, \"" + path + "\") & Document.readdata(0)"), "11");
    EXPECT_EQ(Shown("MsgBox Document.readdata(0)"), "2");
    // After closefile, readdata gives -1. An unknown mode such as 7 also makes openfile give -1.
    EXPECT_EQ(Shown("Document.closefile\nMsgBox Document.readdata(0) & Document.openfile(7, \"x\")"), "-1-1");
}

TEST_F(ScriptHostTest, BufferAndGlobalsStartAfreshEveryRun) {
    // Buffer and g are set only after the MsgBox, so a second "[]" shows that neither carried over
    // into the next run.
    const std::string script = "MsgBox \"[\" & Document.Buffer & g & \"]\"\nDocument.Buffer = \"kept?\"\ng = 1";
    EXPECT_EQ(Shown(script), "[]");
    EXPECT_EQ(Shown(script), "[]");
}

TEST_F(ScriptHostTest, ASyntaxErrorIsReportedWithItsPlaceAndLine) {
    // The marker line has column − 1 dashes before "v", so Char:5 gives "----v", followed by the
    // offending line's text. MsgBox 1 does not run, because compilation fails first.
    EXPECT_EQ(Shown("MsgBox 1\nx = )"),
              "Source:'VBScript compilation error'\nFile:'File'  Line:2  Char:5\n"
              "Error:1023  'Expected expression'\n----v\nx = )");
    ASSERT_TRUE(outcome.error.has_value());
    // ran is true even for a script that failed to compile; it reports that running was attempted.
    EXPECT_TRUE(outcome.ran);
}

TEST_F(ScriptHostTest, ARuntimeErrorIsReportedAndEndsTheScript) {
    // Char:3 points past the two leading spaces, so the marker is "--v". The script ends at the
    // error, and MsgBox 2 never shows.
    EXPECT_EQ(Shown("MsgBox 1\n  y = 1 / 0\nMsgBox 2"),
              "1\nSource:'VBScript runtime error'\nFile:'File'  Line:2  Char:3\n"
              "Error:11  'Division by zero'\n--v\n  y = 1 / 0");
}

TEST_F(ScriptHostTest, TheMarkerLineNeedsAPositionFrom1To254) {
    // The error number vbObjectError + 1 is shown as Error:1, so the message subtracts the
    // vbObjectError offset from own errors.
    vbs::ScriptError error{-2147221504 + 1, "Own", "mine", 3, 5};  // vbObjectError + 1
    EXPECT_EQ(ScriptErrorMessage(error, "text"), "Source:'mine'\nFile:'File'  Line:3  Char:5\nError:1  'Own'\n----v\ntext");
    // With a column of 0, or of 255 and above, no marker line is built: the description is
    // followed by an empty line and then the text.
    for (int position : {0, 255, 300}) {
        error.column = position;
        EXPECT_NE(ScriptErrorMessage(error, "text").find("'Own'\n\ntext"), std::string::npos) << position;
    }
    error.column = 254;
    // Column 254 is the largest that gets a marker: 253 dashes and "v".
    EXPECT_NE(ScriptErrorMessage(error, "").find(std::string(253, '-') + "v\n"), std::string::npos);
}

// Lines are read whole, however long: a long literal is no error, a line of
// exactly 255 characters gains no empty line, and an error names the line
// and column as the file has them.
TEST_F(ScriptHostTest, ScriptFilesAreReadInWholeLines) {
    const auto path = dir.path() / "long.txt";
    // Each line has its "\n" or "\r\n" ending removed and "\r\n" added after it. The empty text
    // after the final newline counts as a line too, which explains the trailing "\r\n\r\n".
    std::ofstream(path) << std::string(300, 'a') << "\nMsgBox 1\r\n";
    EXPECT_EQ(LoadScriptText(path.string()), std::string(300, 'a') + "\r\nMsgBox 1\r\n\r\n");
    const std::string exactly = "x = \"" + std::string(249, 'b') + "\"";  // 255 characters
    ASSERT_EQ(exactly.size(), 255u);
    std::ofstream(path) << "MsgBox \"" << std::string(300, 'b') << "\"\n"
                        << exactly << "\nMsgBox 1 +\n";
    RunScriptFile(path.string());
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(
        fake.messages[0].rfind("Source:'VBScript compilation error'\nFile:'File'  Line:3  Char:11\n"
                               "Error:1023  'Expected expression'",
                               0),
        0u)
        << fake.messages[0];
    fake.messages.clear();
    // A 300-character literal survives reading intact, so Len gives 300.
    std::ofstream(path) << "MsgBox Len(\"" << std::string(300, 'b') << "\")\n";
    RunScriptFile(path.string());
    EXPECT_EQ(fake.messages, std::vector<std::string>{"300"});
}

// The runaway clock counts the script's own running, not the time it waits
// for the user to answer its questions.
TEST_F(ScriptHostTest, TimeSpentInTheScriptsDialogsIsNotRunningTime) {
    // This host sleeps 400 ms in every button dialog, longer than the 300 ms it allows for
    // running. If dialog time were counted, the script would be stopped.
    class SlowUser : public test::FakeHost {
      public:
        int AskButton(const std::string& text, int buttons, const std::string& title) override {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            return FakeHost::AskButton(text, buttons, title);
        }
        bool KeepScriptRunning(std::chrono::milliseconds running) override {
            // Records the largest running time it was asked about, so the test can show that time
            // never included the 400 ms waits.
            longest = std::max(longest, running);
            return running < std::chrono::milliseconds(300);
        }
        std::chrono::milliseconds longest{0};
    } user;
    const ScriptOutcome run = RunScriptText(
        "MsgBox \"Ready?\"\nDocument.MessageBox \"Sure?\"\nFor i = 1 To 20000 : Next\nMsgBox "
        "\"done\"");
    // Both MsgBox and Document.MessageBox go through AskButton, and the 20000-iteration loop gives
    // the clock checks a chance to see any accumulated time.
    EXPECT_FALSE(run.error.has_value()) << run.error->description;
    EXPECT_EQ(user.messages, (std::vector<std::string>{"Ready?", "Sure?", "done"}));
    EXPECT_LT(user.longest, std::chrono::milliseconds(300));
}

TEST_F(ScriptHostTest, AScriptFileThatCannotBeReadIsReportedAndNothingRuns) {
    // A path that does not exist yields ran false and exactly one message beginning "Cannot read
    // the script ".
    const ScriptOutcome missing = RunScriptFile((dir.path() / "missing.txt").string());
    EXPECT_FALSE(missing.ran);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].rfind("Cannot read the script ", 0), 0u);
}

TEST_F(ScriptHostTest, ScriptExtensionChoosesAScriptFileAndRunsIt) {
    const auto path = dir.path() / "hi.txt";
    std::ofstream(path) << "Document.MessageBox \"hi\"\n";
    fake.choices = {path.string()};
    EXPECT_EQ(instrument.oleInitialised, 0);
    // The command asks for a script file through a dialog, starts the script runtime (its counter
    // goes from 0 to 1), and runs the chosen file.
    EXPECT_TRUE(RunCommand(CmdScriptExtension));
    EXPECT_EQ(instrument.oleInitialised, 1);  // the script runtime has started
    EXPECT_EQ(fake.filters, std::vector<std::string>{"Script Files (*.txt)|*.txt|"});
    EXPECT_EQ(fake.messages, std::vector<std::string>{"hi"});
    // After the run, a host object still exists for the next script.
    EXPECT_NE(currentScriptHost(), nullptr);  // a fresh host waits for the next run
}

TEST_F(ScriptHostTest, OpeningTheEditorStartsTheScriptRuntime) {
    // Opening the editor shows its dialog and starts the runtime, even though no script has run.
    EXPECT_TRUE(RunCommand(CmdScriptEditor));
    EXPECT_EQ(fake.dialogs, std::vector<DialogId>{DialogId::ScriptEditor});
    EXPECT_EQ(instrument.oleInitialised, 1);
    EXPECT_NE(currentScriptHost(), nullptr);
}

TEST_F(ScriptHostTest, SaveAddsTxtUnlessThePathHasAThreeLetterExtension) {
    // ".txt" is added unless the path already ends in a dot and three characters. So "run.vbs" is
    // kept, while "a.b" and "x" gain ".txt".
    EXPECT_EQ(ScriptSavePath("myscript"), "myscript.txt");
    EXPECT_EQ(ScriptSavePath("run.vbs"), "run.vbs");
    EXPECT_EQ(ScriptSavePath("a.b"), "a.b.txt");
    EXPECT_EQ(ScriptSavePath("x"), "x.txt");
    const auto path = dir.path() / "saved.txt";
    EXPECT_TRUE(SaveScriptText(path.string(), "MsgBox 1\nMsgBox 2"));
    // Saving ends the text with a newline, even if the text did not have one.
    EXPECT_EQ(ReadBytes(path), "MsgBox 1\nMsgBox 2\n");
    // A directory that does not exist makes the save return false and show one message beginning
    // "Cannot save the script ".
    EXPECT_FALSE(SaveScriptText((dir.path() / "no" / "such.txt").string(), "x"));
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].rfind("Cannot save the script ", 0), 0u);
}

TEST_F(ScriptHostTest, AStopFromTheHostEndsARunawayScript) {
    // The host allows two running checks and then asks to stop, so the endless Do Loop ends.
    fake.scriptChecksAllowed = 2;
    const std::string shown = Shown("Do\nLoop");
    ASSERT_TRUE(outcome.error.has_value());
    // The stop arrives as the kScriptStopped error, its message includes 'Script stopped', and the
    // host is told once that the script ended.
    EXPECT_EQ(outcome.error->number, vbs::kScriptStopped);
    EXPECT_NE(shown.find("'Script stopped'"), std::string::npos);
    EXPECT_EQ(fake.scriptsEnded, 1);
}

// A host whose message box tries to start another script, as a posted
// Script Extension could while a script waits in a dialog.
class ReenteringHost : public test::FakeHost {
  public:
    // The nested run is tried before the message is recorded, so each refusal appears in messages
    // ahead of the outer message that caused it.
    int AskButton(const std::string& text, int buttons, const std::string& title) override {
        nested = RunScriptText("MsgBox \"nested\"");
        return FakeHost::AskButton(text, buttons, title);
    }
    ScriptOutcome nested;
};

TEST(ScriptHostReentry, AScriptCannotStartWhileAnotherRuns) {
    ReenteringHost reentering;
    // Both outer messages cause a nested attempt. Each attempt shows kCannotRunScript and returns
    // with ran false, while the outer script finishes normally.
    const ScriptOutcome outer = RunScriptText("MsgBox \"outer\"\nMsgBox \"still\"");
    EXPECT_TRUE(outer.ran);
    EXPECT_FALSE(reentering.nested.ran);
    EXPECT_EQ(reentering.messages, (std::vector<std::string>{kCannotRunScript, "outer", kCannotRunScript, "still"}));
    // This plain TEST has no fixture TearDown, so it shuts the engine down itself.
    ShutdownScriptEngine();
}

}  // namespace
}  // namespace kelvane
