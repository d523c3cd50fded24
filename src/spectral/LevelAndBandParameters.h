#pragma once

#include <string>

namespace kelvane {

// Rules of the "Spectrum Parameters" dialog: the level mode of the spectrum
// displays and the bottom of their dB axis.

struct SpectrumFields {
    int mode;  // the selected radio: 0 "Linear", 1 "Log", -1 none
    std::string dbLimit;
};
SpectrumFields OpenSpectrumFields();

// "Set": spectrumLogMode 1 when "Log" is selected, else 0; dbLimit the field
// read as a signed integer (0 when it is not one), taken as typed.
void SetSpectrumFields(const SpectrumFields& fields);

// Rules of the "Zoom Spectrum Parameters" dialog: the zoom band.
struct ZoomFields {
    std::string low;   // "%f"
    std::string high;  // "%f"
};
ZoomFields OpenZoomFields();

// "Set": each field's leading number (0.0 without one), then with h the
// integer half of sampleRate: low raised to 0, low lowered to h, high raised
// to low, high lowered to h.
void SetZoomFields(const ZoomFields& fields);

}  // namespace kelvane
