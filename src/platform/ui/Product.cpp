/*
 * Resolves the help page against the executable's folder, preferring the installed location over
 * the build-tree one, and wraps the result as a file URL.
 */
#include "platform/ui/Product.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace kelvane {

namespace {

QString PageBesideProgram(const QString& relative) {
    const QString path = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(relative);
    // The empty result for a missing file is what lets HelpPagePath fall through to its second
    // location.
    return QFileInfo::exists(path) ? QDir::cleanPath(path) : QString();
}

}  // namespace

QString InstalledHelpPage() {
    return PageBesideProgram(QStringLiteral("../share/kelvane/html/index.htm"));
}

QString HelpPagePath() {
    const QString installed = InstalledHelpPage();
    return installed.isEmpty() ? PageBesideProgram(QStringLiteral("html/index.htm")) : installed;
}

QUrl HomePageUrl() {
    return QUrl::fromLocalFile(HelpPagePath());
}

}  // namespace kelvane
