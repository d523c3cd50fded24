#pragma once

#include <QString>
#include <string>

namespace kelvane {

// Qt's name filter of a chooser filter written "Data Files (*.wav)|*.wav|":
// each (description, pattern) pair becomes one entry, ";;"-separated.
QString QtNameFilter(const std::string& filter);

}  // namespace kelvane
