#include "platform/ui/ScriptEditorDialog.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "extensions/ScriptEditor.h"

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
    script = new QPlainTextEdit;
    script->setLineWrapMode(QPlainTextEdit::NoWrap);
    script->setFont(QFont(QStringLiteral("Monospace")));
    script->setMinimumSize(560, 360);
    auto* row = new QHBoxLayout;
    connect(Button("Load", row), &QPushButton::clicked, this, [this] {
        if (const std::optional<std::string> text = LoadIntoEditor()) {
            // The host's "\r\n" line ends become the edit's own.
            script->setPlainText(QString::fromStdString(*text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        }
    });
    connect(Button("Save", row), &QPushButton::clicked, this, [this] { SaveFromEditor(Text()); });
    connect(Button("Run", row), &QPushButton::clicked, this, [this] { RunFromEditor(Text()); });
    connect(Button("Cancel", row), &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(script);
    layout->addLayout(row);
}

std::string ScriptEditorDialog::Text() const {
    return script->toPlainText().toStdString();
}

}  // namespace kelvane
