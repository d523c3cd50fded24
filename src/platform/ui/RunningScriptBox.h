#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <chrono>

class QDialog;
class QWidget;

namespace kelvane {

// The way out of a script that runs too long: after two seconds a small
// modal "Running script" window with a Stop button appears, and the window's
// events are handled while the script goes on (as while it waits in a
// dialog). Stop, or closing the window, ends the script.
class RunningScriptBox {
  public:
    explicit RunningScriptBox(QWidget* parent) : parent_(parent) {}
    ~RunningScriptBox();
    // Asked now and then by the running script: false once the user stopped it.
    bool Keep(std::chrono::milliseconds elapsed);
    // The script has ended: the window goes.
    void Close();

    static constexpr std::chrono::milliseconds kDelay{2000};

  private:
    QWidget* parent_;
    QPointer<QDialog> box_;
    QElapsedTimer sinceEvents_;
    bool stopped_ = false;
};

}  // namespace kelvane
