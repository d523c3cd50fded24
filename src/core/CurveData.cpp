#include "core/CurveData.h"

#include <algorithm>

#include "core/InstrumentState.h"
#include "core/Numeric.h"

namespace kelvane {

std::string CurveDataText(const InstrumentState& record) {
    // Columns 1..9 exist in the table; a count outside that range is held to it.
    const int columns = std::clamp(record.copyColumnCount, 0, CopyColumns - 1);
    std::string text = Format("%d\r\n", columns);
    text += "512\r\n";
    if (columns == 0) return text;
    text.reserve(text.size() + static_cast<std::size_t>(513 * columns * 16));
    for (int i = 0; i <= 512; ++i) {
        for (int j = 1; j <= columns; ++j) {
            text += Format("%f", record.copyTable[j][i]);
            text += j < columns ? "\t" : "\r\n";
        }
    }
    return text;
}

}  // namespace kelvane
