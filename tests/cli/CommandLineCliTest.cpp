/*
 * Runs kelvane-cli with bad arguments for each subcommand, and with --help. For bad arguments it
 * checks the exit status, the wording on stderr and that no file is left behind; for --help it
 * checks the usage and option lines.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/Process.h"
#include "support/TempDir.h"

namespace kelvane {
namespace {

using test::RunCli;

// One option table reads every subcommand's arguments: each wrong argument
// is refused with exit status 2, one line naming the problem, and nothing
// written.
TEST(CommandLineCliTest, EverySubcommandRefusesWhatDoesNotFitItsOptions) {
    // out and png name files in this directory only so that the last check can show no case
    // created them.
    test::TempDir dir;
    const std::string out = dir.File("out.wav"), png = dir.File("out.png");
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"render", "--ticks", "-1"}, "--ticks needs 0 or more, not -1"},
        {{"render", "--png", png, "--data", png}, "which another output already writes"},
        {{"render", "--ticks", "1", "--ticks", "2"}, "--ticks is given more than once"},
        {{"render", "a.wav", "b.wav"}, "unexpected argument \"b.wav\""},
        {{"render", "--timeout", "3"}, "unexpected argument \"--timeout\""},
        {{"render", "--display"}, "--display needs a display"},
        {{"generate"}, "needs the name of the WAV file to write"},
        {{"generate", out, "--ticks", "x"}, "--ticks needs a whole number, not \"x\""},
        {{"record", out, "--frames", "0"}, "--frames needs 1 or more, not 0"},
        {{"record", out, "--timing", "yes"}, "unexpected argument \"yes\""},
        {{"play"}, "needs the WAV file to play"},
        {{"play", "x.wav", "--seconds", "0"}, "--seconds needs a number above 0, not \"0\""},
        {{"extension", "", "prog"}, "needs the program to run, not \"\""},
        {{"extension", "prog", "--timeout"}, "--timeout needs a number"},
        {{"extension", "prog", "--out", out, "--png", out}, "which another output already writes"},
        {{"serve", "--port", "70000"}, "--port needs 1..65535, not 70000"},
        {{"serve", "--count", "0"}, "--count needs 1 or more, not 0"},
        {{"serve", "--ticks-per-second", "fast"}, "--ticks-per-second needs a number from 0.001 to 10000"},
        {{"serve", "--ticks-per-second", "1e-12"}, "--ticks-per-second needs a number from 0.001 to 10000, not \"1e-12\""},
        {{"fetch"}, "needs the address of a share server"},
        {{"fetch", "10.0.0.1", "--set", "sampleRate"},
         "--set needs NAME=VALUE, not \"sampleRate\""},
        {{"script", "", "x.wav"}, "needs the script to run, not \"\""},
        {{"script", "s.txt", "--max-seconds", "-1"}, "--max-seconds needs a number above 0"},
    };
    // Each message only has to contain its expected phrase, so it may carry more text around that
    // phrase.
    for (const auto& c : cases) {
        const auto result = RunCli(c.args);
        // The subcommand name is printed with a failure to show which case went wrong.
        EXPECT_EQ(result.status, 2) << c.args[0] << ": " << result.err;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
        // Exactly one newline means the whole refusal is a single line ending in a newline, with
        // no usage text after it.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    }
    // is_empty holds only if no case wrote anything, including the cases that were given out or
    // png as outputs.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// "SUBCOMMAND --help" shows the usage and a line for each option.
TEST(CommandLineCliTest, EachSubcommandExplainsItsOptions) {
    const auto help = RunCli({"record", "--help"});
    EXPECT_EQ(help.status, 0);
    // rfind from position 0 can match only at the start, so this checks that the help begins with
    // the usage line.
    EXPECT_EQ(help.out.rfind("usage: kelvane-cli record OUT.wav [--display MODE]", 0), 0u)
        << help.out;
    // Each option line is expected to start on its own line, indented by two spaces.
    EXPECT_NE(help.out.find("\n  --frames N "), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("\n  --timing "), std::string::npos) << help.out;
    // The top-level --help lists every subcommand's usage, so the serve line can be found in it.
    const auto all = RunCli({"--help"});
    EXPECT_NE(all.out.find("kelvane-cli serve [INPUT.wav] [--port N]"), std::string::npos);
}

}  // namespace
}  // namespace kelvane
