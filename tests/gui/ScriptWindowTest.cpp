#include <gtest/gtest.h>

#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <fstream>

#include "core/CommandIds.h"
#include "core/InstrumentState.h"
#include "extensions/ScriptHost.h"
#include "gui/FrameTest.h"
#include "gui/ModalCloser.h"
#include "platform/ui/CodeEditor.h"
#include "platform/ui/InputBoxDialog.h"
#include "platform/ui/PlotViewWidget.h"
#include "platform/ui/ScriptEditorDialog.h"
#include "support/TempDir.h"

namespace kelvane {
namespace {

class ScriptWindowTest : public test::FrameTest {
  protected:
    void TearDown() override {
        ShutdownScriptEngine();
        FrameTest::TearDown();
    }

    // Opens the Script Editor, types `script`, presses Run and closes the
    // editor; message boxes the run opens are closed as they come, and the
    // text of the last one is returned.
    QString RunInEditor(const QString& script, std::function<void(QWidget*)> other = {}) {
        test::ModalCloser closer([&](QWidget* modal) {
            if (auto* editor = qobject_cast<ScriptEditorDialog*>(modal)) {
                editor->script->setPlainText(script);
                test::ButtonNamed(editor, QStringLiteral("Run"))->click();
                ranWhileOpen = editor->isVisible();
            } else if (other) {
                other(modal);
            }
        });
        TriggerMenu(CmdScriptEditor);
        return closer.text();
    }

    bool ranWhileOpen = false;
};

// A user types a script in the editor that turns channel 2 over and asks for
// a redraw; the view shows the new signal, the editor stays open.
TEST_F(ScriptWindowTest, TheEditorRunsAScriptThatChangesTheSignalAndTheViewRedraws) {
    for (int i = 0; i < 4096; ++i)
        instrument.ch2Samples[i] = 3000;
    frame->RunCommand(CmdChannel2);
    // 3000 of 10240 lies 58 pixels above the centre line.
    ASSERT_EQ(frame->view()->Picture().pixel(400, 191) & 0xFFFFFF, 0xFF0000u);
    const QString shown = RunInEditor(
        "Dim n, a(), i\nn = Document.ReadLen\nReDim a(n - 1)\nDocument.ReadCH2 n, a\n"
        "For i = 0 To n - 1 : a(i) = -a(i) : Next\nDocument.WriteCH2 n, a\nDocument.DataChanged\n"
        "Document.MessageBox \"turned \" & n");
    EXPECT_EQ(shown.toStdString(), "turned 4096");
    EXPECT_TRUE(ranWhileOpen);
    EXPECT_EQ(instrument.ch2Samples[4095], -3000);
    // The redraw ran while the message box waited.
    EXPECT_EQ(frame->view()->Picture().pixel(400, 308) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(frame->view()->Picture().pixel(400, 191) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(ScriptWindowTest, ASyntaxErrorPointsAtItsLineAndColumn) {
    EXPECT_EQ(RunInEditor("MsgBox 1\nx = (2 *").toStdString(),
              "Source:'VBScript compilation error'\nFile:'File'  Line:2  Char:9\n"
              "Error:1023  'Expected expression'\n--------v\nx = (2 *");
}

// After a run that ends in an error the cursor stands at its line and
// column (a column counted in the file's bytes: after "é" one character
// less) and the line is marked, in the gutter too; an edit clears the mark.
// Ctrl+G goes to a line.
TEST_F(ScriptWindowTest, TheEditorShowsWhereAnErrorIsAndGoesToALine) {
    int markedLine = 0, cursorLine = 0, cursorColumn = 0, gutter = 0, lineAfterGoTo = 0;
    bool markedAfterEdit = true;
    test::ModalCloser closer([&](QWidget* modal) {
        if (auto* editor = qobject_cast<ScriptEditorDialog*>(modal)) {
            editor->script->setPlainText(
                QStringLiteral("MsgBox 1\n' é\nx = \"é\" + (2 *\nMsgBox 3"));
            test::ButtonNamed(editor, QStringLiteral("Run"))->click();
            markedLine = editor->script->markedLine();
            cursorLine = editor->script->textCursor().blockNumber() + 1;
            cursorColumn = editor->script->textCursor().positionInBlock() + 1;
            gutter = editor->script->GutterWidth();
            editor->script->insertPlainText(QStringLiteral(" "));
            markedAfterEdit = editor->script->markedLine() != 0;
            editor->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(editor));
            QTest::keyClick(editor->script, Qt::Key_G, Qt::ControlModifier);
            lineAfterGoTo = editor->script->textCursor().blockNumber() + 1;
        } else if (auto* ask = qobject_cast<QInputDialog*>(modal)) {
            ask->setIntValue(4);
            ask->accept();
        }
    });
    TriggerMenu(CmdScriptEditor);
    EXPECT_EQ(markedLine, 3);
    EXPECT_EQ(cursorLine, 3);
    EXPECT_EQ(cursorColumn, 15);  // just past "x = "é" + (2 *": byte 16, character 15
    EXPECT_GT(gutter, 0);
    EXPECT_FALSE(markedAfterEdit);
    EXPECT_EQ(lineAfterGoTo, 4);
}

// After two seconds a runaway script shows "Running script"; Stop ends it
// with the error "Script stopped" and the window goes on.
TEST_F(ScriptWindowTest, ARunawayScriptIsStoppedFromItsRunningWindow) {
    bool offeredStop = false;
    const QString shown = RunInEditor("Do\nLoop", [&](QWidget* modal) {
        if (modal->windowTitle() != QStringLiteral("Running script")) return;
        QPushButton* stop = test::ButtonNamed(modal, QStringLiteral("Stop"));
        offeredStop = stop != nullptr;
        if (stop != nullptr) stop->click();
    });
    EXPECT_TRUE(offeredStop);
    EXPECT_NE(shown.indexOf(QStringLiteral("Error:10001  'Script stopped'")), -1) << shown.toStdString();
    EXPECT_FALSE(ScriptRunning());
}

// "Script Extension" chooses a script file; its InputBox opens the
// "Parameters InputBox", whose answer the script reads back.
TEST_F(ScriptWindowTest, ScriptExtensionRunsAChosenFileThatAsksForANumber) {
    test::TempDir dir;
    const std::string path = dir.File("ask.txt");
    std::ofstream(path) << "x = Document.InputBox(\"Gain in dB\")\n"
                           "Document.MessageBox (x * 2) & \" \" & Document.Buffer\n";
    QString filters, title;
    test::ModalCloser closer([&](QWidget* modal) {
        if (auto* input = qobject_cast<InputBoxDialog*>(modal)) {
            title = modal->windowTitle() + "|" + input->title->text();
            input->answer->setText(QStringLiteral("2.5"));
            test::ButtonNamed(input, QStringLiteral("Set"))->click();
        } else if (qobject_cast<QMessageBox*>(modal) == nullptr) {
            filters = test::ChooseFile(modal, QString::fromStdString(path));
        }
    });
    TriggerMenu(CmdScriptExtension);
    EXPECT_EQ(filters.toStdString(), "Script Files (*.txt)");
    EXPECT_EQ(title.toStdString(), "Parameters InputBox|Gain in dB");
    EXPECT_EQ(closer.text().toStdString(), "5 2.5");
}

}  // namespace
}  // namespace kelvane
