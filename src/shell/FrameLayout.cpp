/*
 * Holds the main frame's controls as constant tables: toolbar buttons, menus, shortcuts and
 * navigation folders. Menus and folders are lists of slots, which are expanded once, on first use,
 * into function-local static vectors; display groups are filled from the display registry in its
 * order. The spans that MenuBar and NavigationFolders return point into those statics and stay
 * valid for the rest of the program. AccessTitle derives each menu's Alt key from the titles, and
 * NavigationCommand maps a folder and item index to the command a click posts.
 */
#include "shell/FrameLayout.h"

#include <cctype>
#include <initializer_list>
#include <vector>

#include "core/CommandIds.h"
#include "shell/DisplayRegistry.h"

namespace kelvane {

namespace {

// Listed left to right; an entry of command 0 with a null tooltip marks a separator.
constexpr ToolbarButton kToolbar[] = {
    {CmdRead, "Open a data file."},
    {CmdSave, "Save a data file "},
    {0, nullptr},
    {CmdRecording, "Recording"},
    {0, nullptr},
    {CmdSignalGenerator, "Signal Generator"},
    {0, nullptr},
    {CmdPlaying, "Playing"},
    {0, nullptr},
    {CmdStopAll, "Stop All"},
    {0, nullptr},
    {CmdRefresh, "Refresh the show."},
    {0, nullptr},
    {CmdScaleDown, "Zoom in"},
    {CmdScaleUp, "Zoom in"},
    {0, nullptr},
    {CmdEnlarge, "Enlarge"},
    {CmdCompress, "Compress"},
    {0, nullptr},
    {CmdMoveLeft, "Move left"},
    {CmdMoveRight, "Move right"},
    {0, nullptr},
    {CmdResetView, "Reset dispaly parameters"},
    {0, nullptr},
    {CmdScreenCopy, "Screen copy"},
    {CmdDataCopy, "Data copy"},
    {0, nullptr},
    {CmdHelp, "Help"},
    {0, nullptr},
    {CmdHome, "Home"},
    {0, nullptr},
    {CmdAbout, "About"},
    // Beyond the design's buttons.
    {0, nullptr},
    {CmdFitLevel, "Fit the level to the signal"},
};

// A place in a menu or in a navigation folder: a command of its own, a
// separator (menus only), or the displays of a group in registry order.
struct Slot {
    // The kind decides which fields are read: Command uses command, text and icon, Group only
    // group, and Separator none.
    enum Kind { Command, Separator, Group } kind;
    int command = 0;
    const char* text = nullptr;
    // Only navigation items use the icon; menu items ignore it.
    Icon icon = Icon::Parameters;
    DisplayGroup group = DisplayGroup::Waveforms;
};

constexpr Slot Item(int command, const char* text, Icon icon = Icon::Parameters) {
    return {Slot::Command, command, text, icon};
}
constexpr Slot Line() {
    return {Slot::Separator};
}
// Stands for every display whose group matches, expanded in registry order when the folder is
// built.
constexpr Slot DisplaysOf(DisplayGroup group) {
    return {Slot::Group, 0, nullptr, Icon::Parameters, group};
}

// The title becomes the popup or folder title; the slots are expanded in the order written.
struct Folder {
    const char* title;
    std::initializer_list<Slot> slots;
};

using enum DisplayGroup;

// A menu's index here is its place on the menu bar and the index AccessTitle takes; each title's
// first free letter becomes its Alt key.
const Folder kMenus[] = {
    {"Signal",
     {Item(CmdRead, "Read"), Item(CmdSave, "Save"), Item(CmdSaveSettings, "Save Settings..."),
      Item(CmdLoadSettings, "Load Settings..."), Line(), Item(CmdRecording, "Recording"),
      Item(CmdRecordingParameters, "Recording Parameters"), Line(),
      Item(CmdSignalGenerator, "Signal Generator"),
      Item(CmdGeneratorParameters, "Generator Parmeters"), Line(), Item(CmdPlaying, "Playing"),
      Item(CmdPlayingParameters, "Playing Parameters"), Line(), Item(CmdExit, "Exit")}},
    {"WaveForm", {DisplaysOf(Waveforms), Line(), DisplaysOf(Orbit)}},
    {"Spectrum",
     {DisplaysOf(SpectrumLines), Item(CmdSpectrumParameters, "Spectrum Parameters"), Line(),
      DisplaysOf(Octaves), Item(CmdOctaveParameters, "Octave Spectrum Parameters"), Line(),
      DisplaysOf(Waterfall)}},
    {"Filtering", {DisplaysOf(Filters), Line(), Item(CmdFilterDesign, "Filter Design")}},
    {"Wavelet", {DisplaysOf(Wavelets), Line(), Item(CmdWaveletParameters, "Wavelet Parameters")}},
    {"Other",
     {DisplaysOf(Zoom), Item(CmdZoomParameters, "Zoom Spectrum Parameters"), Line(),
      DisplaysOf(Correlations)}},
    {"Analyser",
     {DisplaysOf(Analysers), Item(CmdAnalyserParameters, "Analyser Parameters"),
      Item(CmdResetPeakHold, "Reset Peak Hold"), Line(),
      Item(CmdMeasurementParameters, "Measurement Parameters"),
      Item(CmdResetMeters, "Reset Meters"), Line(),
      Item(CmdFileSpectrogram, "Whole-File Spectrogram...")}},
    {"Extension",
     {Item(CmdCgiExtension, "CGI Extension"), Line(), Item(CmdScriptExtension, "Script Extension"),
      Item(CmdScriptEditor, "Script Editor")}},
    {"Share",
     {Item(CmdNetShare, "Net Share"), Line(), Item(CmdGetNetData, "Get Net Data"),
      Item(CmdNetParameters, "Net Parameters")}},
    {"View",
     {Item(CmdChannel1, "Channel 1"),
      Item(CmdChannel2, "Channel 2"),
      Item(CmdChannelBoth, "Channel 1&&2"),
      Line(),
      Item(CmdRefresh, "Refresh"),
      Item(CmdStopAll, "Stop All"),
      Line(),
      Item(CmdScaleDown, "Zoom In"),
      Item(CmdScaleUp, "Zoom Out"),
      Item(CmdEnlarge, "Enlarge"),
      Item(CmdCompress, "Compress"),
      Item(CmdMoveLeft, "Move Left"),
      Item(CmdMoveRight, "Move Right"),
      Item(CmdResetView, "Reset Display Parameters"),
      Line(),
      Item(CmdFitLevel, "Fit Level"),
      Item(CmdDefaultLevel, "Default Level"),
      Line(),
      Item(CmdActualPixels, "Actual Pixels"),
      Line(),
      Item(CmdScreenCopy, "Screen Copy"),
      Item(CmdDataCopy, "Data Copy"),
      Item(CmdSavePicture, "Save Picture..."),
      Item(CmdSaveData, "Save Data...")}},
    {"Help", {Item(CmdAbout, "About"), Line(), Item(CmdHelp, "Help"), Item(CmdHome, "Home Page")}},
};

// Keyboard shortcuts, in Qt's portable text form.
constexpr struct {
    // Looked up linearly by Shortcut; a command missing from this table has no shortcut.
    int command;
    const char* keys;
} kShortcuts[] = {
    {CmdRead, "Ctrl+O"},
    {CmdSave, "Ctrl+S"},
    {CmdRefresh, "F5"},
    {CmdExit, "Ctrl+Q"},
    {CmdHelp, "F1"},
    {CmdStopAll, "Ctrl+."},
    {CmdChannel1, "Ctrl+1"},
    {CmdChannel2, "Ctrl+2"},
    {CmdChannelBoth, "Ctrl+3"},
    {CmdActualPixels, "Ctrl+0"},
    {CmdSavePicture, "Ctrl+Shift+P"},
    {CmdSaveData, "Ctrl+Shift+D"},
    {CmdScaleDown, "Ctrl+Up"},
    {CmdScaleUp, "Ctrl+Down"},
    {CmdMoveLeft, "Ctrl+Left"},
    {CmdMoveRight, "Ctrl+Right"},
    {CmdResetView, "Ctrl+R"},
    {CmdFitLevel, "Ctrl+L"},
    {CmdDefaultLevel, "Ctrl+Shift+L"},
    {CmdWaveForm, "F6"},
    {CmdPowerSpectrum, "F7"},
    {CmdAmplitudeSpectrum, "F8"},
    {CmdOctave13, "F9"},
};

// A folder's index here is the folder NavigationCommand receives, so appending a folder keeps the
// earlier folders' indexes, while inserting one shifts them.
const Folder kNavigation[] = {
    {"Signal",
     {Item(CmdRecording, "Recording", Icon::Recording),
      Item(CmdRecordingParameters, "Recording Par", Icon::Parameters),
      Item(CmdSignalGenerator, "Generator", Icon::Generator),
      Item(CmdGeneratorParameters, "Generator Par", Icon::Parameters),
      Item(CmdPlaying, "Playing", Icon::Playing),
      Item(CmdPlayingParameters, "Playing Par", Icon::Parameters)}},
    {"WaveForm", {DisplaysOf(Waveforms), DisplaysOf(Orbit)}},
    {"Spectrum",
     {DisplaysOf(SpectrumLines), Item(CmdSpectrumParameters, "Spectrum Par.", Icon::Parameters),
      DisplaysOf(Waterfall), DisplaysOf(Octaves),
      Item(CmdOctaveParameters, "Octave Par.", Icon::Parameters)}},
    {"Filtering", {DisplaysOf(Filters), Item(CmdFilterDesign, "Filter Par.", Icon::Parameters)}},
    {"Wavelet",
     {DisplaysOf(Wavelets), Item(CmdWaveletParameters, "Wavelet Par.", Icon::Parameters)}},
    {"Other Method",
     {DisplaysOf(Zoom), Item(CmdZoomParameters, "Zoom Spec. Par.", Icon::Parameters),
      DisplaysOf(Correlations)}},
    {"View",
     {Item(CmdChannel1, "Channel 1", Icon::Channel1),
      Item(CmdChannel2, "Channel 2", Icon::Channel2),
      Item(CmdChannelBoth, "Channel 1&&2", Icon::BothChannels)}},
    // Beyond the original folders, so theirs keep their numbers.
    {"Analyser",
     {DisplaysOf(Analysers), Item(CmdAnalyserParameters, "Analyser Par.", Icon::Parameters),
      Item(CmdMeasurementParameters, "Measure Par.", Icon::Parameters)}},
};

// Expands the slots of every folder into entries, calling `command` for a
// command of its own or a display and `separator` for a separator.
template <typename Entry, typename FromCommand, typename FromDisplay>
std::vector<std::vector<Entry>> Expand(std::span<const Folder> folders, FromCommand fromCommand,
                                       FromDisplay fromDisplay, const Entry& separator) {
    // One inner vector per folder, in folder order, so expanded[i] belongs to folders[i].
    std::vector<std::vector<Entry>> expanded;
    for (const Folder& folder : folders) {
        std::vector<Entry>& entries = expanded.emplace_back();
        for (const Slot& slot : folder.slots) {
            // A slot yields a single entry for Command or Separator, and any number for Group,
            // including none when no display has that group.
            if (slot.kind == Slot::Command) entries.push_back(fromCommand(slot));
            if (slot.kind == Slot::Separator) entries.push_back(separator);
            if (slot.kind != Slot::Group) continue;
            // A group's entries keep the order of Displays().
            for (const DisplayEntry& display : Displays()) {
                if (display.group == slot.group) entries.push_back(fromDisplay(display));
            }
        }
    }
    return expanded;
}

const std::vector<MenuPopup>& BuiltMenuBar() {
    // Built once on first call; these function-local statics outlive every caller, so the spans in
    // the popups never dangle.
    static const auto items = Expand<MenuItem>(
        kMenus, [](const Slot& s) { return MenuItem{s.command, s.text}; },
        [](const DisplayEntry& d) { return MenuItem{d.command, d.menuText}; }, MenuItem{0, nullptr});
    // Pairs each item vector with the title of the menu at the same index; the lambda reads items
    // directly because it is a static local.
    static const std::vector<MenuPopup> popups = [] {
        std::vector<MenuPopup> built;
        for (std::size_t i = 0; i < items.size(); ++i)
            built.push_back({kMenus[i].title, items[i]});
        return built;
    }();
    return popups;
}

const std::vector<NavigationFolder>& BuiltNavigation() {
    static const auto items = Expand<NavigationItem>(
        kNavigation,
        [](const Slot& s) {
            // Command slots carry their own icon; display entries bring their navigation icon from
            // the registry.
            return NavigationItem{s.text, s.icon, s.command};
        },
        [](const DisplayEntry& d) {
            return NavigationItem{d.navigationText, d.navigationIcon, d.command};
        },
        NavigationItem{nullptr, Icon::Parameters, 0});
    static const std::vector<NavigationFolder> folders = [] {
        std::vector<NavigationFolder> built;
        for (std::size_t i = 0; i < items.size(); ++i)
            built.push_back({kNavigation[i].title, items[i]});
        return built;
    }();
    return folders;
}

}  // namespace

// Only a doubled ampersand collapses: "Channel 1&&2" shows as "Channel 1&2", while a lone "&" in
// "a&b" is kept.
std::string ShownText(std::string_view text) {
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        shown += text[i];
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] == '&') ++i;
    }
    return shown;
}

std::span<const ToolbarButton> ToolbarButtons() {
    return kToolbar;
}

const char* Shortcut(int command) {
    for (const auto& shortcut : kShortcuts) {
        if (shortcut.command == command) return shortcut.keys;
    }
    return nullptr;
}

std::span<const MenuPopup> MenuBar() {
    return BuiltMenuBar();
}

// Walks the titles from the first up to `menu`, each taking its first letter, case-folded, that no
// earlier title took: Signal takes s, WaveForm w, Spectrum p ("S&pectrum"), Filtering f, Wavelet
// a, Other o, Analyser n, Extension e, Share h, View v, and Help, with h and e taken, gets
// "He&lp".
std::string AccessTitle(std::size_t menu) {
    const auto menus = MenuBar();
    std::string taken;
    for (std::size_t m = 0; m < menus.size() && m <= menu; ++m) {
        std::string title = menus[m].title;
        for (std::size_t i = 0; i < title.size(); ++i) {
            const char key = static_cast<char>(std::tolower(static_cast<unsigned char>(title[i])));
            if (!std::isalpha(static_cast<unsigned char>(key)) ||
                taken.find(key) != std::string::npos)
                continue;
            taken += key;
            // The "&" goes before the letter as the title writes it, so the title's case shows
            // unchanged.
            if (m == menu) return title.insert(i, "&");
            break;
        }
        // A title with no free letter comes back unmarked; a `menu` past the last title yields an
        // empty string.
        if (m == menu) return title;
    }
    return {};
}

std::span<const NavigationFolder> NavigationFolders() {
    return BuiltNavigation();
}

// Both indexes are bounds-checked, so a click outside the folders or past a folder's items gives
// command 0.
int NavigationCommand(int folder, int item) {
    const auto folders = NavigationFolders();
    if (folder < 0 || folder >= static_cast<int>(folders.size())) return 0;
    const auto items = folders[folder].items;
    if (item < 0 || item >= static_cast<int>(items.size())) return 0;
    return items[item].command;
}

}  // namespace kelvane
