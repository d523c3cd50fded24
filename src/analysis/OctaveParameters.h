#pragma once

#include <string>

namespace kelvane {

// Rules of the "Octave Spectrum Parameter" dialog.
struct OctaveFields {
    int weighting = 0;  // selected radio: 0 "Linear", 1 "A", 2 "B", 3 "C"; -1 none
    int window = 0;     // 0 "Rect.", 1 "Hann.", 2 "Hamm.", 3 "Flat"; -1 none
    int mode = 0;       // 0 "Linear", 1 "Log"; -1 none
    std::string dbLimit;
};
OctaveFields OpenOctaveFields();

// "Set": each group's selection (0 when none is selected) and the DB Limit as
// a signed integer (0 when it is not one), without range checks.
void SetOctaveFields(const OctaveFields& fields);

}  // namespace kelvane
