#pragma once

#include <QString>
#include <QUrl>

namespace kelvane {

// Names and addresses the desktop instrument shows.
inline const QString kProductVersion = QStringLiteral("Kelvane 3.00");
inline const QString kCaption =
    QStringLiteral("Kelvane -- two-channel signal analyser by the Kelvane developers");
inline const QString kCredit = QStringLiteral("Written by the Kelvane developers.");
inline const QString kContactMail = QStringLiteral("kelvane@example.org");

// The help page shipped with the program: html/index.htm next to the
// executable, or share/kelvane/html/index.htm beside its bin folder once
// installed. Empty when neither exists.
QString HelpPagePath();

// The product's home page; until it has its own site, the help page.
QUrl HomePageUrl();

}  // namespace kelvane
