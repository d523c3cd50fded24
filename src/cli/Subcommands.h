#pragma once

#include <span>

#include "cli/CommandLine.h"

namespace kelvane::cli {

// Every subcommand of kelvane-cli with its operands and options: the one
// place they are declared.
std::span<const Subcommand> Subcommands();

int RunRender(const CommandLine& line);
int RunGenerate(const CommandLine& line);
int RunRecord(const CommandLine& line);
int RunPlay(const CommandLine& line);
int RunExtension(const CommandLine& line);
int RunServe(const CommandLine& line);
int RunFetch(const CommandLine& line);
int RunScript(const CommandLine& line);
int RunSpectrogram(const CommandLine& line);
int RunMeasure(const CommandLine& line);

}  // namespace kelvane::cli
