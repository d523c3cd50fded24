#include "platform/ui/Product.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace kelvane {

QString HelpPagePath() {
    const QDir programDir(QCoreApplication::applicationDirPath());
    for (const QString& candidate :
         {QStringLiteral("html/index.htm"), QStringLiteral("../share/kelvane/html/index.htm")}) {
        const QString path = programDir.absoluteFilePath(candidate);
        if (QFileInfo::exists(path)) return QDir::cleanPath(path);
    }
    return {};
}

QUrl HomePageUrl() {
    return QUrl::fromLocalFile(HelpPagePath());
}

}  // namespace kelvane
