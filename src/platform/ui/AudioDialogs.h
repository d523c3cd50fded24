#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QButtonGroup;
class QComboBox;
class QLineEdit;

namespace kelvane {

// "Recording Parameters": mono or stereo, sample frequency and length, cycle
// or single work, and the input device (the default first).
class RecordingParametersDialog : public QDialog {
    Q_OBJECT
  public:
    explicit RecordingParametersDialog(QWidget* parent = nullptr);

    QButtonGroup* source;
    QLineEdit* sampleRate;
    QLineEdit* length;
    QButtonGroup* work;
    QComboBox* device;

  private:
    void Set();
    std::vector<std::string> devices_;
};

// "Playing Parameters": mono or stereo, the signal's frequency and length
// (shown only), single or cycle work, and the output device.
class PlayingParametersDialog : public QDialog {
    Q_OBJECT
  public:
    explicit PlayingParametersDialog(QWidget* parent = nullptr);

    QButtonGroup* source;
    QLineEdit* sampleRate;
    QLineEdit* sampleCount;
    QButtonGroup* work;
    QComboBox* device;

  private:
    void Set();
    std::vector<std::string> devices_;
};

}  // namespace kelvane
