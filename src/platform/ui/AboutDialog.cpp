/*
 * Builds the About dialog: the application icon at 32 by 32 pixels beside a column of product,
 * credit, contact, home-page and help lines, with an OK button below. The home-page and help lines
 * come from InstalledHelpPage. An empty result shows a note in place of the page's file URL and
 * path.
 */
#include "platform/ui/AboutDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/Icons.h"
#include "platform/ui/Product.h"

namespace kelvane {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("About"));
    auto* icon = new QLabel;
    icon->setPixmap(ApplicationIcon().pixmap(32, 32));
    auto* lines = new QVBoxLayout;
    lines->addWidget(new QLabel(kProductVersion));
    lines->addWidget(new QLabel(kCredit));
    lines->addWidget(new QLabel(QStringLiteral("Contact: ") + kContactMail));
    // Only what an installed program has: never a path of a build tree.
    const QString installed = InstalledHelpPage();
    lines->addWidget(new QLabel(QStringLiteral("Home page: ") +
                                (installed.isEmpty() ? QStringLiteral("(the help page, not installed)")
                                                     : QUrl::fromLocalFile(installed).toString())));
    lines->addWidget(new QLabel(QStringLiteral("Help: ") +
                                (installed.isEmpty() ? QStringLiteral("not installed") : installed)));
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(lines);
    auto* buttons = new QDialogButtonBox;
    // OK is the default button, so Enter also accepts and closes the dialog.
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
}

}  // namespace kelvane
