/*
 * Turns chooser filters into Qt name filters. It wraps QFileDialog's open and save choosers so
 * that each one starts in the folder remembered for its name filter and records the new folder
 * afterwards.
 */
#include "platform/ui/FileChooser.h"

#include <QFileDialog>
#include <QStringList>

#include "platform/ui/DesktopMemory.h"

namespace kelvane {

QString QtNameFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList entries;
    // Parts are taken in pairs, and a lone last part is ignored. "Data Files (*.wav)|*.wav|"
    // splits into three parts, the last one empty, and yields one entry.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        // Semicolons between patterns become the spaces Qt expects, so "*.wav;*.aif" becomes
        // "*.wav *.aif".
        const QString pattern = QString(parts[i + 1]).replace(';', ' ');
        if (description.isEmpty()) continue;
        // A description that already holds a parenthesis is used as it stands. Otherwise the
        // pattern is appended, so "Sound|*.wav" gives "Sound (*.wav)".
        entries << (description.contains('(') ? description : description + " (" + pattern + ")");
    }
    return entries.join(QStringLiteral(";;"));
}

QString ChooseFileToOpen(QWidget* parent, const QString& title, const QString& nameFilter,
                         const QString& start) {
    const QString chosen = QFileDialog::getOpenFileName(
        parent, title, start.isEmpty() ? memory::LastFolder(nameFilter) : start, nameFilter);
    // Only a non-empty choice is remembered, so Cancel keeps the previous folder.
    if (!chosen.isEmpty()) memory::SetLastFolder(nameFilter, chosen);
    return chosen;
}

QString ChooseFileToSave(QWidget* parent, const QString& title, const QString& nameFilter) {
    const QString chosen =
        QFileDialog::getSaveFileName(parent, title, memory::LastFolder(nameFilter), nameFilter);
    if (!chosen.isEmpty()) memory::SetLastFolder(nameFilter, chosen);
    return chosen;
}

}  // namespace kelvane
