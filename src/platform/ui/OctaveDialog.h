#pragma once

#include <QDialog>

class QButtonGroup;
class QLineEdit;

namespace kelvane {

// "Octave Spectrum Parameter": weighting, window, level mode and DB Limit.
class OctaveParameterDialog : public QDialog {
    Q_OBJECT
  public:
    explicit OctaveParameterDialog(QWidget* parent = nullptr);
    QButtonGroup* weighting;
    QButtonGroup* window;
    QButtonGroup* mode;
    QLineEdit* dbLimit;
};

}  // namespace kelvane
