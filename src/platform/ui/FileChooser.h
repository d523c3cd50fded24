#pragma once

#include <QString>
#include <string>

class QWidget;

namespace kelvane {

// Qt's name filter of a chooser filter written "Data Files (*.wav)|*.wav|":
// each (description, pattern) pair becomes one entry, ";;"-separated.
QString QtNameFilter(const std::string& filter);

// The file choosers of the window: each starts in the folder last chosen by
// a chooser with the same name filter (or at `start` when given) and
// remembers the new one. Empty on Cancel.
QString ChooseFileToOpen(QWidget* parent, const QString& title, const QString& nameFilter,
                         const QString& start = QString());
QString ChooseFileToSave(QWidget* parent, const QString& title, const QString& nameFilter);

}  // namespace kelvane
