#pragma once

#include <QDialog>

class QLineEdit;

namespace kelvane {

// "Measurement Parameters": the samples measured of a live signal and the
// expected fundamental of the meters and the distortion analyser. "Set"
// stores both or, when one is refused, says why and stays open with nothing
// changed.
class MeasurementParametersDialog : public QDialog {
    Q_OBJECT
  public:
    explicit MeasurementParametersDialog(QWidget* parent = nullptr);
    QLineEdit* length;
    QLineEdit* fundamental;
};

}  // namespace kelvane
