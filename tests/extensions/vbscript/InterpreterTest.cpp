/*
 * Tests for the VBScript interpreter, run directly through RunScript with a ScriptServices
 * implementation that records what scripts show and answers their input prompts from a queue.
 * Outcome turns a run into one string: the shown messages followed by an "error N at line:column
 * description" line if an error ended it. Most checks are parameterised Case pairs of source and
 * expected output, grouped by language area: numbers, comparisons, statements, built-ins, error
 * handling, compile errors and conversions. The remaining tests cover name length, input prompts,
 * stopping by the host, the Limits on strings, arrays and total memory, and the fact that each run
 * starts with no globals from the previous one.
 */
#include "extensions/vbscript/Interpreter.h"

#include <gtest/gtest.h>

#include <deque>

namespace kelvane::vbs {
namespace {

// Services that record what a script shows and answer its prompts from a
// list; after `stepsLeft` questions they stop the script.
class ScriptedServices : public ScriptServices {
  public:
    // No named objects are offered, so a script sees only the language itself and its built-ins.
    std::shared_ptr<ScriptObject> NamedItem(std::string_view) override { return nullptr; }
    // Records the prompt and always answers 1, without blocking.
    int MessageBox(const std::string& prompt, int, const std::string&) override {
        shown.push_back(prompt);
        return 1;
    }
    std::optional<std::string> InputBox(const std::string& prompt, const std::string&,
                                        const std::string&) override {
        // The prompt is recorded with a "? " prefix, so prompts and message boxes can be told
        // apart in the output.
        shown.push_back("? " + prompt);
        // An empty queue answers as if the user cancelled, just like an explicit nullopt in the
        // queue.
        if (answers.empty()) return std::nullopt;
        std::optional<std::string> answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // The counter is decremented before the test. With stepsLeft at 3, the first two checks return
    // true and the third returns false, which stops the script.
    bool KeepRunning() override { return --stepsLeft > 0; }

    std::vector<std::string> shown;
    std::deque<std::optional<std::string>> answers;
    // Large enough that no ordinary case is ever stopped.
    long stepsLeft = 1'000'000;
};

// What a script shows, one line per message box, and then its error if one
// ended it: "error N at line:column description".
std::string Outcome(std::string_view source, ScriptedServices& services, Limits limits = {}) {
    // RunScript reports an error only through its return value. Anything the script showed before
    // failing is already in services.shown.
    const std::optional<ScriptError> error = RunScript(source, services, limits);
    // This is a copy of the messages, so the error line is not added to the services' record.
    // Because services may be reused, that record also holds earlier runs' messages, as
    // EachRunStartsAfresh relies on.
    std::vector<std::string> lines = services.shown;
    if (error) {
        lines.push_back("error " + std::to_string(error->number) + " at " + std::to_string(error->line) + ":" +
                        std::to_string(error->column) + " " + error->description);
    }
    std::string out;
    for (const std::string& line : lines)
        out.append(out.empty() ? "" : "\n").append(line);
    return out;
}

// Uses fresh services, so the result holds only this run's output.
std::string Outcome(std::string_view source) {
    ScriptedServices services;
    return Outcome(source, services);
}

struct Case {
    const char* source;
    const char* shown;
};

// Lets gtest print a failing case as its script source instead of raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.source;
}

class ScriptOutput : public ::testing::TestWithParam<Case> {};

// Each case runs with fresh services and default Limits. Its full output, including any error
// line, must equal `shown` exactly. In the worked examples, Twice n makes n 10. TwiceVal n passes
// a copy, and so does Twice (n) because of the parentheses, so n stays 10. Call Twice(n) passes n
// itself, giving 20.
TEST_P(ScriptOutput, ShowsWhatTheLanguageSays) {
    EXPECT_EQ(Outcome(GetParam().source), GetParam().shown) << GetParam().source;
}

// The worked examples of the language reference, word for word.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, ScriptOutput, ::testing::Values(
    Case{"Option Explicit\n"
         "Dim a(4), i, s, total\n"
         "For i = 0 To 4 : a(i) = i * i : Next\n"
         "total = 0 : s = \"\"\n"
         "For i = 0 To UBound(a)\n"
         "    total = total + a(i)\n"
         "    s = s & a(i)\n"
         "    If i < UBound(a) Then s = s & \", \"\n"
         "Next\n"
         "MsgBox \"Values: \" & s & \" | Sum = \" & total & \" | Mean = \" & total / (UBound(a) + 1) & \" | i = \" & i\n",
         "Values: 0, 1, 4, 9, 16 | Sum = 30 | Mean = 6 | i = 5"},
    Case{"Sub Twice(v) : v = v * 2 : End Sub\n"
         "Sub TwiceVal(ByVal v) : v = v * 2 : End Sub\n"
         "Dim n : n = 5\n"
         "Twice n : TwiceVal n : Twice (n) : Call Twice(n)\n"
         "MsgBox n\n",
         "20"},
    Case{"Dim t\n"
         "t = CInt(2.5) & \" \" & CInt(3.5) & \" \" & Round(2.5) & \" \" & Round(-2.5) & \" \" & Int(-2.5) & \" \" & Fix(-2.5)\n"
         "t = t & \" \" & (7 \\ 2) & \" \" & (-7 \\ 2) & \" \" & (-7 Mod 3) & \" \" & (5.5 \\ 1) & \" \" & (6.5 Mod 4)\n"
         "MsgBox t\n",
         "2 4 2 -2 -3 -2 3 -3 -1 6 2"}));

// Numbers print with at most 15 significant digits, as in 0.428571428571429 and 919.9999999999999
// shown as 920. -2^2 gives 4 because unary minus binds tighter than ^. &HFFFF is an Integer, so it
// shows -1, while a trailing & makes it a Long. 7 + True is 6 because True is -1. "1" + "2" joins
// the strings into "12". CLng(-2147483648.5) rounds half to even, giving -2147483648.
INSTANTIATE_TEST_SUITE_P(Numbers, ScriptOutput, ::testing::Values(
    Case{"MsgBox 3/7", "0.428571428571429"},
    Case{"MsgBox 3/777777", "3.85714671428957E-06"},
    Case{"MsgBox 0.1 + 0.2", "0.3"},
    Case{"MsgBox 1E20", "1E+20"},
    Case{"MsgBox 919.9999999999999", "920"},
    Case{"MsgBox 1E15 & \" \" & 123456789012345 & \" \" & -0.000001", "1E+15 123456789012345 -0.000001"},
    Case{"MsgBox 1/3*3 & \" \" & 2^0.5 & \" \" & -2^2", "1 1.4142135623731 4"},
    Case{"MsgBox TypeName(32767 + 1) & \" \" & TypeName(2147483647 + 1) & \" \" & (2147483647 + 1)",
         "Long Double 2147483648"},
    Case{"MsgBox TypeName(32767) & TypeName(32768) & TypeName(1.5) & TypeName(\"x\") & TypeName(True)",
         "IntegerLongDoubleStringBoolean"},
    Case{"MsgBox &HFFFF & \" \" & &H10000 & \" \" & &HE18F4994 & \" \" & &HFFFFFFFF & \" \" & &O17 & \" \" & &H7F&",
         "-1 65536 -510703212 -1 15 127"},
    Case{"MsgBox 7 + True & \" \" & 7 + \"7\" & \" \" & \"1\" + \"2\" & \" \" & Empty + 1", "6 14 12 1"},
    Case{"MsgBox CSng(1 / 3) & \" \" & CSng(1) / 3", "0.3333333 0.333333333333333"},
    Case{"MsgBox CLng(-2147483648.5) & \" \" & CInt(-32768.5)", "-2147483648 -32768"},
    Case{"MsgBox (5 And 3) & \" \" & (5 Or 3) & \" \" & (5 Xor 3) & \" \" & (Not 0) & \" \" & (True And False)",
         "1 7 6 -1 False"},
    Case{"MsgBox (1 Eqv 1) & \" \" & (0 Imp 0) & \" \" & (True Imp False)", "-1 -1 False"}));

// A string variable compared with a numeric variable is ordered after the number, so "10" < 9 is
// False. A string literal compared with a number is compared as a number, so 10 > 9 is True. Null
// as an If condition takes the Else branch. Null + 1 is still Null, while "a" & Null is just "a".
INSTANTIATE_TEST_SUITE_P(Comparisons, ScriptOutput, ::testing::Values(
    Case{"Dim s, n : s = \"10\" : n = 9\nMsgBox (s < n) & \" \" & (\"10\" > 9) & \" \" & (s = \"10\")",
         "False True True"},
    Case{"MsgBox (\"a\" < \"b\") & \" \" & (\"B\" < \"a\") & \" \" & (Empty = 0) & \" \" & (Empty = \"\")",
         "True True True True"},
    Case{"If Null Then\n MsgBox 1\nElse\n MsgBox 2\nEnd If\nMsgBox IsNull(Null + 1) & \"a\" & Null",
         "2\nTrue" "a"},
    Case{"Select Case 3\nCase 1, 2\n MsgBox \"low\"\nCase 3, 4\n MsgBox \"mid\"\nCase Else\n MsgBox \"high\"\nEnd Select",
         "mid"},
    Case{"Dim x : x = 7\nSelect Case True\nCase x < 5\n MsgBox \"small\"\nCase x < 10\n MsgBox \"medium\"\nEnd Select",
         "medium"}));

// After a For loop ends, its counter is one step past the limit: 4 after 1 To 3, and -2 after 10
// To 1 Step -3. Assigning an array copies it, so b(0) = 9 leaves a(0) at 1. Of two Subs with the
// same name, the later one is called. ByVal b leaves q Empty while ByRef a sets p to 1.
INSTANTIATE_TEST_SUITE_P(Statements, ScriptOutput, ::testing::Values(
    Case{"Dim i\nFor i = 1 To 3 : Next\nMsgBox i", "4"},
    Case{"Dim i, s\nFor i = 10 To 1 Step -3 : s = s & i & \",\" : Next i\nMsgBox s & i", "10,7,4,1,-2"},
    Case{"Dim i, s\nFor i = 0 To 1 Step 0.25 : s = s & i & \" \" : Next\nMsgBox s", "0 0.25 0.5 0.75 1 "},
    Case{"Dim i\nFor i = 1 To 10\n If i = 4 Then Exit For\nNext\nMsgBox i", "4"},
    Case{"Dim n\nDo While n < 5 : n = n + 2 : Loop\nMsgBox n", "6"},
    Case{"Dim n\nDo : n = n + 1 : Loop Until n >= 3\nMsgBox n", "3"},
    Case{"Dim n\nDo\n n = n + 1\n If n = 7 Then Exit Do\nLoop\nMsgBox n", "7"},
    Case{"Dim n\nWhile n < 4\n n = n + 1\nWend\nMsgBox n", "4"},
    Case{"Dim x, s\nFor Each x In Array(1, \"b\", 2.5) : s = s & x & \";\" : Next\nMsgBox s", "1;b;2.5;"},
    Case{"Dim a()\nReDim a(2) : a(2) = \"k\"\nReDim Preserve a(4)\nMsgBox UBound(a) & a(2) & IsEmpty(a(4))",
         "4kTrue"},
    Case{"Dim m(2, 3)\nm(1, 2) = 5\nMsgBox UBound(m, 1) & UBound(m, 2) & m(1, 2) & LBound(m)", "2350"},
    Case{"Const Size = 4, Name = \"x\", Low = -2\nMsgBox Size & Name & Low", "4x-2"},
    Case{"x = 3 : If x > 2 Then MsgBox \"big\" Else MsgBox \"small\"", "big"},
    Case{"If 1 = 2 Then\n MsgBox 1\nElseIf 2 = 2 Then\n MsgBox 2\nElse\n MsgBox 3\nEnd If", "2"},
    Case{"MsgBox Twice(4)\nFunction Twice(x)\n Twice = x * 2\nEnd Function", "8"},
    Case{"Function F : End Function\nMsgBox IsEmpty(F())", "True"},
    Case{"Sub S(a, ByVal b) : a = 1 : b = 1 : End Sub\nDim p, q : S p, q\nMsgBox p & \"/\" & q & \"/\"", "1//"},
    Case{"Function Fact(n)\n If n <= 1 Then Fact = 1 Else Fact = n * Fact(n - 1)\nEnd Function\nMsgBox Fact(10)",
         "3628800"},
    Case{"Sub A : MsgBox \"first\" : End Sub\nSub A : MsgBox \"second\" : End Sub\nA", "second"},
    Case{"Dim a : a = Array(1, 2)\nDim b : b = a\nb(0) = 9\nMsgBox a(0) & b(0)", "19"},
    Case{"Dim a(2), b\nb = a : ReDim b(5) : b = 1\nMsgBox b & UBound(a)", "12"},
    Case{"Dim d : Set d = Nothing\nMsgBox IsObject(d) & (d Is Nothing)", "TrueTrue"},
    Case{"Rem a comment\nMsgBox \"a\" ' another\nMsgBox \"b\" : Rem last", "a\nb"},
    Case{"MsgBox \"con\" & _\n  \"tinued\"", "continued"},
    Case{"Dim [odd name] : [odd name] = 2 : MsgBox [odd name]", "2"}));

// InStr's fourth argument of 1 compares text without case. Split("") gives an empty array with
// UBound -1. Hex(-1) of an Integer gives four F's. VarType(Array(1)) is 8204, which is 8192 for an
// array plus 12 for Variant elements. Rnd(0) repeats the last number drawn, so it equals r.
INSTANTIATE_TEST_SUITE_P(Builtins, ScriptOutput, ::testing::Values(
    Case{"MsgBox Len(\"abc\") & Left(\"abcdef\", 2) & Right(\"abcdef\", 2) & Mid(\"abcdef\", 2, 3) & Mid(\"abc\", 2)",
         "3abefbcdbc"},
    Case{"MsgBox InStr(\"hello\", \"l\") & InStr(3, \"hello\", \"l\") & InStr(\"Hello\", \"h\") & InStr(1, \"Hello\", \"h\", 1)",
         "3301"},
    Case{"MsgBox InStrRev(\"a,b,c\", \",\") & Replace(\"aXbXc\", \"X\", \"-\") & Replace(\"abcabc\", \"a\", \"\", 3)",
         "4a-b-ccbc"},
    Case{"MsgBox UCase(\"ab\") & LCase(\"CD\") & \"[\" & Trim(\"  x \") & \"][\" & LTrim(\" y\") & RTrim(\"z \") & \"]\"",
         "ABcd[x][yz]"},
    Case{"MsgBox Join(Split(\"a b c\"), \"+\") & UBound(Split(\"\")) & StrReverse(\"abc\") & String(3, \"x\") & Space(2) & \"|\"",
         "a+b+c-1cbaxxx  |"},
    Case{"MsgBox StrComp(\"a\", \"B\") & StrComp(\"a\", \"A\", 1) & Asc(\"A\") & Chr(66) & Hex(255) & Oct(8) & Hex(-1)",
         "1065BFF10FFFF"},
    Case{"MsgBox Abs(-3) & Sgn(-2) & Sqr(16) & Int(2.7) & Fix(-2.7) & Round(2.567, 2) & Exp(0) & Log(1)",
         "3-142-22.5710"},
    Case{"MsgBox IsNumeric(\"1e3\") & IsNumeric(\"x\") & IsNumeric(\" 12 \") & IsArray(Array()) & VarType(Array(1))",
         "TrueFalseTrueTrue8204"},
    Case{"MsgBox TypeName(Array()) & VarType(\"\") & VarType(Empty) & VarType(Null) & TypeName(CByte(7))",
         "Variant()801Byte"},
    Case{"MsgBox CBool(\"true\") & CDbl(\"2.5\") & CStr(1.5) & FormatNumber(1234.567, 2) & FormatNumber(0.5, 0)",
         "True2.51.51,234.570"},
    Case{"MsgBox vbCrLf = Chr(13) & Chr(10) : MsgBox Len(vbTab & vbNullString) & vbObjectError & vbTextCompare",
         "True\n1-21472215041"},
    Case{"Dim r : Randomize 1 : r = Rnd : MsgBox (r >= 0 And r < 1) & (Rnd(0) = r)", "TrueTrue"}));

// An error under On Error Resume Next fills Err and moves on to the next statement. Inside a Sub,
// that means leaving the Sub, so "not shown" never appears. A failing If condition skips the whole
// If block. On Error GoTo 0 clears Err, which then reads 0. In the runtime error cases that
// follow, the column is where the failing statement starts on its line; in "Dim o : o.Go" that is
// 9. Compile errors point at the token found, or one past the line's end when the line ran out.
INSTANTIATE_TEST_SUITE_P(OnError, ScriptOutput, ::testing::Values(
    Case{"On Error Resume Next\nDim x : x = 1 / 0\nMsgBox Err.Number & \" \" & Err.Description & \" \" & Err.Source",
         "11 Division by zero VBScript runtime error"},
    Case{"On Error Resume Next\nx = \"a\" * 2\nMsgBox Err & \" \" & IsEmpty(x)\nErr.Clear\nMsgBox Err.Number", "13 True\n0"},
    Case{"On Error Resume Next\nErr.Raise 1000, \"mine\", \"custom\"\nMsgBox Err.Number & Err.Source & Err.Description",
         "1000minecustom"},
    Case{"On Error Resume Next\nErr.Raise 9\nMsgBox Err.Description", "Subscript out of range"},
    Case{"Sub Bad : MsgBox \"in\" : x = 1 / 0 : MsgBox \"not shown\" : End Sub\n"
         "On Error Resume Next\nBad\nMsgBox \"after \" & Err.Number",
         "in\nafter 11"},
    Case{"On Error Resume Next\nx = 1 / 0\nOn Error GoTo 0\nMsgBox Err.Number\nx = 1 / 0\nMsgBox \"never\"",
         "0\nerror 11 at 5:1 Division by zero"},
    // The condition fails: the statement after the If runs next.
    Case{"On Error Resume Next\nIf 1 / 0 Then\n MsgBox \"inside\"\nEnd If\nMsgBox \"after\"", "after"}));

// Runtime errors: their number, text and where they arose.
INSTANTIATE_TEST_SUITE_P(RuntimeErrors, ScriptOutput, ::testing::Values(
    Case{"Dim x\nx = 1 / 0", "error 11 at 2:1 Division by zero"},
    Case{"MsgBox \"a\" - 1", "error 13 at 1:1 Type mismatch"},
    Case{"  Dim a(2)\n  a(3) = 1", "error 9 at 2:3 Subscript out of range"},
    Case{"Dim a(2)\nReDim a(5)", "error 10 at 2:1 This array is fixed or temporarily locked"},
    Case{"Option Explicit\nDim a\nb = 1", "error 500 at 3:1 Variable is undefined"},
    Case{"Nowhere 1", "error 35 at 1:1 Sub or function not defined"},
    Case{"Sub S(a) : End Sub\nS 1, 2", "error 450 at 2:1 Wrong number of arguments or invalid property assignment"},
    Case{"MsgBox CInt(32767.5)", "error 6 at 1:1 Overflow"},
    Case{"MsgBox 2147483648 \\ 1", "error 6 at 1:1 Overflow"},
    Case{"MsgBox 5 Mod 0", "error 11 at 1:1 Division by zero"},
    Case{"MsgBox Sqr(-1)", "error 5 at 1:1 Invalid procedure call or argument"},
    Case{"MsgBox (-8) ^ 0.5", "error 5 at 1:1 Invalid procedure call or argument"},
    Case{"MsgBox Mid(\"abc\", 0)", "error 5 at 1:1 Invalid procedure call or argument"},
    Case{"MsgBox UBound(Array(1), 2)", "error 9 at 1:1 Subscript out of range"},
    Case{"Dim o : Set o = Nothing\no.Go", "error 91 at 2:1 Object variable not set"},
    Case{"Dim o : o.Go", "error 424 at 1:9 Object required"},
    Case{"Dim x : x = Null : MsgBox CInt(x)", "error 94 at 1:20 Invalid use of Null"},
    Case{"Function R(n) : R = R(n + 1) : End Function\nR 1", "error 28 at 1:17 Out of stack space"},
    Case{"ReDim a(2000000000)", "error 7 at 1:1 Out of memory"},
    Case{"Err.Raise 5", "error 5 at 1:1 Invalid procedure call or argument"}));

// Compile errors: found before anything runs, at the offending token.
INSTANTIATE_TEST_SUITE_P(CompileErrors, ScriptOutput, ::testing::Values(
    Case{"MsgBox \"ran\"\nx = (1 + ", "error 1023 at 2:10 Expected expression"},
    Case{"MsgBox \"ran\"\nIf x Then\nMsgBox 1", "error 1014 at 3:9 Expected 'End'"},
    Case{"x = \"open", "error 1033 at 1:5 Unterminated string constant"},
    Case{"x = 1 $ 2", "error 1032 at 1:7 Invalid character"},
    Case{"Dim n : n = 3\nDim w(n)", "error 1026 at 2:7 Expected integer constant"},
    Case{"Dim a, a", "error 1041 at 1:8 Name redefined"},
    Case{"Const c = 1 + 2", "error 1025 at 1:13 Expected end of statement"},
    Case{"Const c = x", "error 1045 at 1:11 Expected literal constant"},
    Case{"Sub S(a, b) : End Sub\nS(1, 2)", "error 1044 at 2:1 Cannot use parentheses when calling a Sub"},
    Case{"For i = 1 To 2\nMsgBox i", "error 1020 at 2:9 Expected 'Next'"},
    Case{"For i = 1 2", "error 1013 at 1:11 Expected 'To'"},
    Case{"Exit Sub", "error 1039 at 1:6 Invalid 'exit' statement"},
    Case{"Do\nLoop While", "error 1023 at 2:11 Expected expression"},
    Case{"While 1\nMsgBox 1", "error 1018 at 2:9 Expected 'Wend'"},
    Case{"x = 1 y", "error 1025 at 1:7 Expected end of statement"},
    Case{"If x MsgBox 1", "error 1017 at 1:6 Expected 'Then'"}));

// Scripts as people write them: the forms tutorials and real scripts use.
INSTANTIATE_TEST_SUITE_P(
    AsPeopleWriteThem, ScriptOutput,
    ::testing::Values(
        Case{"Option Explicit\n\nDim x : x = 1\nMsgBox x", "1"},
        Case{"Option Explicit\n' what the script does\nRem and how\nMsgBox 2", "2"},
        Case{"Sub Hello\n MsgBox \"hi\"\nEnd Sub\nHello\nCall Hello", "hi\nhi"},
        Case{"Sub F : MsgBox \"one line\" : End Sub\nF", "one line"},
        Case{"Sub F : MsgBox(1)End Sub\nF\nIf 1 = 1 Then MsgBox(2)End If", "1\n2"},
        Case{"Sub H(a) : MsgBox a : End Sub\nCall (((H))) ((3))\nCall H((4))", "3\n4"},
        Case{"x = Array(Array(7, 8), 9)\nMsgBox x(0)(1) & x(1)\nx(0)(1) = 5 : MsgBox x(0)(1)",
             "89\n5"},
        Case{"Dim error : error = 2\nMsgBox error", "2"},
        Case{"Option Explicit\nReDim a(3) : a(1) = 7\nMsgBox UBound(a) & a(1)", "37"},
        Case{"x =_\n1\nMsgBox x &_\n\"!\"", "1!"},
        Case{"MsgBox (2 => 1) & (1 =< 2) & (1 => 2)", "TrueTrueFalse"},
        Case{"Dim hi : hi = \"there\"\nMsgBox \"x\" &hi", "xthere"},
        Case{"MsgBox 1e-94938484 & \" \" & TypeName(1e-94938484)", "0 Double"},
        Case{"MsgBox TypeName(&hffFF&) & \" \" & &hffFF& & \" \" & &HFFFF & \" \" & &HFFFFFFFF&",
             "Long 65535 -1 -1"},
        Case{"MsgBox \"a\", , \"title\"\nMsgBox InStr(1, \"abc\", \"c\", )", "a\n3"},
        Case{"Dim s, x\nFor x = \"1\" To 2 Step \"0.5\" : s = s & x & \" \" : Next\nMsgBox s & "
             "TypeName(x)",
             "1 1.5 2 Double"},
        Case{"Dim s, x\nFor x = 3 To \"1\" Step -1 : s = s & x : Next\nMsgBox s", "321"}));

// CBool accepts "#TRUE#" and "#false#". Case "a" compared with 1 does not match. For Each walks a
// two-dimensional array with the first index changing fastest, so m(0,0), m(1,0), m(0,1)... give
// 123456. Round keeps the Boolean and Byte types of its argument but turns 2.5 into the Double 2.
// Abs(-70000) stays Long. CSng(0.1) shown as a Double exposes its single-precision value.
INSTANTIATE_TEST_SUITE_P(
    ValuesAndConversions, ScriptOutput,
    ::testing::Values(
        Case{"MsgBox CBool(\"#TRUE#\") & CBool(\"#false#\") & CBool(\"True\")", "TrueFalseTrue"},
        Case{"Select Case 1\nCase \"a\" : MsgBox \"a\"\nCase 1 : MsgBox \"one\"\nEnd Select",
             "one"},
        Case{"Dim m(1, 2), v, s\nm(0, 0) = 1 : m(1, 0) = 2 : m(0, 1) = 3 : m(1, 1) = 4 : m(0, 2) = "
             "5 : m(1, 2) = 6\n"
             "For Each v In m : s = s & v : Next\nMsgBox s",
             "123456"},
        Case{"MsgBox vbDecimal & \" \" & vbByte & \" \" & vbArray & \" \" & vbVariant",
             "14 17 8192 12"},
        Case{"MsgBox CByte(True) & \" \" & CByte(False) & \" \" & TypeName(CByte(True))",
             "255 0 Byte"},
        Case{"MsgBox VarType(UBound(Array(1))) & VarType(LBound(Array(1))) & VarType(Len(\"a\")) & "
             "VarType(InStr(\"a\", \"a\")) & VarType(InStrRev(\"a\", \"a\"))",
             "33333"},
        Case{"MsgBox Round(True) & TypeName(Round(True)) & TypeName(Round(CByte(3))) & "
             "TypeName(Round(2.5)) & Round(2.5)",
             "TrueBooleanByteDouble2"},
        Case{"MsgBox TypeName(Abs(CByte(3))) & TypeName(Abs(-3)) & TypeName(Abs(-70000)) & "
             "Abs(True)",
             "ByteIntegerLong1"},
        Case{"MsgBox Hex(-32768) & \" \" & Oct(-32768) & \" \" & Hex(-1) & \" \" & Hex(CLng(-1)) & "
             "\" \" & TypeName(-32768)",
             "FFFF8000 37777700000 FFFF FFFFFFFF Long"},
        Case{"MsgBox CSng(0.1) & \" \" & CDbl(CSng(0.1)) & \" \" & TypeName(CSng(1) + 1)",
             "0.1 0.100000001490116 Single"},
        Case{"MsgBox InStrRev(\"abcabc\", \"b\") & InStrRev(\"abcabc\", \"b\", 4) & "
             "InStrRev(\"abc\", \"c\", 10) & "
             "InStrRev(\"aBc\", \"b\", -1, 1) & InStrRev(\"abc\", \"\") & InStrRev(\"\", \"a\") & "
             "IsNull(InStrRev(Null, \"a\"))",
             "520230True"},
        Case{"MsgBox IsNull(String(Null, \"x\")) & IsNull(String(2, Null)) & IsNull(Mid(Null, 1)) "
             "& IsNull(Left(Null, 1))",
             "TrueTrueTrueTrue"}));

// Join(Null) gives 94 but a Null element gives 13. An omitted argument in the middle gives 449
// where that argument is required, and 450 where it was never a parameter. Results beyond the
// Double range, such as 10 ^ 400 or 1E400, give 6. A Dim bound of 2147483646 gives error 7 at
// compile time, at column 5, while 2147483647 is refused as an integer constant. In the Err object
// cases after this suite, Raise 1234 gives "Unknown runtime error", Raise 0 gives 5, and Raise
// with no arguments gives 449. A second On Error Resume Next clears Err.
INSTANTIATE_TEST_SUITE_P(
    ErrorNumbers, ScriptOutput,
    ::testing::Values(
        Case{"MsgBox Join(Null)", "error 94 at 1:1 Invalid use of Null"},
        Case{"MsgBox Join(Array(1, Null))", "error 13 at 1:1 Type mismatch"},
        Case{"MsgBox Mid(\"abc\", Null)", "error 94 at 1:1 Invalid use of Null"},
        Case{"MsgBox Replace(Null, \"a\", \"b\")", "error 94 at 1:1 Invalid use of Null"},
        Case{"MsgBox Left()", "error 449 at 1:1 Argument not optional"},
        Case{"MsgBox Left(\"a\", , 1)",
             "error 450 at 1:1 Wrong number of arguments or invalid property assignment"},
        Case{"MsgBox Mid(\"abc\", , 1)", "error 449 at 1:1 Argument not optional"},
        Case{"Sub S(a, b) : End Sub\nS 1, ", "error 449 at 2:1 Argument not optional"},
        Case{"Sub S(a, b) : End Sub\nS 1",
             "error 450 at 2:1 Wrong number of arguments or invalid property assignment"},
        Case{"Dim x : x = 5\nx 1",
             "error 438 at 2:1 Object doesn't support this property or method"},
        Case{"MsgBox StrComp(\"a\", \"b\", 2)",
             "error 5 at 1:1 Invalid procedure call or argument"},
        Case{"MsgBox InStr(1, \"a\", \"b\", 7)",
             "error 5 at 1:1 Invalid procedure call or argument"},
        Case{"MsgBox UBound(Split(\"a,b\", \",\", -2))",
             "error 5 at 1:1 Invalid procedure call or argument"},
        Case{"MsgBox -2147483648 \\ -1", "error 6 at 1:1 Overflow"},
        Case{"MsgBox 10 ^ 400", "error 6 at 1:1 Overflow"},
        Case{"MsgBox 1E308 * 10", "error 6 at 1:1 Overflow"},
        Case{"MsgBox 1E400", "error 6 at 1:1 Overflow"},
        Case{"MsgBox CSng(1E300)", "error 6 at 1:1 Overflow"},
        Case{"Const c = Nothing", "error 1045 at 1:11 Expected literal constant"},
        Case{"Dim a(2147483646)", "error 7 at 1:5 Out of memory"},
        Case{"ReDim a(2147483647)", "error 7 at 1:1 Out of memory"},
        Case{"ReDim a(2147483646, 2147483646)", "error 7 at 1:1 Out of memory"},
        Case{"Dim a(2147483647)", "error 1026 at 1:7 Expected integer constant"},
        Case{"ReDim a(2147483648)", "error 6 at 1:1 Overflow"},
        Case{"Const c = -\"a\"", "error 1045 at 1:12 Expected literal constant"}));

// The Err object under On Error Resume Next, with Raise in all its forms.
INSTANTIATE_TEST_SUITE_P(
    ErrObject, ScriptOutput,
    ::testing::Values(
        Case{"On Error Resume Next\nErr.Raise 6\nMsgBox Err.Number & \"|\" & Err.Description & "
             "\"|\" & Err.Source",
             "6|Overflow|VBScript runtime error"},
        Case{"On Error Resume Next\nErr.Raise 1234\nMsgBox Err & \"|\" & Err.Description",
             "1234|Unknown runtime error"},
        Case{"On Error Resume Next\nErr.Raise 5, , \"mine\"\nMsgBox Err.Description & \"|\" & "
             "Err.Source",
             "mine|VBScript runtime error"},
        Case{"On Error Resume Next\nErr.Raise 7, \"src\"\nMsgBox Err.Description & \"|\" & "
             "Err.Source",
             "Out of memory|src"},
        Case{
            "On Error Resume Next\nErr.Raise vbObjectError + 1, \"app\", \"own\", \"help.chm\", 7\n"
            "MsgBox (Err.Number - vbObjectError) & Err.Source & Err.Description & Err.HelpFile & "
            "Err.HelpContext",
            "1appownhelp.chm7"},
        Case{"On Error Resume Next\nErr.Raise 9\nErr.Clear\nMsgBox Err.Number & \"|\" & "
             "Err.Description & \"|\" & Err.Source & \"|\"",
             "0|||"},
        Case{"On Error Resume Next\nErr.Raise 0\nMsgBox Err.Number", "5"},
        Case{"On Error Resume Next\nErr.Raise\nMsgBox Err.Number", "449"},
        Case{"On Error Resume Next\nErr.Number = 11 : Err.Description = \"set\"\nMsgBox Err.Number "
             "& Err.Description",
             "11set"},
        Case{"On Error Resume Next\nx = 1 / 0\nOn Error Resume Next\nMsgBox Err.Number", "0"}));

TEST(Interpreter, ANameOfMoreThan255CharactersIsACompileError) {
    // "x" plus 255 letters is 256 characters, one over the limit. The second check uses 255
    // characters, which compiles and runs.
    const std::string source = "x" + std::string(255, 'a') + " = 1";
    EXPECT_EQ(Outcome(source), "error 1030 at 1:1 Identifier too long");
    EXPECT_EQ(Outcome("x" + std::string(254, 'a') + " = 1\nMsgBox 1"), "1");
}

TEST(Interpreter, NothingRunsWhenTheScriptDoesNotCompile) {
    EXPECT_EQ(Outcome("MsgBox \"before\"\nx = )"), "error 1023 at 2:5 Expected expression");
}

TEST(Interpreter, InputBoxGivesTheTextOrEmptyOnCancel) {
    ScriptedServices services;
    // The first answer arrives as the String "2.5", not a number. The nullopt makes the second
    // InputBox return Empty.
    services.answers = {std::string("2.5"), std::nullopt};
    EXPECT_EQ(Outcome("Dim a, b : a = InputBox(\"Gain\") : b = InputBox(\"Again\")\n"
                  "MsgBox TypeName(a) & a & IsEmpty(b)",
                  services),
              "? Gain\n? Again\nString2.5True");
}

TEST(Interpreter, AHostThatSaysStopEndsAnEndlessLoop) {
    // Each loop form, including one that spends its time in nested Sub calls, reaches the
    // services' running check often enough to be stopped on the third check.
    for (const char* loop : {"Do : Loop", "Do\nx = x + 1\nLoop", "For i = 1 To 2E9 : Next", "While True : Wend",
                             "Sub S : S2 : End Sub\nSub S2 : End Sub\nDo : S : Loop"}) {
        ScriptedServices services;
        services.stepsLeft = 3;
        const std::optional<ScriptError> error = RunScript(loop, services);
        ASSERT_TRUE(error.has_value()) << loop;
        EXPECT_EQ(error->number, kScriptStopped) << loop;
        EXPECT_EQ(error->description, "Script stopped");
    }
}

TEST(Interpreter, OnErrorResumeNextDoesNotSwallowAStop) {
    ScriptedServices services;
    services.stepsLeft = 2;
    // The stop passes through On Error Resume Next and still ends the run, showing as error 10001.
    EXPECT_EQ(Outcome("On Error Resume Next\nDo : Loop", services).substr(0, 11), "error 10001");
}

TEST(Interpreter, LimitsBoundStringsAndArrays) {
    Limits limits;
    // Limits apply separately to each string and each array. With these values, 1200 characters
    // built from two Space(600) calls fail, while a 10 by 10 array of exactly 100 elements fits.
    limits.stringBytes = 1000;
    limits.arrayElements = 100;
    const auto run = [&](const char* source) {
        ScriptedServices services;
        return Outcome(source, services, limits);
    };
    EXPECT_EQ(run("Dim s : s = Space(600) & Space(600)"), "error 7 at 1:9 Out of memory");
    EXPECT_EQ(run("Dim s : s = String(2000, \"x\")"), "error 7 at 1:9 Out of memory");
    // ReDim a(10, 10) has 11 × 11 = 121 elements, more than the 100 allowed.
    EXPECT_EQ(run("ReDim a(10, 10)"), "error 7 at 1:1 Out of memory");
    EXPECT_EQ(run("ReDim a(9, 9) : MsgBox UBound(a, 2)"), "9");
}

// Many strings and arrays, each within its own limit, may not together
// hold more than the run's budget; what the run freed can be used again.
TEST(Interpreter, AllStringsAndArraysTogetherStayWithinTheBudget) {
    Limits limits;
    // A budget of 1 MiB for all strings and arrays together. Memory that is freed, such as the s
    // replaced on each loop pass, is returned to the budget.
    limits.memoryBytes = 1 << 20;
    const auto run = [&](const char* source) {
        ScriptedServices services;
        return Outcome(source, services, limits);
    };
    // A hundred strings of 20000 characters exceed the budget, even though each is far below any
    // per-string limit. The error is at column 19, where the a(i) assignment starts.
    EXPECT_EQ(run("ReDim a(99)\nFor i = 0 To 99 : a(i) = Space(20000) & i : Next"),
              "error 7 at 2:19 Out of memory");
    // Each pass replaces b with a new copy of a, so the old copies are released and the loop
    // finishes, showing 99.
    EXPECT_EQ(run("Dim a(9)\nFor i = 0 To 99 : b = a : b(0) = i : c = c & \"\" : Next : MsgBox b(0)"), "99");
    EXPECT_EQ(run("For i = 1 To 1000 : s = Space(500000) : Next : MsgBox Len(s)"), "500000");
    EXPECT_EQ(run("ReDim a(100000)"), "error 7 at 1:1 Out of memory");
    // Split's fields and their array are charged at what they take: the
    // split stops before it has grown past the budget.
    EXPECT_EQ(run("s = Space(60000)\na = Split(s, \" \")"), "error 7 at 2:1 Out of memory");
    // The string splits into two fields: 3000 x's and "y". UBound 1 and Len 3000 join to "13000".
    EXPECT_EQ(
        run("s = String(3000, \"x\") & \" \" & \"y\"\na = Split(s)\nMsgBox UBound(a) & Len(a(0))"),
        "13000");
}

TEST(Interpreter, EachRunStartsAfresh) {
    ScriptedServices services;
    const char* script = "If IsEmpty(g) Then g = 0\ng = g + 1\nMsgBox g";
    // g is Empty at the start of each run, so both runs show 1. The second result holds two lines
    // because the same services kept the first run's message.
    EXPECT_EQ(Outcome(script, services), "1");
    EXPECT_EQ(Outcome(script, services), "1\n1");
}

}  // namespace
}  // namespace kelvane::vbs
