#include <gtest/gtest.h>

#include <QImage>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include "core/InstrumentState.h"
#include "core/Numeric.h"
#include "sources/SignalFile.h"
#include "sources/WaveFile.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace kelvane {
namespace {

using test::BackgroundProcess;

// Finds the longest run of pure red pixels in any row of the screen.
struct RedRun {
    int x = 0, y = 0, length = 0;
};
RedRun LongestRedRun(const QImage& screen) {
    RedRun best;
    for (int y = 0; y < screen.height(); ++y) {
        int start = 0, length = 0;
        for (int x = 0; x <= screen.width(); ++x) {
            const bool red = x < screen.width() && (screen.pixel(x, y) & 0xFFFFFF) == 0xFF0000;
            if (red) {
                if (length++ == 0) start = x;
            } else if (length > 0) {
                if (length > best.length) best = {start, y, length};
                length = 0;
            }
        }
    }
    return best;
}

// An X server of its own with a 1366 x 768 screen (a small laptop's), the real
// instrument in it, and the tools a user's hands and eyes would be.
class RealWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(xserver_.started());
        // Appended rather than concatenated: GCC 12 at -O3 reports a false
        // -Wrestrict overlap for ":" + std::string.
        display_ = ":";
        display_.append(xserver_.ReadLine(10000));
        ASSERT_GT(display_.size(), 1u) << "Xvfb did not start";
    }

    // Starts the instrument with `args` and waits for its window.
    void Start(const std::vector<std::string>& args = {}) {
        app_ = std::make_unique<BackgroundProcess>(
            KELVANE_APP, args,
            std::vector<std::string>{"DISPLAY=" + display_, "QT_QPA_PLATFORM=xcb",
                                     "XDG_CONFIG_HOME=" + config_.path().string()});
        ASSERT_TRUE(app_->started());
        for (int attempt = 0; attempt < 100 && window_.empty(); ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            const auto found = Xdotool({"search", "--onlyvisible", "--name", "Kelvane"});
            if (found.status == 0) window_ = found.out.substr(0, found.out.find('\n'));
        }
        ASSERT_FALSE(window_.empty()) << "no Kelvane window";
    }

    // Gives the window the keyboard (there is no window manager to do it).
    void FocusWindow() { Xdotool({"windowfocus", "--sync", window_}); }
    // Types Ctrl+0 into the window: Actual Pixels.
    void ShowActualPixels() {
        FocusWindow();
        Xdotool({"key", "--window", window_, "ctrl+0"});
    }

    test::ProcessResult Xdotool(std::vector<std::string> args) {
        args.insert(args.begin(), {"DISPLAY=" + display_, "xdotool"});
        return test::RunProcess("env", args);
    }
    QImage Screenshot() {
        const auto shot = test::RunProcess("import", {"-display", display_, "-window", "root", "png:-"});
        if (shot.status != 0) return {};
        return QImage::fromData(reinterpret_cast<const uchar*>(shot.out.data()), static_cast<int>(shot.out.size()),
                                "PNG");
    }
    // Waits until the zero signal's line is on screen, `length` pixels long.
    RedRun WaitForLine(int length, QImage& screen) {
        RedRun line;
        for (int attempt = 0; attempt < 100 && line.length != length; ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            EXPECT_TRUE(app_->Running()) << "kelvane ended";
            screen = Screenshot();
            if (!screen.isNull()) line = LongestRedRun(screen);
        }
        return line;
    }

    test::TempDir config_;  // what the window remembers, this test's own
    // Waits until the canvas at (x, y) on screen is `picture` pixel for
    // pixel, as far as the small screen shows it unscrolled (its first 1000
    // x 600 pixels: the plot and its labels); the count of differing pixels
    // at the last look otherwise.
    long WaitForCanvas(int x, int y, QImage picture) {
        picture = picture.copy(0, 0, 1000, 600);
        long differing = -1;
        for (int attempt = 0; attempt < 60 && differing != 0; ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            const QImage screen = Screenshot();
            if (screen.isNull()) continue;
            differing = 0;
            for (int py = 0; py < picture.height(); ++py) {
                for (int px = 0; px < picture.width(); ++px) {
                    differing += (screen.pixel(x + px, y + py) & 0xFFFFFF) !=
                                 (picture.pixel(px, py) & 0xFFFFFF);
                }
            }
        }
        return differing;
    }
    // The window's title, once it is `title` (else the last one seen).
    std::string WaitForTitle(const std::string& title) {
        std::string seen;
        for (int attempt = 0; attempt < 60 && seen != title; ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            seen = Xdotool({"getwindowname", window_}).out;
            if (!seen.empty() && seen.back() == '\n') seen.pop_back();
        }
        return seen;
    }
    // Keys as a user types them into the focused window.
    void Keys(const std::vector<std::string>& keys) {
        for (const std::string& key : keys) {
            Xdotool({"key", "--clearmodifiers", key});
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }
    void Type(const std::string& text) {
        Xdotool({"type", "--delay", "10", text});
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    // What kelvane-cli render draws with `args`.
    QImage Rendered(std::vector<std::string> args) {
        const std::string png = config_.File("reference.png");
        args.insert(args.begin(), "render");
        args.insert(args.end(), {"--png", png});
        EXPECT_EQ(test::RunCli(args).status, 0);
        return QImage(QString::fromStdString(png));
    }

    BackgroundProcess xserver_{"Xvfb", {"-displayfd", "1", "-screen", "0", "1366x768x24", "-nolisten", "tcp"}};
    std::string display_, window_;
    std::unique_ptr<BackgroundProcess> app_;
};

// The whole window fits the screen, the picture fills its view; in Actual
// Pixels (Ctrl+0, typed) it shows the start display pixel for pixel.
TEST_F(RealWindowTest, FitsASmallScreenAndShowsTheZeroSignalPixelForPixel) {
    Start();
    const auto geometry = Xdotool({"getwindowgeometry", "--shell", window_}).out;
    const auto value = [&](const std::string& key) {
        const auto at = geometry.find(key + "=");
        return at == std::string::npos ? -1 : std::stoi(geometry.substr(at + key.size() + 1));
    };
    EXPECT_GE(value("X"), 0);
    EXPECT_GE(value("Y"), 0);
    EXPECT_LE(value("X") + value("WIDTH"), 1366) << geometry;
    EXPECT_LE(value("Y") + value("HEIGHT"), 768) << geometry;

    ShowActualPixels();
    QImage screen;
    const RedRun line = WaitForLine(600, screen);
    // The flat red line of the zero signal: view x 120..719 on y 250.
    ASSERT_EQ(line.length, 600);
    const int ox = line.x - 120, oy = line.y - 250;
    auto rgb = [&](int x, int y) { return screen.pixel(ox + x, oy + y) & 0xFFFFFF; };
    EXPECT_EQ(rgb(150, 75), 0xFFFFFFu);  // white plot area
    EXPECT_EQ(rgb(700, 425), 0xFFFFFFu);
    EXPECT_EQ(rgb(120, 100), 0x000000u);  // black frame, left
    EXPECT_EQ(rgb(400, 50), 0x000000u);   // top
    EXPECT_EQ(rgb(400, 450), 0x000000u);  // bottom
    EXPECT_EQ(rgb(720, 300), 0x000000u);  // right
    EXPECT_EQ(rgb(180, 52), 0x000000u);   // dotted grid line x = 180
    EXPECT_EQ(rgb(180, 53), 0xFFFFFFu);
    EXPECT_EQ(rgb(720, 250), 0x000000u);  // the line ends at the frame

    // A real pointer over the plot: the status bar's read-out appears, and
    // goes when the pointer leaves the plot.
    const int bottom = value("Y") + value("HEIGHT");
    const QRect statusBar(value("X"), bottom - 28, value("WIDTH"), 28);
    Xdotool({"mousemove", std::to_string(ox + 5), std::to_string(oy + 5)});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const QImage away = Screenshot().copy(statusBar);
    Xdotool({"mousemove", std::to_string(ox + 420), std::to_string(oy + 150)});
    QImage over;
    for (int attempt = 0; attempt < 20 && (over.isNull() || over == away); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        over = Screenshot().copy(statusBar);
    }
    EXPECT_NE(over, away) << "the read-out did not change the status bar";
}

// `kelvane FILE` opens the file as Read does: a 24-bit FLAC of a constant
// level draws its flat line where that level lies, not at zero.
TEST_F(RealWindowTest, OpensTheFileNamedOnTheCommandLine) {
    test::TempDir dir;
    const std::vector<std::int16_t> level(11025, 6000);
    ASSERT_EQ(WriteWaveMono(dir.File("level.wav"), 22050, level), std::nullopt);
    const std::string flac = dir.File("level.flac");
    ASSERT_EQ(test::RunProcess("sox", {dir.File("level.wav"), "-b", "24", flac}).status, 0);
    // Where the line must lie: the level as Read takes it, on the waveform's
    // scale (200 pixels for 10240 above the centre line at 250).
    ASSERT_EQ(ReadSignalFile(flac), std::nullopt);
    const int expectedY = TruncToInt(250 - (200.0 / 10240) * instrument.ch1Samples[100]);
    ASSERT_LT(expectedY, 150);

    Start({flac});
    ShowActualPixels();
    QImage screen;
    const RedRun line = WaitForLine(600, screen);
    ASSERT_EQ(line.length, 600);
    // The plot frame's top edge (canvas y = 50) above the line's middle: the
    // first solid black row up (the grid's rows are dotted).
    const int x = line.x + 280;
    const auto black = [&](int px, int py) { return (screen.pixel(px, py) & 0xFFFFFF) == 0; };
    int top = line.y;
    while (top > 0 && !(black(x, top) && black(x + 1, top) && black(x + 2, top))) --top;
    EXPECT_EQ(line.y - top + 50, expectedY);
}

// A session driven by the keyboard alone, as a user without a mouse works:
// Read through Alt+S and its chooser, Fit Level by its shortcut, Load
// Settings... from the Signal menu, a display by its function key. After
// each step the window shows what kelvane-cli draws for the same, pixel for
// pixel, and the title names the file.
TEST_F(RealWindowTest, ADayOfWorkByKeyboardAloneShowsWhatTheCliDraws) {
    test::TempDir files;
    std::vector<std::int16_t> tone(4096);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<std::int16_t>(
            std::lround(20000 * std::sin(2 * M_PI * 440 * static_cast<double>(i) / 8000.0)));
    const std::string wave = files.File("tone.wav"), settings = files.File("log.ini");
    ASSERT_EQ(WriteWaveMono(wave, 8000, tone), std::nullopt);
    ASSERT_EQ(test::RunCli({"render", "--set", "spectrumLogMode=1", "--set", "dbLimit=-60",
                            "--save-settings", settings})
                  .status,
              0);

    Start();
    ShowActualPixels();
    QImage screen;
    const RedRun line = WaitForLine(600, screen);
    ASSERT_EQ(line.length, 600);
    const int ox = line.x - 120, oy = line.y - 250;  // the canvas on the screen

    Keys({"alt+s", "Return"});  // Signal > Read
    Type(wave);
    Keys({"Return"});
    EXPECT_EQ(WaitForTitle("tone.wav - Kelvane"), "tone.wav - Kelvane");
    EXPECT_EQ(WaitForCanvas(ox, oy, Rendered({wave})), 0) << "the read file";

    FocusWindow();     // as a window manager gives it back once the chooser has gone
    Keys({"ctrl+l"});  // Fit Level
    EXPECT_EQ(WaitForCanvas(ox, oy, Rendered({wave, "--command", "33013"})), 0) << "Fit Level";

    Keys({"alt+s", "Down", "Down", "Down", "Return"});  // Signal > Load Settings...
    Type(settings);
    Keys({"Return"});
    FocusWindow();
    Keys({"F7"});  // the power spectrum
    EXPECT_EQ(WaitForCanvas(ox, oy,
                            Rendered({wave, "--command", "33013", "--settings", settings,
                                      "--display", "power"})),
              0)
        << "the loaded settings on the power spectrum";
}

// `kelvane --settings FILE` starts with that set-up: the power spectrum of
// the zero signal in dB is what kelvane-cli draws with the same file.
TEST_F(RealWindowTest, StartsWithTheSettingsFileNamedOnTheCommandLine) {
    test::TempDir files;
    const std::string settings = files.File("log.ini");
    ASSERT_EQ(test::RunCli({"render", "--set", "spectrumLogMode=1", "--set", "dbLimit=-40",
                            "--save-settings", settings})
                  .status,
              0);
    Start({"--settings", settings});
    ShowActualPixels();
    QImage screen;
    const RedRun line = WaitForLine(600, screen);
    ASSERT_EQ(line.length, 600);
    Keys({"F7"});
    EXPECT_EQ(WaitForCanvas(line.x - 120, line.y - 250,
                            Rendered({"--settings", settings, "--display", "power"})),
              0);
}

}  // namespace
}  // namespace kelvane
