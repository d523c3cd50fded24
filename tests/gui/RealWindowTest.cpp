#include <gtest/gtest.h>

#include <QImage>
#include <chrono>
#include <memory>
#include <thread>

#include "support/Process.h"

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
        app_ = std::make_unique<BackgroundProcess>(
            KELVANE_APP, std::vector<std::string>{}, std::vector<std::string>{"DISPLAY=" + display_, "QT_QPA_PLATFORM=xcb"});
        ASSERT_TRUE(app_->started());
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

    BackgroundProcess xserver_{"Xvfb", {"-displayfd", "1", "-screen", "0", "1366x768x24", "-nolisten", "tcp"}};
    std::string display_;
    std::unique_ptr<BackgroundProcess> app_;
};

// The whole window fits the screen, the picture fills its view; in Actual
// Pixels (Ctrl+0, typed) it shows the start display pixel for pixel.
TEST_F(RealWindowTest, FitsASmallScreenAndShowsTheZeroSignalPixelForPixel) {
    std::string window;
    for (int attempt = 0; attempt < 100 && window.empty(); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        const auto found = Xdotool({"search", "--onlyvisible", "--name", "^Kelvane"});
        if (found.status == 0) window = found.out.substr(0, found.out.find('\n'));
    }
    ASSERT_FALSE(window.empty()) << "no Kelvane window";
    const auto geometry = Xdotool({"getwindowgeometry", "--shell", window}).out;
    const auto value = [&](const std::string& key) {
        const auto at = geometry.find(key + "=");
        return at == std::string::npos ? -1 : std::stoi(geometry.substr(at + key.size() + 1));
    };
    EXPECT_GE(value("X"), 0);
    EXPECT_GE(value("Y"), 0);
    EXPECT_LE(value("X") + value("WIDTH"), 1366) << geometry;
    EXPECT_LE(value("Y") + value("HEIGHT"), 768) << geometry;

    Xdotool({"windowfocus", "--sync", window});
    Xdotool({"key", "--window", window, "ctrl+0"});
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

}  // namespace
}  // namespace kelvane
