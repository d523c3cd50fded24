#pragma once

#include <QLabel>
#include <QStatusBar>

#include "platform/ui/LockKeys.h"

class QTimer;

namespace kelvane {

// A status bar picture that acts when clicked.
class LogoPane : public QLabel {
    Q_OBJECT
  public:
    LogoPane(const QPixmap& picture, int width, QWidget* parent = nullptr);

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// The status bar, left to right: the product logo (opens About), the message
// pane ("Ready"), the value under the cursor, the signal (source, rate,
// length, channels), the Caps, Num and Scroll Lock indicators, the mail logo
// and the home page logo.
class StatusPanes : public QStatusBar {
    Q_OBJECT
  public:
    explicit StatusPanes(QWidget* parent = nullptr);
    // Shows each indicator's text while its lock is on.
    void ShowLocks(LockKeys locks);

    QLabel* message() const { return message_; }
    QLabel* readoutPane() const { return readout_; }
    QLabel* signalPane() const { return signal_; }
    QLabel* indicator(int which) const { return indicators_[which]; }
    LogoPane* logo(int which) const { return logos_[which]; }

  signals:
    void aboutRequested();
    void mailRequested();
    void homePageRequested();

  private:
    QLabel* message_;
    QLabel* readout_;
    QLabel* signal_;
    QLabel* indicators_[3];
    LogoPane* logos_[3];
    QTimer* lockPoll_;
};

}  // namespace kelvane
