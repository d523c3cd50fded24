#pragma once

#include <QDialog>

class QLineEdit;

namespace kelvane {

class DialogPlot;

// "Digital Filter Design": order and band edges, with the magnitude response
// plotted. "Compute" stores and replots, "Set" stores and closes, "Close"
// closes without reading the fields.
class FilterDesignDialog : public QDialog {
    Q_OBJECT
  public:
    explicit FilterDesignDialog(QWidget* parent = nullptr);

    QLineEdit* order;
    QLineEdit* lowCut;
    QLineEdit* highCut;
    DialogPlot* plot;

  private:
    void Compute();
};

}  // namespace kelvane
