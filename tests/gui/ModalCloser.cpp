#include "gui/ModalCloser.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

namespace kelvane::test {

ModalCloser::ModalCloser(std::function<void(QWidget*)> act) : act_(std::move(act)) {
    Schedule();
}

// One single-shot timer per poll, so polls also run inside the nested event
// loop of a modal window opened by `act`.
void ModalCloser::Schedule() {
    QTimer::singleShot(10, &context_, [this] { Poll(); });
}

void ModalCloser::Poll() {
    Schedule();
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal->property("kelvaneSeen").toBool()) return;
    modal->setProperty("kelvaneSeen", true);
    ++opened_;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) text_ = box->text();
    if (act_) act_(modal);
    if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible())
        dialog->reject();
}

}  // namespace kelvane::test
