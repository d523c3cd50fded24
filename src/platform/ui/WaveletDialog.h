#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace kelvane {

class DialogPlot;

// The wavelet dialog (caption "Dialog"): four FIR wavelet buttons and the FFT
// button choose at once and replot the preview; "Set" stores the type and
// cutoff lists.
class WaveletParameterDialog : public QDialog {
    Q_OBJECT
  public:
    explicit WaveletParameterDialog(QWidget* parent = nullptr);
    QComboBox* type;
    QComboBox* cutoff;
    QLineEdit* typeText;
    DialogPlot* plot;

  private:
    void Replot();
};

}  // namespace kelvane
