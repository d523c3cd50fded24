#pragma once

#include <memory>

class QGuiApplication;

namespace kelvane {

// The Qt GUI session of a program without windows (the CLI, the render tests):
// the offscreen platform, so it runs with no display, and the C number format
// for every printf-style label.
std::unique_ptr<QGuiApplication> StartOffscreenGui(int& argc, char** argv);

// Qt switches the process to the user's locale when it starts; labels and
// exported numbers must keep a point as decimal separator.
void KeepCNumberFormat();

}  // namespace kelvane
