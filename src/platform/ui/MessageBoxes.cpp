/*
 * Shows one OK-only modal box per text, and records the text in showing_ for as long as exec
 * blocks.
 */
#include "platform/ui/MessageBoxes.h"

#include <QMessageBox>

namespace kelvane {

void MessageBoxes::Show(const QString& text) {
    if (showing_.contains(text)) return;
    showing_.insert(text);
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Kelvane"), text, QMessageBox::Ok, parent_);
    box.exec();
    showing_.remove(text);
}

}  // namespace kelvane
