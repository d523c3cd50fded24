/*
 * Opens and applies the measurement dialog's two fields. Opening reads them from the instrument
 * state, with the fundamental in up to 15 significant digits. Setting trims blanks and passes both
 * fields by name to WriteStateFields, which checks and stores them.
 */
#include "measurement/MeasurementParameters.h"

#include <utility>

#include "core/InstrumentState.h"
#include "core/NumberText.h"
#include "core/Numeric.h"
#include "core/StateFields.h"

namespace kelvane {

MeasurementFields OpenMeasurementFields() {
    return {std::to_string(instrument.measureLength),
            Format("%.15g", instrument.measureFundamental)};
}

std::optional<std::string> SetMeasurementFields(const MeasurementFields& f) {
    // The names must match the instrument's state fields; the first refusal comes back as the
    // message.
    const std::pair<std::string_view, std::string> values[] = {
        {"measureLength", std::string(TrimBlanks(f.length))},
        {"measureFundamental", std::string(TrimBlanks(f.fundamental))},
    };
    return WriteStateFields(instrument, values);
}

}  // namespace kelvane
