#pragma once

#include <string>

namespace kelvane {

// Saving what the view shows to files, with the writers kelvane-cli uses:
// "Save Picture..." writes the canvas as PNG (the file --png writes), "Save
// Data..." the Data copy text (the file --data writes), or CSV when the name
// ends in ".csv". A name without an extension gets ".png" or ".txt". A file
// that cannot be written is reported and its old contents stay.
void SavePictureCommand();
void SaveDataCommand();

// What "Data copy" and "Save Data..." export: the table of the display the
// view shows (its own, or the curve table), as text or as CSV.
std::string ShownDataText(bool csv);

inline constexpr const char* kPictureFilter = "PNG Images (*.png)|*.png|";
inline constexpr const char* kDataFilter = "Text Files (*.txt)|*.txt|CSV Files (*.csv)|*.csv|";

// `path`, with `extension` added when its file name has none.
std::string WithExtension(const std::string& path, const char* extension);

}  // namespace kelvane
