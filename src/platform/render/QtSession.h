#pragma once

#include <memory>

class QGuiApplication;

namespace kelvane {

// The Qt GUI session of a program without windows (the CLI, the render tests)
// for its lifetime: the offscreen platform, so it runs with no display, and
// the C number format for every printf-style label.
class OffscreenGui {
  public:
    OffscreenGui(int& argc, char** argv);
    ~OffscreenGui();
    OffscreenGui(const OffscreenGui&) = delete;
    OffscreenGui& operator=(const OffscreenGui&) = delete;

  private:
    std::unique_ptr<QGuiApplication> app_;
};

// Undoes two side effects of Qt's start-up; call it right after the
// application object is made:
// - Qt switches the process to the user's locale, but labels and exported
//   numbers must keep a point as decimal separator;
// - on x86 CPUs with AVX, start-up leaves the upper halves of the vector
//   registers in use, which makes all later SSE arithmetic (every transform,
//   every generated sample) run about ten times slower until cleared.
void RestoreProcessDefaults();

}  // namespace kelvane
