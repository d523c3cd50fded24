#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace kelvane {

// "Analyser Parameters": window, FFT size, averaging, peak hold, scaling,
// frequency axis, level axis and calibration of the analyser and the
// spectrogram. "Set" stores them all or, when one is refused, says why and
// stays open with nothing changed.
class AnalyserParametersDialog : public QDialog {
    Q_OBJECT
  public:
    explicit AnalyserParametersDialog(QWidget* parent = nullptr);
    QComboBox* window;
    QComboBox* fftSize;
    QComboBox* averaging;
    QLineEdit* averages;
    QCheckBox* peakHold;
    QComboBox* scale;
    QCheckBox* logFrequency;
    QLineEdit* topDb;
    QLineEdit* rangeDb;
    QLineEdit* calibrationFile;
    QLineEdit* calibrationOffset;
};

}  // namespace kelvane
