/*
 * Entry point of kelvane-cli. It blocks the command signals in all threads and guards the standard
 * streams before anything else. It answers --version and --help without building a host. Otherwise
 * it installs the CLI host and the PortAudio system, finds the subcommand named by the first
 * argument, and runs it on the remaining arguments. The exit status is 0 for help and version, 1
 * for a RunError, 2 for usage errors and any other exception, and otherwise the subcommand's own
 * result.
 */
#include <cstdio>
#include <cstring>
#include <exception>

#include "cli/CliError.h"
#include "cli/CliHost.h"
#include "cli/OutputFiles.h"
#include "cli/Subcommands.h"
#include "core/Version.h"
#include "platform/audio/PortAudioSystem.h"
#include "platform/process/CommandSignals.h"
#include "shell/DisplayRegistry.h"
#include "shell/FrameLayout.h"

namespace {

void PrintUsage(std::FILE* out) {
    std::fprintf(out, "usage: kelvane-cli SUBCOMMAND ...\n");
    for (const auto& subcommand : kelvane::cli::Subcommands()) {
        std::fprintf(out, "  kelvane-cli %s\n", kelvane::cli::Usage(subcommand).c_str());
    }
    std::fprintf(out, "  kelvane-cli --help | --version | SUBCOMMAND --help\n");
}

// Each row gives the mode right-aligned in two columns, the CLI name padded to 19, and the shown
// menu text padded to 30. The channel support text is printed with %.*s by its size, so it does
// not rely on a terminating null.
void PrintDisplays(std::FILE* out) {
    std::fprintf(out, "\ndisplays (--display NAME or NUMBER; channels as channelView selects):\n");
    for (const kelvane::DisplayEntry& display : kelvane::Displays()) {
        const auto channels = kelvane::ChannelSupportText(display.channels);
        std::fprintf(out, "  %2d %-19s %-30s channel %.*s\n", display.mode, display.cliName,
                     kelvane::ShownText(display.menuText).c_str(),
                     static_cast<int>(channels.size()), channels.data());
    }
}

}  // namespace

int main(int argc, char** argv) {
    kelvane::CommandSignals::BlockInAllThreads();
    kelvane::cli::GuardStandardStreams();
    if (argc < 2) {
        PrintUsage(stderr);
        return 2;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("kelvane-cli %s\n", kelvane::kVersion);
        return 0;
    }
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        PrintUsage(stdout);
        PrintDisplays(stdout);
        return 0;
    }
    kelvane::cli::CliHost host;
    kelvane::SetHost(&host);
    kelvane::PortAudioSystem sound;
    kelvane::SetAudio(&sound);
    const kelvane::cli::Arguments args(argv + 2, argv + argc);
    for (const auto& subcommand : kelvane::cli::Subcommands()) {
        if (subcommand.name != argv[1]) continue;
        // Only a lone --help or -h prints the subcommand's help; with other arguments present it
        // goes to CommandLine like any option.
        if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
            std::printf("%s", kelvane::cli::Help(subcommand).c_str());
            return 0;
        }
        // Copied to a std::string so the error lines can print it with %s.
        const std::string name(subcommand.name);
        try {
            return subcommand.run(kelvane::cli::CommandLine(subcommand, args));
        } catch (const kelvane::cli::RunError& error) {
            std::fprintf(stderr, "kelvane-cli %s: %s\n", name.c_str(), error.what());
            return 1;
        } catch (const std::exception& error) {
            std::fprintf(stderr, "kelvane-cli %s: %s\n", name.c_str(), error.what());
            return 2;
        }
    }
    // Reached only when no subcommand name matched argv[1].
    std::fprintf(stderr, "kelvane-cli: unknown subcommand \"%s\"\n", argv[1]);
    PrintUsage(stderr);
    return 2;
}
