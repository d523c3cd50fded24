#pragma once

#include <QDialog>

class QLineEdit;
class QButtonGroup;

namespace kelvane {

// "Save File Parameters": writes a stretch of channel 1, channel 2 or both as a
// WAV file chosen with "File". A file that cannot be written is reported and
// the dialog stays open.
class SaveParametersDialog : public QDialog {
    Q_OBJECT
  public:
    explicit SaveParametersDialog(QWidget* parent = nullptr);

    // Sets the path as the "File" button's chooser would (tests use it).
    void ChooseFile(const QString& chosen);

    QLineEdit* pathEdit;
    QLineEdit* rateEdit;
    QLineEdit* lengthEdit;
    QLineEdit* startEdit;
    QLineEdit* endEdit;
    QButtonGroup* source;

  private:
    void BrowseFile();
    void Save();

    QString path_;
};

}  // namespace kelvane
