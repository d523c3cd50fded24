#pragma once

#include <string>
#include <vector>

namespace kelvane::cli {

using Arguments = std::vector<std::string>;

// Each subcommand takes the arguments after its name and returns the exit
// status; bad input throws CliError.
struct Subcommand {
    const char* name;
    const char* usage;
    int (*run)(const Arguments& args);
};

int RunRender(const Arguments& args);
int RunGenerate(const Arguments& args);
int RunRecord(const Arguments& args);
int RunPlay(const Arguments& args);
int RunExtension(const Arguments& args);
int RunServe(const Arguments& args);
int RunFetch(const Arguments& args);
int RunScript(const Arguments& args);

inline constexpr Subcommand kSubcommands[] = {
    {"render",
     "render [INPUT.wav] [--display MODE] [--set NAME=VALUE]... [--command ID]...\n"
     "       [--ticks N] [--png FILE] [--data FILE] [--labels FILE] [--axes FILE]",
     RunRender},
    {"generate", "generate OUT.wav [--set NAME=VALUE]... [--command ID]... [--ticks N]",
     RunGenerate},
    {"record",
     "record OUT.wav [--set NAME=VALUE]... [--frames N] [--timing] [--display MODE]\n"
     "       [--command ID]... [--png FILE] [--data FILE] [--labels FILE] [--axes FILE]",
     RunRecord},
    {"play", "play FILE.wav [--set NAME=VALUE]... [--seconds S]", RunPlay},
    {"extension",
     "extension PROGRAM [INPUT.wav] [--set NAME=VALUE]... [--command ID]...\n"
     "       [--display MODE] [--png FILE] [--data FILE] [--labels FILE] [--axes FILE] [--out OUT.wav]\n"
     "       [--timeout SECONDS]",
     RunExtension},
    {"serve",
     "serve [INPUT.wav] [--port N] [--set NAME=VALUE]... [--ticks-per-second F] [--count K]",
     RunServe},
    {"fetch",
     "fetch ADDRESS [--port N] [--out FILE.wav] [--set NAME=VALUE]... [--display MODE]\n"
     "       [--png FILE] [--data FILE] [--labels FILE] [--axes FILE]",
     RunFetch},
    {"script",
     "script FILE.txt [INPUT.wav] [--set NAME=VALUE]... [--command ID]... [--display MODE]\n"
     "       [--png FILE] [--data FILE] [--labels FILE] [--axes FILE] [--out OUT.wav] [--max-seconds S]",
     RunScript},
};

}  // namespace kelvane::cli
