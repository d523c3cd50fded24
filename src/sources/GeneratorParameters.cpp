/*
 * Converts between the instrument's generator settings and the text and selections of the
 * generator dialog. OpenGeneratorFields fills the fields from the settings, and SetGeneratorFields
 * writes edited fields back.
 */
#include "sources/GeneratorParameters.h"

#include <algorithm>

#include "core/DialogText.h"
#include "core/InstrumentState.h"
#include "core/Numeric.h"

namespace kelvane {

namespace {

double* ParField(int channel, int which) {
    // which selects Par1, Par2 or Par3 (0..2), and channel selects 0 or 1 within that array.
    double* fields[3] = {instrument.generatorPar1, instrument.generatorPar2,
                         instrument.generatorPar3};
    return &fields[which][channel];
}

int RadioOf(int value, int count) {
    // An out-of-range setting shows no selection; for example, type 9 with 7 types gives -1.
    return value >= 0 && value < count ? value : -1;
}

}  // namespace

GeneratorFields OpenGeneratorFields() {
    GeneratorFields fields;
    fields.work = RadioOf(instrument.generatorSingle, 2);
    fields.source = RadioOf(instrument.generatorSource, 3);
    fields.sampleRate = DialogInt(instrument.generatorSampleRate);
    fields.length = DialogInt(instrument.generatorLength);
    fields.refreshMs = DialogInt(instrument.generatorRefreshMs);
    for (int c = 0; c < 2; ++c) {
        fields.type[c] = RadioOf(instrument.generatorType[c], 7);
        for (int p = 0; p < 3; ++p)
            fields.par[c][p] = Format("%f", *ParField(c, p));
    }
    return fields;
}

void SetGeneratorFields(const GeneratorFields& fields) {
    instrument.generatorSingle = fields.work == 1 ? 1 : 0;
    // A source of -1 or any unknown value falls back to 0, which is CH1.
    instrument.generatorSource = fields.source == 1 || fields.source == 2 ? fields.source : 0;
    // A rate typed as 0 or below becomes 1, so later divisions by the rate have a nonzero divisor.
    instrument.generatorSampleRate = std::max(ReadDialogInt(fields.sampleRate), 1);
    instrument.generatorLength = RoundDialogLength(ReadDialogInt(fields.length));
    instrument.generatorRefreshMs = ReadDialogInt(fields.refreshMs);
    for (int c = 0; c < 2; ++c) {
        // The type is stored as selected, so -1 passes through; GenerateWaveform writes nothing
        // for it.
        instrument.generatorType[c] = fields.type[c];
        for (int p = 0; p < 3; ++p)
            *ParField(c, p) = ReadDialogDouble(fields.par[c][p]);
    }
}

}  // namespace kelvane
