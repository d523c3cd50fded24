/*
 * Checks every #include under the source tree against a layer table the build writes.
 * ReadLayerTable parses the table, LayerOf maps a source path or quoted header to a layer,
 * LibraryOf maps an angle-bracket header to a library pseudo-layer, and Violations walks each .h
 * and .cpp file and formats one message per forbidden include. The first test runs this on the
 * real tree; the second plants files in a temporary folder under a hand-made table and checks the
 * exact messages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

// layer -> the layers (and library pseudo-layers) it may include.
using LayerTable = std::map<std::string, std::set<std::string>>;

// Reads the table the build writes: one line "layer: used used ...".
LayerTable ReadLayerTable(const std::string& path) {
    LayerTable table;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const auto colon = line.find(':');
        // Lines without a colon are ignored, so blank lines and stray text never become layers.
        if (colon == std::string::npos) continue;
        std::istringstream uses(line.substr(colon + 1));
        // operator[] creates the entry before any names are read, so a line such as "core:" still
        // records core with an empty set, which the first test requires; repeated lines for one
        // layer merge their names.
        auto& allowed = table[line.substr(0, colon)];
        for (std::string used; uses >> used;)
            allowed.insert(used);
    }
    return table;
}

// The pseudo-layer of a system header, or "" for the standard library and POSIX.
std::string LibraryOf(const std::string& header) {
    // Any header starting with Q counts as qt; headers that match no rule return "", which
    // Violations never reports.
    if (header.starts_with("Q")) return "qt";
    if (header.starts_with("X11/")) return "x11";
    if (header == "portaudio.h" || header == "pa_linux_alsa.h") return "portaudio";
    if (header == "sndfile.h") return "sndfile";
    if (header.starts_with("ft2build") || header.starts_with("freetype")) return "freetype";
    if (header.starts_with("fontconfig/")) return "fontconfig";
    if (header == "png.h") return "png";
    return "";
}

// The layer of a path under src/ ("extensions/vbscript/Lexer.h"): a folder
// of the table two levels deep, else the top folder.
std::string LayerOf(const std::string& path, const LayerTable& table) {
    // Example: "extensions/vbscript/Lexer.h" gives top "extensions", and the second slash makes
    // "extensions/vbscript" the layer if the table names it; "core/Ground.h" has no second slash,
    // so it stays "core".
    const std::string top = path.substr(0, path.find('/'));
    const auto second = path.find('/', top.size() + 1);
    if (second != std::string::npos && table.contains(path.substr(0, second))) return path.substr(0, second);
    return top;
}

// Every #include under `sourceRoot` that its folder may not make, as
// "folder/File.cpp:LINE: includes X (folder may include: ...)".
std::vector<std::string> Violations(const fs::path& sourceRoot, const LayerTable& table) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(sourceRoot)) {
        const auto extension = entry.path().extension();
        // Directories and files with other extensions are skipped.
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        const fs::path relative = fs::relative(entry.path(), sourceRoot);
        const std::string layer = LayerOf(relative.string(), table);
        // Looked up once per file; end() means the file's layer is not in the table, and every
        // include to another layer is then reported.
        const auto rules = table.find(layer);
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            if (!line.starts_with("#include")) continue;
            const auto open = line.find_first_of("\"<");
            const auto close = line.find_first_of("\">", open + 1);
            // Includes without a quote or angle bracket, such as a macro name, are skipped.
            if (open == std::string::npos || close == std::string::npos) continue;
            const std::string header = line.substr(open + 1, close - open - 1);
            // Quoted headers are resolved as paths under the source root; angle-bracket headers
            // only as libraries.
            const std::string used = line[open] == '"' ? LayerOf(header, table) : LibraryOf(header);
            // The standard library, POSIX and the file's own layer are always allowed.
            if (used.empty() || used == layer) continue;
            if (rules != table.end() && rules->second.contains(used)) continue;
            std::string allowed;
            if (rules != table.end()) {
                // The set is ordered, so the allowed names are listed alphabetically.
                for (const std::string& name : rules->second)
                    allowed += (allowed.empty() ? "" : " ") + name;
            }
            found.push_back(relative.string() + ":" + std::to_string(number) + ": includes " +
                            line.substr(open, close - open + 1) + " (" + layer +
                            " may include: " + (rules == table.end() ? "no layer of that name"
                                                : allowed.empty() ? "nothing"
                                                                  : allowed) +
                            ")");
        }
    }
    return found;
}

TEST(IncludeLayersTest, NoIncludeUnderSrcRunsAgainstTheLayerTable) {
    const LayerTable table = ReadLayerTable(KELVANE_LAYERS_FILE);
    ASSERT_TRUE(table.contains("core"));
    // A missing or empty table fails here instead of passing with no rules checked.
    ASSERT_TRUE(table.at("core").empty());
    const auto violations = Violations(KELVANE_SOURCE_DIR, table);
    std::string report;
    for (const auto& violation : violations)
        report += violation + "\n";
    EXPECT_TRUE(violations.empty()) << report;
}

TEST(IncludeLayersTest, APlantedUpwardIncludeIsNamedWithFileAndLine) {
    test::TempDir dir;
    fs::create_directories(dir.path() / "core");
    fs::create_directories(dir.path() / "shell");
    fs::create_directories(dir.path() / "mystery");
    std::ofstream(dir.path() / "core" / "Ground.h")
        << "#pragma once\n\n#include \"core/Other.h\"\n#include \"shell/Top.h\"\n";
    // QWidget maps to qt, which core may not use; vector maps to "" and passes.
    std::ofstream(dir.path() / "core" / "Window.cpp") << "#include <QWidget>\n#include <vector>\n";
    std::ofstream(dir.path() / "shell" / "Top.h") << "#include \"core/Ground.h\"\n";
    std::ofstream(dir.path() / "mystery" / "Odd.cpp") << "#include \"core/Ground.h\"\n";
    // A floor inside a folder: it may not reach down to core, its folder may
    // reach it.
    fs::create_directories(dir.path() / "extensions" / "inner");
    std::ofstream(dir.path() / "extensions" / "inner" / "Own.h") << "#include \"core/Ground.h\"\n";
    // Allowed because extensions lists extensions/inner, though inner itself may include nothing.
    std::ofstream(dir.path() / "extensions" / "Outer.cpp") << "#include \"extensions/inner/Own.h\"\n";
    const LayerTable table = {
        {"core", {}}, {"shell", {"core"}}, {"extensions", {"core", "extensions/inner"}}, {"extensions/inner", {}}};

    auto violations = Violations(dir.path(), table);
    // Directory iteration order is unspecified, so messages are sorted before the exact checks.
    std::sort(violations.begin(), violations.end());
    ASSERT_EQ(violations.size(), 4u);
    EXPECT_EQ(violations[0], "core/Ground.h:4: includes \"shell/Top.h\" (core may include: nothing)");
    EXPECT_EQ(violations[1], "core/Window.cpp:1: includes <QWidget> (core may include: nothing)");
    EXPECT_EQ(violations[2],
              "extensions/inner/Own.h:1: includes \"core/Ground.h\" (extensions/inner may include: nothing)");
    EXPECT_EQ(violations[3],
              "mystery/Odd.cpp:1: includes \"core/Ground.h\" (mystery may include: no layer of "
              "that name)");
}

}  // namespace
}  // namespace kelvane
