/*
 * Lays out the filter design dialog: the response plot with its axis labels, three edit fields
 * filled from OpenFilterFields, and the Compute, Set and Close buttons. Compute passes the three
 * field texts to ComputeFilterFields and asks the plot to repaint. On each repaint the plot runs
 * DrawFilterResponsePlot. Set does the same as Compute and then accepts the dialog.
 */
#include "platform/ui/FilterDesignDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "analysis/FilterDesign.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/DialogPlot.h"

namespace kelvane {

FilterDesignDialog::FilterDesignDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Digital Filter Design"));
    const FilterFields fields = OpenFilterFields();
    plot = new DialogPlot(DrawFilterResponsePlot);

    auto* fieldsRow = new QHBoxLayout;
    // A small table of title, starting text and the member to fill. `edit` is a reference to the
    // member, so the loop assigns order, lowCut and highCut in turn. `text` refers into `fields`,
    // which lives until the constructor ends, after the loop has used it.
    const struct {
        const char* title;
        const std::string& text;
        QLineEdit*& edit;
    } edits[] = {{"Filter Order <20", fields.order, order},
                 {"Fl > 0", fields.lowCut, lowCut},
                 {"Fh < 0.5", fields.highCut, highCut}};
    for (const auto& e : edits) {
        auto* column = new QVBoxLayout;
        column->addWidget(new QLabel(QString::fromUtf8(e.title)));
        e.edit = new QLineEdit(QString::fromStdString(e.text));
        e.edit->setMaxLength(80);
        column->addWidget(e.edit);
        fieldsRow->addLayout(column);
    }

    auto* compute = new QPushButton(QStringLiteral("Compute"));
    auto* set = new QPushButton(QStringLiteral("Set"));
    auto* close = new QPushButton(QStringLiteral("Close"));
    // Close is the default button, so Enter closes the dialog without reading the fields.
    close->setDefault(true);
    connect(compute, &QPushButton::clicked, this, &FilterDesignDialog::Compute);
    connect(set, &QPushButton::clicked, this, [this] {
        Compute();
        accept();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(compute);
    buttons->addWidget(set);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    // "1.1" marks the top of the vertical axis and its bottom label is left out. "0", "Normalized
    // Frequency" and "0.5" run under the horizontal axis.
    layout->addWidget(WithAxisTexts(plot, {"1.1", "", "0", "Normalized Frequency", "0.5"}));
    layout->addLayout(fieldsRow);
    layout->addLayout(buttons);
}

void FilterDesignDialog::Compute() {
    ComputeFilterFields({FieldText(order), FieldText(lowCut), FieldText(highCut)});
    // update() only schedules a repaint. The plot's draw routine runs during that paint.
    plot->update();
}

}  // namespace kelvane
