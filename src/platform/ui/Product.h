#pragma once

#include <QString>
#include <QUrl>

#include "core/Version.h"

namespace kelvane {

// Names and addresses the desktop instrument shows.
inline const QString kProductVersion = QStringLiteral("Kelvane ") + QString::fromLatin1(kVersion);
inline const QString kCaption =
    QStringLiteral("Kelvane -- two-channel signal analyser by the Kelvane developers");
inline const QString kCredit = QStringLiteral("Written by the Kelvane developers.");
inline const QString kContactMail = QStringLiteral("kelvane@example.org");

// The help page shipped with the program: share/kelvane/html/index.htm beside
// its bin folder once installed, else html/index.htm next to the executable
// (a build tree). Empty when neither exists.
QString HelpPagePath();
// The installed help page only; empty when the program runs uninstalled.
QString InstalledHelpPage();

// The product's home page; until it has its own site, the help page.
QUrl HomePageUrl();

}  // namespace kelvane
