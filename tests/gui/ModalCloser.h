#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace kelvane::test {

// Watches (from the event loop) for modal windows while it lives: hands each
// one to `act`, records the text of message boxes, then closes the window.
// Create it before the call that opens a modal window.
class ModalCloser {
  public:
    explicit ModalCloser(std::function<void(QWidget*)> act = {});
    int opened() const { return opened_; }
    const QString& text() const { return text_; }

  private:
    void Poll();
    void Schedule();
    std::function<void(QWidget*)> act_;
    QObject context_;  // cancels pending polls when the closer goes
    int opened_ = 0;
    QString text_;
};

}  // namespace kelvane::test
