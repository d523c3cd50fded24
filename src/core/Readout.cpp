/*
 * Turns a canvas point back into plot values, using the plot areas a display recorded on its
 * canvas. ReadoutAt walks canvas.axes in order and uses the first area whose pixel rectangle holds
 * the point. It maps x and y back to axis values by linear or logarithmic interpolation between
 * the edges. Where the area has them, it then adds the nearest curve mark and the value of the
 * cell under the point. AxesText writes the same records out as tab-separated lines, with %.17g so
 * the doubles read back exactly.
 */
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
    // Linear interpolation with a zero-width span returning `a`. For example, at 60 between 10
    // (value 0) and 110 (value 2) gives 0 + 2 * 50 / 100 = 1.
    return from == to ? a : a + (b - a) * (at - from) / static_cast<double>(to - from);
}

// The abscissa at x: linear between the edges, or logarithmic.
double Abscissa(const PlotAxes& axes, int x) {
    // Logarithmic only when both edge values are positive, since log of zero or a negative is
    // undefined; otherwise the axis is read linearly. Halfway between 10 and 1000 gives exp of the
    // mean log, which is 100.
    if (axes.xLog && axes.xLeft > 0 && axes.xRight > 0) {
        return std::exp(
            Between(x, axes.left, axes.right, std::log(axes.xLeft), std::log(axes.xRight)));
    }
    return Between(x, axes.left, axes.right, axes.xLeft, axes.xRight);
}

// The mark nearest to x (markX rising: a binary search).
std::size_t NearestIndex(const std::vector<double>& marks, double x) {
    // lower_bound finds the first mark not below x. Past the end means the last mark is nearest. A
    // tie goes to the lower mark: for marks {1, 3, 5} and x = 4, i starts at 2 and moves to 1.
    const auto after = std::lower_bound(marks.begin(), marks.end(), x);
    std::size_t i = static_cast<std::size_t>(after - marks.begin());
    if (i == marks.size()) return i - 1;
    if (i > 0 && std::abs(marks[i - 1] - x) <= std::abs(marks[i] - x)) --i;
    return i;
}

std::string NearestMark(const PlotAxes& axes, double x) {
    // The binary search needs ascending marks, so unsorted marks fall back to a linear scan where
    // strict < keeps the first of equal distances.
    const bool rising = std::is_sorted(axes.markX.begin(), axes.markX.end());
    std::size_t nearest = 0;
    if (rising) {
        nearest = NearestIndex(axes.markX, x);
    } else {
        for (std::size_t i = 1; i < axes.markX.size(); ++i) {
            if (std::abs(axes.markX[i] - x) < std::abs(axes.markX[nearest] - x)) nearest = i;
        }
    }
    // Marks without a name are called by their formatted abscissa.
    const std::string name = nearest < axes.markNames.size()
                                 ? axes.markNames[nearest]
                                 : Quantity(axes.markX[nearest], axes.xUnit);
    std::string text = " | nearest " + name + ": ";
    if (axes.markSeries.empty()) return text + Quantity(axes.markValue[nearest], axes.yUnit);
    // A series shorter than the marks shows "-" at this mark rather than reading past its end.
    for (std::size_t s = 0; s < axes.markSeries.size(); ++s) {
        const PlotAxes::Series& series = axes.markSeries[s];
        if (s > 0) text += ", ";
        text +=
            series.name + " " +
            (nearest < series.values.size() ? Quantity(series.values[nearest], axes.yUnit) : "-");
    }
    return text;
}

}  // namespace

std::optional<std::string> ReadoutAt(const PlotCanvas& canvas, int x, int y) {
    for (const PlotAxes& axes : canvas.axes) {
        if (x < axes.left || x > axes.right || y < axes.top || y > axes.bottom) continue;
        const double along = Abscissa(axes, x);
        std::string text = std::string(axes.xName) + " = " + Quantity(along, axes.xUnit);
        if (axes.yBottom != axes.yTop) {
            // Pixel rows grow downwards, so `bottom` carries yBottom and `top` carries yTop.
            const bool logarithmic = axes.yLog && axes.yBottom > 0 && axes.yTop > 0;
            const double up = logarithmic
                                  ? std::exp(Between(y, axes.bottom, axes.top,
                                                     std::log(axes.yBottom), std::log(axes.yTop)))
                                  : Between(y, axes.bottom, axes.top, axes.yBottom, axes.yTop);
            text.append(", ").append(axes.yName).append(" = ").append(Quantity(up, axes.yUnit));
        } else {
            text = std::string(axes.yName) + ": " + text;  // a strip without a vertical scale
        }
        // ReadoutAt only calls NearestMark when there are marks and either one value per mark or
        // per-series values, so NearestMark's indexing stays in range.
        const bool marked = !axes.markX.empty() && (axes.markX.size() == axes.markValue.size() ||
                                                    !axes.markSeries.empty());
        if (marked) text += NearestMark(axes, along);
        const std::size_t width = static_cast<std::size_t>(axes.right - axes.left + 1);
        // Cells are row-major over the area's inclusive width. With left 120 and right 131 the
        // width is 12, so x = 125 two rows below top gives cell 2 * 12 + 5 = 29.
        const std::size_t cell = static_cast<std::size_t>(y - axes.top) * width +
                                 static_cast<std::size_t>(x - axes.left);
        if (axes.cells && cell < axes.cells->size() && !std::isnan((*axes.cells)[cell])) {
            text.append(", ")
                .append(axes.cellName)
                .append(" = ")
                .append(Quantity((*axes.cells)[cell], axes.cellUnit));
        }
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
