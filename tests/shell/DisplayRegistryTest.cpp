/*
 * Checks that the display registry's three lookups agree: each display mode has one entry, and
 * that entry is found again from its command and from its command-line name. It also checks the
 * navigation folders built from the registry, the command at each folder and item position, and
 * how a menu text with a doubled ampersand is shown.
 */
#include "shell/DisplayRegistry.h"

#include <gtest/gtest.h>

#include <set>

#include "core/CommandIds.h"
#include "core/InstrumentState.h"
#include "shell/FrameLayout.h"

namespace kelvane {
namespace {

TEST(DisplayRegistryTest, EveryModeHasOneDisplayWithItsOwnCommandAndName) {
    std::set<int> commands;
    std::set<std::string> names;
    // Modes run from 0 to DisplayModeCount - 1; the two sets catch any command or name shared by
    // two modes, because a duplicate would make a set smaller than DisplayModeCount.
    for (int mode = 0; mode < DisplayModeCount; ++mode) {
        const DisplayEntry* display = DisplayOfMode(mode);
        ASSERT_NE(display, nullptr) << mode;
        EXPECT_EQ(DisplayOfCommand(display->command), display);
        EXPECT_EQ(DisplayNamed(display->cliName), display);
        commands.insert(display->command);
        names.insert(display->cliName);
    }
    EXPECT_EQ(commands.size(), std::size_t{DisplayModeCount});
    EXPECT_EQ(names.size(), std::size_t{DisplayModeCount});
    // One past the last mode, and a command that has no display, both give null rather than an
    // entry.
    EXPECT_EQ(DisplayOfMode(DisplayModeCount), nullptr);
    EXPECT_EQ(DisplayOfCommand(CmdRefresh), nullptr);
    EXPECT_EQ(DisplayOfCommand(CmdCorrelationCH1)->mode, CorrelationCH1);
}

// The navigation bar is built from the registry: its items keep their texts,
// icons and commands (the menus are checked in the window's tests).
TEST(DisplayRegistryTest, NavigationItemsKeepTheirIconsAndCommands) {
    const auto folders = NavigationFolders();
    ASSERT_EQ(folders.size(), 8u);
    std::vector<std::pair<std::string, Icon>> spectrum;
    // folders[2] is the third folder; its texts keep the doubled ampersand, which ShownText turns
    // into a single shown one.
    for (const NavigationItem& item : folders[2].items)
        spectrum.emplace_back(item.text, item.icon);
    EXPECT_EQ(spectrum, (std::vector<std::pair<std::string, Icon>>{
                            {"Power Spectrum", Icon::PowerSpectrum},
                            {"Amp. Spectrum", Icon::AmplitudeSpectrum},
                            {"Waveform && Amp.", Icon::WaveformAmplitude},
                            {"Spectrum Par.", Icon::Parameters},
                            {"Spectrum Array", Icon::SpectrumArray},
                            {"1/1 Octave", Icon::Octave11},
                            {"1/3 Octave", Icon::Octave13},
                            {"Octave Par.", Icon::Parameters}}));
    EXPECT_EQ(NavigationCommand(5, 2), CmdCorrelationCH1);
    EXPECT_EQ(NavigationCommand(5, 1), CmdZoomParameters);
    EXPECT_EQ(NavigationCommand(1, 2), CmdOrbitAnalysis);
    EXPECT_EQ(NavigationCommand(7, 0), CmdAnalyser);  // the folder after the original ones
    // The registry has eight folders, so folder index 8 is past the end and its command is 0.
    EXPECT_EQ(NavigationCommand(8, 0), 0);
    EXPECT_EQ(ShownText("Waveform && Amp."), "Waveform & Amp.");
}

}  // namespace
}  // namespace kelvane
