/*
 * Keeps the desktop's small preferences in QSettings. Each getter and setter builds its own
 * default QSettings, so the functions share no state except the settings store. The chooser
 * folders are keyed per filter through FolderKey. The recent-files list is cleaned each time it is
 * read: empty entries are dropped and the list is cut to kRecentFiles. Adding or removing a file
 * rewrites the whole list.
 */
#include "platform/ui/DesktopMemory.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QSettings>

namespace kelvane::memory {

namespace {

// A settings key for a chooser kind: its filter text, hashed so the key
// holds no characters QSettings treats specially.
QString FolderKey(const QString& kind) {
    // The key is "folders/" plus the first 16 hex digits of the SHA-1 of the kind's UTF-8 text, so
    // every key has 24 characters however long the filter is.
    return QStringLiteral("folders/") +
           QString::fromLatin1(
               QCryptographicHash::hash(kind.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

}  // namespace

QByteArray WindowGeometry() {
    return QSettings().value(QStringLiteral("window/geometry")).toByteArray();
}

void SetWindowGeometry(const QByteArray& geometry) {
    QSettings().setValue(QStringLiteral("window/geometry"), geometry);
}

bool ActualPixels() {
    // Reads false when the key has never been written.
    return QSettings().value(QStringLiteral("window/actualPixels"), false).toBool();
}

void SetActualPixels(bool actual) {
    QSettings().setValue(QStringLiteral("window/actualPixels"), actual);
}

QString LastFolder(const QString& kind) {
    return QSettings().value(FolderKey(kind)).toString();
}

void SetLastFolder(const QString& kind, const QString& chosenFile) {
    // Stores the chosen file's folder, not the file. "/home/a/x.wav" stores "/home/a". A relative
    // name is first resolved against the current directory.
    QSettings().setValue(FolderKey(kind), QFileInfo(chosenFile).absolutePath());
}

QString InputDevice() {
    return QSettings().value(QStringLiteral("devices/input")).toString();
}

QString OutputDevice() {
    return QSettings().value(QStringLiteral("devices/output")).toString();
}

void SetDevices(const QString& input, const QString& output) {
    QSettings settings;
    settings.setValue(QStringLiteral("devices/input"), input);
    settings.setValue(QStringLiteral("devices/output"), output);
}

QStringList RecentFiles() {
    QStringList files = QSettings().value(QStringLiteral("recentFiles")).toStringList();
    // Empty entries are dropped before the cut, so they never take one of the kRecentFiles places.
    files.removeAll(QString());
    return files.mid(0, kRecentFiles);
}

void AddRecentFile(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList files = RecentFiles();
    // Removing the absolute path first moves an entry that is already there to the front instead
    // of listing it twice. [a,b,c,d] plus c gives [c,a,b,d]. A new e gives [e,a,b,c,d], which the
    // cut shortens to [e,a,b,c].
    files.removeAll(absolute);
    files.prepend(absolute);
    QSettings().setValue(QStringLiteral("recentFiles"), files.mid(0, kRecentFiles));
}

void RemoveRecentFile(const QString& path) {
    QStringList files = RecentFiles();
    // The path is compared as given, not made absolute. It removes an entry only if it matches the
    // stored absolute form exactly.
    files.removeAll(path);
    QSettings().setValue(QStringLiteral("recentFiles"), files);
}

}  // namespace kelvane::memory
