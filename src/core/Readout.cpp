#include "core/Readout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/Numeric.h"

namespace kelvane {

namespace {

// A value and its unit: "0.01234 s", "1024".
std::string Quantity(double value, std::string_view unit) {
    std::string text = Format("%.6g", value);
    if (!unit.empty()) text.append(" ").append(unit);
    return text;
}

// Where `at` lies between `from` (value `a`) and `to` (value `b`).
double Between(int at, int from, int to, double a, double b) {
    return from == to ? a : a + (b - a) * (at - from) / static_cast<double>(to - from);
}

std::string NearestMark(const PlotAxes& axes, double x) {
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < axes.markX.size(); ++i) {
        if (std::abs(axes.markX[i] - x) < std::abs(axes.markX[nearest] - x)) nearest = i;
    }
    const std::string name = nearest < axes.markNames.size()
                                 ? axes.markNames[nearest]
                                 : Quantity(axes.markX[nearest], axes.xUnit);
    return " | nearest " + name + ": " + Quantity(axes.markValue[nearest], axes.yUnit);
}

}  // namespace

std::optional<std::string> ReadoutAt(const PlotCanvas& canvas, int x, int y) {
    for (const PlotAxes& axes : canvas.axes) {
        if (x < axes.left || x > axes.right || y < axes.top || y > axes.bottom) continue;
        const double along = Between(x, axes.left, axes.right, axes.xLeft, axes.xRight);
        std::string text = std::string(axes.xName) + " = " + Quantity(along, axes.xUnit);
        if (axes.yBottom != axes.yTop) {
            const double up = Between(y, axes.bottom, axes.top, axes.yBottom, axes.yTop);
            text.append(", ").append(axes.yName).append(" = ").append(Quantity(up, axes.yUnit));
        } else {
            text = std::string(axes.yName) + ": " + text;  // a strip without a vertical scale
        }
        if (!axes.markX.empty() && axes.markX.size() == axes.markValue.size()) text += NearestMark(axes, along);
        return text;
    }
    return std::nullopt;
}

std::string AxesText(const PlotCanvas& canvas) {
    std::string text;
    for (const PlotAxes& a : canvas.axes) {
        text += Format("%d\t%d\t%d\t%d\t%.17g\t%.17g\t%.17g\t%.17g\t", a.left, a.top, a.right, a.bottom, a.xLeft,
                       a.xRight, a.yBottom, a.yTop);
        for (const char* part : {a.xName, a.xUnit, a.yName, a.yUnit})
            text.append(part).append("\t");
        text += std::to_string(a.markX.size()) + '\n';
    }
    return text;
}

}  // namespace kelvane
