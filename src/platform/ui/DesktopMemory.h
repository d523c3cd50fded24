#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kelvane {

// What the desktop instrument remembers from one session to the next
// (QSettings: ~/.config/Kelvane/Kelvane.conf), none of it instrument data:
// the window's place and size and Actual Pixels, the last folder of each
// kind of file chooser, the chosen sound devices, and the recent files.
namespace memory {

QByteArray WindowGeometry();
void SetWindowGeometry(const QByteArray& geometry);
bool ActualPixels();
void SetActualPixels(bool actual);

// The folder a file chooser of `kind` (its name filter) last chose in; empty
// for none yet.
QString LastFolder(const QString& kind);
void SetLastFolder(const QString& kind, const QString& chosenFile);

QString InputDevice();
QString OutputDevice();
void SetDevices(const QString& input, const QString& output);

// The files read last, newest first, at most four.
inline constexpr int kRecentFiles = 4;
QStringList RecentFiles();
void AddRecentFile(const QString& path);
void RemoveRecentFile(const QString& path);

}  // namespace memory

}  // namespace kelvane
