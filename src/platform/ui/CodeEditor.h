#pragma once

#include <QPlainTextEdit>

namespace kelvane {

// A plain-text edit for scripts: a monospace font, the line numbers in a
// gutter on the left, and a way to show where an error is.
class CodeEditor : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit CodeEditor(QWidget* parent = nullptr);

    // Puts the cursor on line `line` (1-based), at its start.
    void GoToLine(int line);
    // Puts the cursor at `column` of `line` (1-based; the column counts the
    // line's UTF-8 bytes, as the interpreter does) and marks the line and
    // the character there until the text changes.
    void MarkError(int line, int column);
    // The width of the line-number gutter, in pixels.
    int GutterWidth() const;
    // The line marked as the error's (1-based), or 0.
    int markedLine() const { return markedLine_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    class Gutter;
    void PaintGutter(QPaintEvent* event);
    void ClearMark();

    Gutter* gutter_;
    int markedLine_ = 0;
};

}  // namespace kelvane
