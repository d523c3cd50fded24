#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace kelvane {

// The Script Editor: an edit for a VBScript and the buttons "Load", "Save",
// "Run" (which leaves the editor open) and "Cancel".
class ScriptEditorDialog : public QDialog {
    Q_OBJECT
  public:
    explicit ScriptEditorDialog(QWidget* parent = nullptr);
    QPlainTextEdit* script;

  private:
    std::string Text() const;
};

}  // namespace kelvane
