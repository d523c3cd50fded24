#pragma once

#include <string>

namespace kelvane {

struct InstrumentState;
class PlotCanvas;

// The "Data copy" text of the curve table: the column count, the literal line
// "512", then 513 rows (row 0 the abscissa steps, rows 1..512 the values) of
// columns 1..copyColumnCount, each value "%f", tab-separated, CR LF line ends.
// The string is sized to what it holds, however large the values.
std::string CurveDataText(const InstrumentState& record);

// What "Data copy" exports after a redraw on `canvas`: the display's own
// table when it wrote one, else the curve table's text.
std::string DataCopyText(const PlotCanvas& canvas, const InstrumentState& record);
// The same as comma-separated values (a display's own table with its tabs
// turned to commas).
std::string DataCopyCsv(const PlotCanvas& canvas, const InstrumentState& record);

// The same table as comma-separated values for spreadsheets: a header row
// "row,curve 1,curve 2,...", the row "step" with each curve's abscissa step,
// then rows 1..512 with their values; "%.17g" so no digit is lost; LF line
// ends.
std::string CurveDataCsv(const InstrumentState& record);

}  // namespace kelvane
