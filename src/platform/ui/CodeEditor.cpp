/*
 * Implements a script editor with line numbers. A child Gutter widget sits over the left viewport
 * margin and forwards its painting to the editor, which walks the visible text blocks to place
 * each number. The update and scroll signals keep the gutter aligned with the text. MarkError
 * highlights a line and a character and turns the gutter number red until the next text change
 * clears the mark.
 */
#include "platform/ui/CodeEditor.h"

#include <QFontDatabase>
#include <QPainter>
#include <QTextBlock>

namespace kelvane {

// The strip left of the text where the line numbers are painted.
class CodeEditor::Gutter : public QWidget {
  public:
    explicit Gutter(CodeEditor* editor) : QWidget(editor), editor_(editor) {}
    // Only the width matters, because resizeEvent sets the gutter's height to the full content
    // height.
    QSize sizeHint() const override { return {editor_->GutterWidth(), 0}; }

  protected:
    void paintEvent(QPaintEvent* event) override { editor_->PaintGutter(event); }

  private:
    CodeEditor* editor_;
};

CodeEditor::CodeEditor(QWidget* parent) : QPlainTextEdit(parent), gutter_(new Gutter(this)) {
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // Reserving a left viewport margin as wide as the gutter keeps the text from being drawn under
    // the numbers. This runs again whenever the line count changes, because an extra digit widens
    // the gutter.
    const auto fitGutter = [this] { setViewportMargins(GutterWidth(), 0, 0, 0); };
    connect(this, &QPlainTextEdit::blockCountChanged, this, fitGutter);
    // A scroll by dy moves the gutter's pixels along with the text; any other update repaints only
    // the changed band of the gutter.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& area, int dy) {
        if (dy != 0) {
            gutter_->scroll(0, dy);
        } else {
            gutter_->update(0, area.y(), gutter_->width(), area.height());
        }
    });
    // Any edit removes the error mark, because the marked line may no longer be the one the error
    // named.
    connect(this, &QPlainTextEdit::textChanged, this, [this] { ClearMark(); });
    fitGutter();
}

int CodeEditor::GutterWidth() const {
    // Counts the digits of the line count with a minimum of three. For example, 1234 lines go
    // 1234, 123, 12, 1 to give four digits, so the width is 8 plus four widths of '9'. With 42
    // lines the count is two digits, and the minimum of three applies.
    int digits = 1;
    for (int lines = std::max(1, blockCount()); lines >= 10; lines /= 10)
        ++digits;
    return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(digits, 3);
}

void CodeEditor::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    const QRect content = contentsRect();
    // The gutter is placed over the margin that fitGutter reserved and spans the whole height of
    // the content.
    gutter_->setGeometry(QRect(content.left(), content.top(), GutterWidth(), content.height()));
}

void CodeEditor::PaintGutter(QPaintEvent* event) {
    QPainter painter(gutter_);
    painter.fillRect(event->rect(), palette().color(QPalette::AlternateBase));
    QTextBlock block = firstVisibleBlock();
    // Converts the first visible block into viewport coordinates so the numbers line up with the
    // scrolled text.
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    // The loop stops at the first block below the damaged area, so painting costs scale with the
    // visible lines and not the document length.
    while (block.isValid() && top <= event->rect().bottom()) {
        const int bottom = top + qRound(blockBoundingRect(block).height());
        if (block.isVisible() && bottom >= event->rect().top()) {
            const int line = block.blockNumber() + 1;
            painter.setPen(line == markedLine_ ? QColor(200, 0, 0)
                                               : palette().color(QPalette::PlaceholderText));
            // The numbers are right-aligned and leave 4 pixels before the text margin.
            painter.drawText(0, top, gutter_->width() - 4, fontMetrics().height(), Qt::AlignRight,
                             QString::number(line));
        }
        block = block.next();
        top = bottom;
    }
}

void CodeEditor::GoToLine(int line) {
    // The line is clamped to the document, so 0 or a negative line goes to the first line and a
    // line past the end goes to the last.
    const QTextBlock block = document()->findBlockByNumber(std::clamp(line, 1, blockCount()) - 1);
    QTextCursor cursor(block);
    setTextCursor(cursor);
    centerCursor();
    setFocus();
}

void CodeEditor::MarkError(int line, int column) {
    const QTextBlock block = document()->findBlockByNumber(std::clamp(line, 1, blockCount()) - 1);
    // The interpreter counts bytes of UTF-8; the edit counts characters.
    const QByteArray bytes = block.text().toUtf8();
    // Keeps the first column-1 bytes and decodes them; their length in characters is the cursor
    // offset. For example, on the line "é=1" the é takes two bytes, so column 3 keeps two bytes,
    // decodes them to one character and puts the cursor on '='.
    const int at = static_cast<int>(QString::fromUtf8(bytes.left(std::max(column - 1, 0))).size());
    QTextCursor cursor(block);
    // Capping the offset at the line's length keeps a column past the end on this line instead of
    // moving into the next one.
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor,
                        std::min(at, static_cast<int>(block.text().size())));
    setTextCursor(cursor);
    centerCursor();

    // Two highlights are used: a pale band across the whole line, made by a full-width selection
    // with an empty cursor, and a strong colour on the one character after the cursor.
    QTextEdit::ExtraSelection wholeLine;
    wholeLine.format.setBackground(QColor(255, 225, 225));
    wholeLine.format.setProperty(QTextFormat::FullWidthSelection, true);
    wholeLine.cursor = cursor;
    wholeLine.cursor.clearSelection();
    QTextEdit::ExtraSelection character;
    character.format.setBackground(QColor(230, 80, 80));
    character.format.setForeground(Qt::white);
    character.cursor = cursor;
    character.cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor);
    setExtraSelections({wholeLine, character});
    // The mark stores the clamped, 1-based line so the gutter paints the number that is actually
    // highlighted.
    markedLine_ = block.blockNumber() + 1;
    gutter_->update();
    setFocus();
}

void CodeEditor::ClearMark() {
    // Returning early when nothing is marked saves clearing selections and repainting the gutter
    // on every keystroke.
    if (markedLine_ == 0) return;
    markedLine_ = 0;
    setExtraSelections({});
    gutter_->update();
}

}  // namespace kelvane
