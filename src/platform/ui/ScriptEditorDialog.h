#pragma once

#include <QDialog>

namespace kelvane {

class CodeEditor;

// The Script Editor: an edit for a VBScript (line numbers, a monospace font)
// and the buttons "Load", "Save", "Run" (which leaves the editor open) and
// "Cancel". Ctrl+G goes to a line; after a run that ended in an error the
// cursor is at its line and column, and the line is marked.
class ScriptEditorDialog : public QDialog {
    Q_OBJECT
  public:
    explicit ScriptEditorDialog(QWidget* parent = nullptr);
    CodeEditor* script;
    // "Go to Line": asks for a line number and moves the cursor there.
    void AskLine();

  private:
    std::string Text() const;
};

}  // namespace kelvane
