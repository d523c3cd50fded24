/*
 * Fills a status bar with a clickable logo, a message label, two sunken panes, three lock-key
 * indicators and two more logos. The three logos emit aboutRequested, mailRequested and
 * homePageRequested. A 250 ms timer reads the lock keys and shows each indicator's text only while
 * its key is on.
 */
#include "platform/ui/StatusPanes.h"

#include <QMouseEvent>
#include <QTimer>

#include "platform/ui/Icons.h"

namespace kelvane {

namespace {

// Ordered caps, num, scroll to match the on array in ShowLocks.
const QString kIndicatorTexts[3] = {QStringLiteral("大写"), QStringLiteral("数字"),
                                    QStringLiteral("滚动")};

}  // namespace

LogoPane::LogoPane(const QPixmap& picture, int width, QWidget* parent) : QLabel(parent) {
    setPixmap(picture);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFixedWidth(width);
    setCursor(Qt::PointingHandCursor);
}

void LogoPane::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit clicked();
}

StatusPanes::StatusPanes(QWidget* parent) : QStatusBar(parent) {
    logos_[0] = new LogoPane(LogoPicture(0), 30, this);
    logos_[1] = new LogoPane(LogoPicture(1), 18, this);
    logos_[2] = new LogoPane(LogoPicture(2), 16, this);
    message_ = new QLabel(QStringLiteral("Ready"), this);
    addWidget(logos_[0]);
    addWidget(message_, 1);
    // readout_ and signal_ start empty; permanent widgets sit at the right end in the order they
    // are added.
    for (QLabel** pane : {&readout_, &signal_}) {
        *pane = new QLabel(this);
        (*pane)->setFrameShape(QFrame::Panel);
        (*pane)->setFrameShadow(QFrame::Sunken);
        addPermanentWidget(*pane);
    }
    // Every indicator gets the first text's width plus 12 px as its minimum, so an indicator keeps
    // its size when its key goes off and its text is cleared.
    const int indicatorWidth = fontMetrics().horizontalAdvance(kIndicatorTexts[0]) + 12;
    for (QLabel*& indicator : indicators_) {
        indicator = new QLabel(this);
        indicator->setAlignment(Qt::AlignCenter);
        indicator->setMinimumWidth(indicatorWidth);
        indicator->setFrameShape(QFrame::Panel);
        indicator->setFrameShadow(QFrame::Sunken);
        addPermanentWidget(indicator);
    }
    addPermanentWidget(logos_[1]);
    addPermanentWidget(logos_[2]);
    connect(logos_[0], &LogoPane::clicked, this, &StatusPanes::aboutRequested);
    connect(logos_[1], &LogoPane::clicked, this, &StatusPanes::mailRequested);
    connect(logos_[2], &LogoPane::clicked, this, &StatusPanes::homePageRequested);

    lockPoll_ = new QTimer(this);
    connect(lockPoll_, &QTimer::timeout, this, [this] { ShowLocks(ReadLockKeys()); });
    lockPoll_->start(250);
}

void StatusPanes::ShowLocks(LockKeys locks) {
    const bool on[3] = {locks.caps, locks.num, locks.scroll};
    for (int i = 0; i < 3; ++i)
        indicators_[i]->setText(on[i] ? kIndicatorTexts[i] : QString());
}

}  // namespace kelvane
