#pragma once

#include <QDialog>

class QButtonGroup;
class QLineEdit;

namespace kelvane {

// "Spectrum Parameters": level mode (Linear or Log) and the DB Limit.
class SpectrumParametersDialog : public QDialog {
    Q_OBJECT
  public:
    explicit SpectrumParametersDialog(QWidget* parent = nullptr);
    QButtonGroup* mode;
    QLineEdit* dbLimit;
};

// "Zoom Spectrum Parameters": the low and high limits of the zoom band.
class ZoomParametersDialog : public QDialog {
    Q_OBJECT
  public:
    explicit ZoomParametersDialog(QWidget* parent = nullptr);
    QLineEdit* low;
    QLineEdit* high;
};

}  // namespace kelvane
