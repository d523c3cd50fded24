/*
 * Keep is polled with the script's elapsed time. Before kDelay it does nothing; after that it
 * creates the Stop window once and processes pending events at most every 20 ms so that the window
 * responds. Stop or rejecting the window sets stopped_, which Keep reports until Close deletes the
 * window and clears the flag.
 */
#include "platform/ui/RunningScriptBox.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvane {

namespace {

// How often the window's events are handled while a script runs on.
constexpr qint64 kEventPeriodMs = 20;

}  // namespace

RunningScriptBox::~RunningScriptBox() {
    delete box_;
}

bool RunningScriptBox::Keep(std::chrono::milliseconds elapsed) {
    if (elapsed < kDelay) return true;
    if (box_ == nullptr) {
        box_ = new QDialog(parent_);
        box_->setWindowTitle(QStringLiteral("Running script"));
        box_->setWindowModality(Qt::ApplicationModal);
        auto* stop = new QPushButton(QStringLiteral("Stop"));
        auto* layout = new QVBoxLayout(box_);
        layout->addWidget(new QLabel(QStringLiteral("A script is running.")));
        layout->addWidget(stop);
        QObject::connect(stop, &QPushButton::clicked, box_, [this] { stopped_ = true; });
        QObject::connect(box_, &QDialog::rejected, box_, [this] { stopped_ = true; });
        box_->show();
        // An invalid timer makes the check below process events at once, so the new window appears
        // without waiting a period.
        sinceEvents_.invalidate();
    }
    if (!sinceEvents_.isValid() || sinceEvents_.elapsed() >= kEventPeriodMs) {
        QCoreApplication::processEvents();
        sinceEvents_.start();
    }
    return !stopped_;
}

void RunningScriptBox::Close() {
    delete box_;
    stopped_ = false;
}

}  // namespace kelvane
