#include "shell/DisplayRegistry.h"

#include <gtest/gtest.h>

#include <set>

#include "core/CommandIds.h"
#include "core/InstrumentState.h"
#include "shell/FrameLayout.h"

namespace kelvane {
namespace {

// Entries of a menu popup: its text per item, "-" per separator.
std::vector<std::string> MenuTexts(const MenuPopup& popup) {
    std::vector<std::string> texts;
    for (const MenuItem& item : popup.items)
        texts.push_back(item.command == 0 ? "-" : item.text);
    return texts;
}

TEST(DisplayRegistryTest, EveryModeHasOneDisplayWithItsOwnCommandAndName) {
    std::set<int> commands;
    std::set<std::string> names;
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
    EXPECT_EQ(DisplayOfMode(DisplayModeCount), nullptr);
    EXPECT_EQ(DisplayOfCommand(CmdRefresh), nullptr);
    EXPECT_EQ(DisplayOfCommand(CmdCorrelationCH1)->mode, CorrelationCH1);
}

// The menus and the navigation bar are built from the registry; they must
// still read exactly as the instrument's menus always have.
TEST(DisplayRegistryTest, MenusBuiltFromTheRegistryKeepTheirOrder) {
    const auto menus = MenuBar();
    ASSERT_EQ(menus.size(), 10u);
    EXPECT_EQ(MenuTexts(menus[1]),
              (std::vector<std::string>{"WaveForm", "WaveForw Estimator", "-", "Orbit Analysis"}));
    EXPECT_EQ(MenuTexts(menus[2]),
              (std::vector<std::string>{"Power Spectrum", "Amplitude Spectrum",
                                        "Waveform && Amplitude Spectrum", "Spectrum Parameters",
                                        "-", "1/1 Octave Spectrum", "1/3 Octave Spectrum",
                                        "Octave Spectrum Parameters", "-", "Spectrum Array"}));
    EXPECT_EQ(MenuTexts(menus[5]),
              (std::vector<std::string>{"Zoom Spectrum", "Zoom Spectrum Parameters", "-",
                                        "Correlation  of CH1", "Correlation  of CH2",
                                        "Cross Correlation of CH1&&CH2"}));

    const auto folders = NavigationFolders();
    ASSERT_EQ(folders.size(), 7u);
    std::vector<std::pair<std::string, int>> spectrum;
    for (const NavigationItem& item : folders[2].items)
        spectrum.emplace_back(item.text, item.icon);
    EXPECT_EQ(spectrum, (std::vector<std::pair<std::string, int>>{
                            {"Power Spectrum", 11},
                            {"Amp. Spectrum", 12},
                            {"Waveform && Amp.", 13},
                            {"Spectrum Par.", 2},
                            {"Spectrum Array", 14},
                            {"1/1 Octave", 17},
                            {"1/3 Octave", 18},
                            {"Octave Par.", 2}}));
    EXPECT_EQ(NavigationCommand(5, 2), CmdCorrelationCH1);
    EXPECT_EQ(NavigationCommand(5, 1), CmdZoomParameters);
    EXPECT_EQ(NavigationCommand(1, 2), CmdOrbitAnalysis);
    EXPECT_EQ(NavigationCommand(7, 0), 0);
    EXPECT_EQ(ShownText("Waveform && Amp."), "Waveform & Amp.");
}

}  // namespace
}  // namespace kelvane
