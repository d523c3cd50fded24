#pragma once

#include <string>

namespace kelvane {

// Rules of the "Generator Parameters" dialog.
struct GeneratorFields {
    int work = 0;    // selected radio: 0 "cycle", 1 "single", -1 none
    int source = 0;  // 0 "CH1", 1 "CH2", 2 "CH1&&2", -1 none
    std::string sampleRate, length, refreshMs;
    int type[2] = {0, 0};   // list selections, -1 none
    std::string par[2][3];  // Par1..Par3 of each channel, "%f"
};
GeneratorFields OpenGeneratorFields();

// "Set": single mode when "single" is selected; the source; the sample rate
// (at least 1); the length rounded up to a multiple of 1024 (200000 above
// 204800); the refresh period as typed; both types; the six Par values.
void SetGeneratorFields(const GeneratorFields& fields);

}  // namespace kelvane
