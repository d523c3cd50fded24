#pragma once

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLineEdit;

namespace kelvane {

// "Generator Parameters": sample rate, length and refresh period, cycle or
// single work, each channel's waveform and parameters, and the source.
class GeneratorParametersDialog : public QDialog {
    Q_OBJECT
  public:
    explicit GeneratorParametersDialog(QWidget* parent = nullptr);

    QLineEdit* sampleRate;
    QLineEdit* length;
    QLineEdit* refreshMs;
    QButtonGroup* work;
    QComboBox* type[2];
    QLineEdit* par[2][3];
    QButtonGroup* source;

  private:
    void Set();
};

}  // namespace kelvane
