#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <exception>

#include "cli/CliHost.h"
#include "cli/Subcommands.h"
#include "platform/render/QtSession.h"

namespace {

void PrintUsage(std::FILE* out) {
    std::fprintf(out, "usage: kelvane-cli SUBCOMMAND ...\n");
    for (const auto& subcommand : kelvane::cli::kSubcommands) {
        std::fprintf(out, "  kelvane-cli %s\n", subcommand.usage);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        PrintUsage(stderr);
        return 2;
    }
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        PrintUsage(stdout);
        return 0;
    }
    const auto gui = kelvane::StartOffscreenGui(argc, argv);
    kelvane::cli::CliHost host;
    kelvane::SetHost(&host);
    const kelvane::cli::Arguments args(argv + 2, argv + argc);
    for (const auto& subcommand : kelvane::cli::kSubcommands) {
        if (std::strcmp(argv[1], subcommand.name) != 0) continue;
        try {
            return subcommand.run(args);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "kelvane-cli %s: %s\n", subcommand.name, error.what());
            return 2;
        }
    }
    std::fprintf(stderr, "kelvane-cli: unknown subcommand \"%s\"\n", argv[1]);
    PrintUsage(stderr);
    return 2;
}
