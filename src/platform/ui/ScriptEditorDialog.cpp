/*
 * Wraps a CodeEditor with Load, Save, Run and Cancel buttons. Load, Save and Run work through
 * LoadIntoEditor, SaveFromEditor and RunFromEditor, and a Ctrl+G shortcut asks for a line to go
 * to. Load replaces the whole text only when it returns something. When a run returns an error
 * with a positive line, the editor marks that line and column.
 */
#include "platform/ui/ScriptEditorDialog.h"

#include <QHBoxLayout>
#include <QInputDialog>
#include <QPushButton>
#include <QShortcut>
#include <QTextBlock>
#include <QVBoxLayout>

#include "extensions/ScriptEditor.h"
#include "platform/ui/CodeEditor.h"

namespace kelvane {

namespace {

QPushButton* Button(const char* text, QBoxLayout* row) {
    auto* button = new QPushButton(QString::fromUtf8(text));
    button->setAutoDefault(false);  // Return belongs to the edit
    row->addWidget(button);
    return button;
}

}  // namespace

ScriptEditorDialog::ScriptEditorDialog(QWidget* parent) : QDialog(parent) {
    script = new CodeEditor;
    script->setMinimumSize(560, 360);
    auto* goToLine = new QShortcut(QKeySequence(QStringLiteral("Ctrl+G")), this);
    connect(goToLine, &QShortcut::activated, this, &ScriptEditorDialog::AskLine);
    auto* row = new QHBoxLayout;
    connect(Button("Load", row), &QPushButton::clicked, this, [this] {
        if (const std::optional<std::string> text = LoadIntoEditor()) {
            // The host's "\r\n" line ends become the edit's own.
            script->setPlainText(QString::fromStdString(*text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        }
    });
    connect(Button("Save", row), &QPushButton::clicked, this, [this] { SaveFromEditor(Text()); });
    connect(Button("Run", row), &QPushButton::clicked, this, [this] {
        const std::optional<vbs::ScriptError> error = RunFromEditor(Text());
        // An error whose line is 0 or below has no position to mark, so the editor is left as it
        // is.
        if (error && error->line > 0) script->MarkError(error->line, error->column);
    });
    connect(Button("Cancel", row), &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(script);
    layout->addLayout(row);
}

void ScriptEditorDialog::AskLine() {
    bool chosen = false;
    // The prompt starts at the cursor's line (blockNumber counts from zero, hence the +1) and is
    // bounded to 1..blockCount, so a 40-line script accepts 1 to 40.
    const int line = QInputDialog::getInt(
        this, QStringLiteral("Go to Line"), QStringLiteral("Line number:"),
        script->textCursor().blockNumber() + 1, 1, script->blockCount(), 1, &chosen);
    if (chosen) script->GoToLine(line);
}

std::string ScriptEditorDialog::Text() const {
    return script->toPlainText().toStdString();
}

}  // namespace kelvane
