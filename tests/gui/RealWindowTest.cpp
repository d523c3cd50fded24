#include <gtest/gtest.h>

#include <QImage>
#include <chrono>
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

// Starts the real instrument in an X server of its own and reads the start
// display off a screenshot of that server.
TEST(RealWindowTest, StartsWithTheWaveformOfTheZeroSignal) {
    BackgroundProcess xserver(
        "Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    ASSERT_TRUE(xserver.started());
    // Appended rather than concatenated: GCC 12 at -O3 reports a false
    // -Wrestrict overlap for ":" + std::string.
    std::string display = ":";
    display.append(xserver.ReadLine(10000));
    ASSERT_GT(display.size(), 1u) << "Xvfb did not start";
    BackgroundProcess app(KELVANE_APP, {}, {"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb"});
    ASSERT_TRUE(app.started());

    RedRun line;
    QImage screen;
    for (int attempt = 0; attempt < 100 && line.length < 600; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        ASSERT_TRUE(app.Running()) << "kelvane ended";
        const auto shot =
            test::RunProcess("import", {"-display", display, "-window", "root", "png:-"});
        if (shot.status != 0) continue;
        screen = QImage::fromData(reinterpret_cast<const uchar*>(shot.out.data()),
                                  static_cast<int>(shot.out.size()), "PNG");
        line = LongestRedRun(screen);
    }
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
}

}  // namespace
}  // namespace kelvane
