#pragma once

#include <QWidget>
#include <functional>

namespace kelvane {

class PlotCanvas;

// A dialog's small plot, drawn by a routine of the core on a canvas the size
// of the widget (in dialog pixels) on every paint.
class DialogPlot : public QWidget {
    Q_OBJECT
  public:
    DialogPlot(std::function<void(PlotCanvas&)> draw, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::function<void(PlotCanvas&)> draw_;
};

// The plot with the dialog's static texts around it: `top` and `bottom` at the
// ends of the vertical axis, `left`, `middle` and `right` under the horizontal
// one (empty texts are left out).
struct AxisTexts {
    const char* top = "";
    const char* bottom = "";
    const char* left = "";
    const char* middle = "";
    const char* right = "";
};
QWidget* WithAxisTexts(DialogPlot* plot, const AxisTexts& texts);

}  // namespace kelvane
