#pragma once

#include <QSet>
#include <QString>

class QWidget;

namespace kelvane {

// Modal message boxes with one OK button that never pile up: while a box of a
// text is on screen, another request for the same text (from a redraw on every
// timer tick, say) is dropped instead of opening a nested modal loop.
class MessageBoxes {
  public:
    explicit MessageBoxes(QWidget* parent) : parent_(parent) {}
    void Show(const QString& text);
    bool IsShowing(const QString& text) const { return showing_.contains(text); }

  private:
    QWidget* parent_;
    QSet<QString> showing_;
};

}  // namespace kelvane
