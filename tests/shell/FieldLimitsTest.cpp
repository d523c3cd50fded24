#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <string>
#include <vector>

#include "core/CommandIds.h"
#include "core/InstrumentState.h"
#include "core/NumberText.h"
#include "core/PlotView.h"
#include "core/StateFields.h"
#include "render/FontPainter.h"
#include "shell/CommandSet.h"
#include "shell/DisplayRegistry.h"
#include "shell/RedrawView.h"
#include "shell/TickSteps.h"
#include "support/FakeHost.h"
#include "support/Instrument.h"

namespace kelvane {
namespace {

// The values at the edges of what a field can hold: the int limits, the
// largest finite doubles and the smallest denormal, and the values around 0.
std::vector<std::string> LimitsOf(FieldKind kind) {
    if (kind == FieldKind::Int) return {std::to_string(INT_MIN), "-1", "0", "1", std::to_string(INT_MAX)};
    return {"-1.7976931348623157e308", "-4.9e-324", "0", "1e300", "1.7976931348623157e308"};
}

// Puts the value into the field whatever the field's rule allows: the
// displays must stay safe for every value the type holds.
void WriteRaw(const StateField& field, const std::string& value) {
    void* address = field.address(instrument);
    if (field.kind == FieldKind::Int) *static_cast<int*>(address) = *ParseInt(value);
    if (field.kind == FieldKind::Double) *static_cast<double*>(address) = *ParseDouble(value);
}

class FieldLimitsTest : public test::InstrumentTest,
                        public ::testing::WithParamInterface<std::string> {
  protected:
    test::FakeHost fakeHost;
    FontPainter painter;  // labels are painted: their positions reach the raster arithmetic
    OffscreenView view{1024, 720, &painter};
};

// Every display redraws, the generator ticks and the view commands run for
// each limit value of the field; run under the sanitizers, any undefined
// behaviour or read outside a buffer fails the test.
TEST_P(FieldLimitsTest, EveryDisplayAndTickIsSafeAtTheLimits) {
    const StateField* field = FindStateField(GetParam());
    ASSERT_NE(field, nullptr);
    for (const std::string& value : LimitsOf(field->kind)) {
        SCOPED_TRACE(GetParam() + "=" + value);
        test::ResetInstrument();
        const CurrentPlotView current(view);
        WriteRaw(*field, value);
        for (const DisplayEntry& display : Displays()) {
            for (int channels : {1, 3}) {
                const int savedMode = instrument.displayMode;
                const int savedChannels = instrument.channelView;
                instrument.displayMode = display.mode;
                instrument.channelView = channels;
                RedrawView(&view);
                instrument.displayMode = savedMode;
                instrument.channelView = savedChannels;
            }
        }
        RedrawView(&view);  // the field may itself be the mode or the channel choice
        for (int command : {CmdMoveRight, CmdMoveLeft, CmdCompress, CmdEnlarge, CmdScaleUp,
                            CmdScaleDown, CmdDataCopy}) {
            RunCommand(command);
        }
        instrument.generatorActive = 1;
        CycleTick();
    }
}

// The numeric fields; texts have no limits beyond their length, which the
// field table checks.
std::vector<std::string> FieldNames() {
    std::vector<std::string> names;
    for (const StateField& field : StateFields()) {
        if (field.kind != FieldKind::Text) names.emplace_back(field.name);
    }
    return names;
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name;
    for (char c : info.param)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(AllFields, FieldLimitsTest, ::testing::ValuesIn(FieldNames()), TestName);

}  // namespace
}  // namespace kelvane
