#include "platform/ui/FileChooser.h"

#include <QStringList>

namespace kelvane {

QString QtNameFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString pattern = QString(parts[i + 1]).replace(';', ' ');
        if (description.isEmpty()) continue;
        entries << (description.contains('(') ? description : description + " (" + pattern + ")");
    }
    return entries.join(QStringLiteral(";;"));
}

}  // namespace kelvane
