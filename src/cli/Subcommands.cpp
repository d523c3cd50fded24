/*
 * Declares the table of every kelvane-cli subcommand. Each entry pairs a name and a one-line
 * description with its operands, its options and the function that runs it. Option lists are built
 * from shared groups with Join, so the state steps, view outputs, --out and --port are declared
 * once for every subcommand that takes them. main walks this table both to find the subcommand
 * named on the command line and to print the usage lines and help.
 */
#include "cli/Subcommands.h"

#include <initializer_list>
#include <vector>

namespace kelvane::cli {

namespace {

using enum Value;

// Concatenates the groups in the order given and keeps any duplicates; an empty list yields an
// empty vector.
std::vector<Option> Join(std::initializer_list<std::vector<Option>> groups) {
    std::vector<Option> options;
    for (const std::vector<Option>& group : groups)
        options.insert(options.end(), group.begin(), group.end());
    return options;
}

// Steps on the instrument state, applied in the order given after the input
// is loaded.
const Option kSet = {
    "--set", "NAME=VALUE", "sets a field of the instrument state", Assignment, 0, 0, false, true};
const Option kCommand = {"--command", "ID", "runs a command by its number (32787 moves right, ...)",
                         Command,     0,    0,
                         false,       true};
// A set-up kept in a file: loaded before the other steps, written after them.
const std::vector<Option> kSettings = {
    {"--settings", "FILE", "loads a settings file first (Signal > Save Settings... writes one)",
     Settings},
    {"--save-settings", "FILE",
     "writes the settings as they stand after the --set and --command steps", Output},
};
// Every subcommand except measure takes this group. measure builds its own list instead: --set, a
// --command with its own help text, and the settings pair, without --display.
const std::vector<Option> kStateSteps =
    Join({{{"--display", "MODE",
            "the display to show: a number or a name (kelvane-cli --help lists them)", Display},
           kSet,
           kCommand},
          kSettings});

// What the drawn display is written as.
const std::vector<Option> kViewOutputs = {
    {"--png", "FILE", "writes the 1024 x 720 picture as a PNG file", Output},
    {"--data", "FILE",
     "writes the \"Data copy\" text of the display's curves (- for standard output)", Output},
    {"--labels", "FILE", "writes each label: x, y, align and text, tab-separated", Output},
    {"--axes", "FILE", "writes each plot area with its axes, as the value read-out uses them",
     Output},
};

// Shared by extension, fetch and script.
const Option kOut = {"--out", "OUT.wav", "writes the final signal as a stereo 16-bit WAV file",
                     Output};
// Shared by serve and fetch.
const Option kPort = {"--port", "N", "the TCP port (default 9840)", Whole, 1, 65535};
// Shared by render, serve, extension and script. In extension and script it is the second operand,
// after the program or script; UserRun reads those as operands 1 and 0.
const Operand kInput = {"INPUT.wav", "the signal file to load first, as \"Read\" loads it"};

// generate and record take OUT.wav as their only operand. extension and script put PROGRAM or
// FILE.txt before INPUT.wav. render, record, extension, fetch and script add the four view
// outputs; spectrogram has its own --png instead.
const std::vector<Subcommand> kSubcommands = {
    {"render",
     "Draws a display of a file's signal (or of the generator's) once and writes it.",
     {kInput},
     Join({kStateSteps,
           {{"--ticks", "N", "starts the generator and runs N timer ticks before drawing", Whole,
             0}},
           kViewOutputs}),
     RunRender},
    {"generate",
     "Writes the signal the generator makes after N ticks: mono for one channel, stereo for both.",
     {{"OUT.wav", "the name of the WAV file to write", true, true}},
     Join({kStateSteps, {{"--ticks", "N", "the number of generator ticks (default 1)", Whole, 0}}}),
     RunGenerate},
    {"record",
     "Records from the input device until N frames are taken and writes the last one.",
     {{"OUT.wav", "the name of the WAV file to write", true, true}},
     Join({kStateSteps,
           {{"--frames", "N", "the number of frames to take (default 1)", Whole, 1},
            {"--timing", "", "prints each frame's delay from its completion to the display"}},
           kViewOutputs}),
     RunRecord},
    {"play",
     "Plays a file once (to its last sample), or in a loop with --set playLoop=1.",
     {{"FILE.wav", "the WAV file to play", true}},
     Join({kStateSteps,
           {{"--seconds", "S", "how long a looped playback plays (a single one: at most)", Number,
             0, 0, true}}}),
     RunPlay},
    {"extension",
     "Runs an extension program on the signal as \"CGI Extension\" does, then draws once.",
     {{"PROGRAM", "the program to run", true}, kInput},
     Join({kStateSteps,
           kViewOutputs,
           {kOut},
           {{"--timeout", "SECONDS", "ends the program after this long (default 30)", Number, 0, 0,
             true}}}),
     RunExtension},
    {"serve",
     "Shares the signal on a TCP port until interrupted or K transfers have been sent.",
     {kInput},
     Join({{kPort},
           kStateSteps,
           {{"--bind", "ADDRESS", "listens on this address only (default: every IPv4 interface)",
             Text},
            {"--ticks-per-second", "F", "runs the generator at F ticks a second", Number, 0.001,
             10000},
            {"--count", "K", "ends after K transfers", Whole, 1}}}),
     RunServe},
    {"fetch",
     "Takes one transfer of a share server's signal and draws it.",
     {{"ADDRESS", "the address of a share server", true}},
     Join({{kPort, kOut}, kStateSteps, kViewOutputs}),
     RunFetch},
    {"script",
     "Runs a VBScript as \"Script Extension\" does, then draws once.",
     {{"FILE.txt", "the script to run", true}, kInput},
     Join({kStateSteps,
           kViewOutputs,
           {kOut},
           {{"--max-seconds", "S", "stops the script after this long", Number, 0, 0, true}}}),
     RunScript},
    {"spectrogram",
     "Pictures a whole sound file (or a stretch of it) as a spectrogram, read a block at a time.",
     {{"INPUT", "the sound file to picture", true}},
     Join(
         {{{"--png", "FILE", "writes the picture as a PNG file", Output, 0, 0, false, false, true}},
          kStateSteps,
          {{"--width", "W", "columns of the picture (default 1000)", Whole, 1, 20000},
           {"--height", "H", "rows of each channel's panel (default 513)", Whole, 2, 20000},
           {"--start", "S", "seconds into the file to start at (default 0)", Number, 0},
           {"--seconds", "S", "how many seconds to picture (default: to the end)", Number, 0, 0,
            true}}}),
     RunSpectrogram},
    {"measure",
     "Measures each channel's levels (dBFS), frequency, THD, THD+N, SNR, SINAD and harmonics.",
     {{"INPUT", "the sound file to measure, at its own resolution (else the instrument's signal)"}},
     Join({{kSet,
            {"--command", "ID",
             "runs a command by its number before measuring the instrument's signal", Command, 0, 0,
             false, true},
            {"--ticks", "N", "starts the generator and runs N timer ticks first", Whole, 0},
            {"--json", "", "prints one JSON object in place of the table"}},
           kSettings}),
     RunMeasure},
};

}  // namespace

// The span views a namespace-scope vector, so it stays valid for the life of the program. Its
// entries come in declaration order, and main prints the usage lines in that same order.
std::span<const Subcommand> Subcommands() {
    return kSubcommands;
}

}  // namespace kelvane::cli
