/*
 * Builds the "Data copy" text and CSV of the instrument's curve table, or uses a display's own
 * data table when the last redraw on the canvas left one. Both table writers clamp the column
 * count first and emit 513 rows, with row 0 holding the abscissa steps.
 */
#include "core/CurveData.h"

#include <algorithm>

#include "core/InstrumentState.h"
#include "core/Numeric.h"
#include "core/PlotCanvas.h"

namespace kelvane {

namespace {

// Columns 1..9 exist in the table; a count outside that range is held to it.
int ColumnCount(const InstrumentState& record) {
    // Keeps the 1-based column index within copyTable; a negative count gives 0 columns, so only
    // the header lines are written.
    return std::clamp(record.copyColumnCount, 0, CopyColumns - 1);
}

}  // namespace

std::string CurveDataText(const InstrumentState& record) {
    const int columns = ColumnCount(record);
    std::string text = Format("%d\r\n", columns);
    text += "512\r\n";
    if (columns == 0) return text;
    // The reserve assumes about 16 characters per value. Format grows the string as needed, so
    // longer values only cost reallocations.
    text.reserve(text.size() + static_cast<std::size_t>(513 * columns * 16));
    for (int i = 0; i <= 512; ++i) {
        for (int j = 1; j <= columns; ++j) {
            text += Format("%f", record.copyTable[j][i]);
            text += j < columns ? "\t" : "\r\n";
        }
    }
    return text;
}

std::string CurveDataCsv(const InstrumentState& record) {
    const int columns = ColumnCount(record);
    std::string text = "row";
    for (int j = 1; j <= columns; ++j)
        text += Format(",curve %d", j);
    text += "\n";
    if (columns == 0) return text;
    for (int i = 0; i <= 512; ++i) {
        // Row 0 is labelled "step"; rows 1..512 are labelled by their number.
        text += i == 0 ? std::string("step") : std::to_string(i);
        for (int j = 1; j <= columns; ++j)
            text += Format(",%.17g", record.copyTable[j][i]);
        text += "\n";
    }
    return text;
}

std::string DataCopyText(const PlotCanvas& canvas, const InstrumentState& record) {
    return canvas.dataTable ? canvas.dataTable->Text() : CurveDataText(record);
}

std::string DataCopyCsv(const PlotCanvas& canvas, const InstrumentState& record) {
    if (!canvas.dataTable) return CurveDataCsv(record);
    std::string text = canvas.dataTable->Text();
    // Only tabs are turned into commas; the line ends stay as the display's table wrote them.
    std::replace(text.begin(), text.end(), '\t', ',');
    return text;
}

}  // namespace kelvane
