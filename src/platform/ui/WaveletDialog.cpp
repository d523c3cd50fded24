/*
 * Builds the wavelet parameter dialog: each of the four FIR buttons and the FFT button chooses a
 * wavelet as soon as it is clicked and then replots the preview, while the type and cutoff lists
 * are only stored when the Set handler runs. The lists start from the stored fields, and the FFT
 * button reads their current indices at click time. Replot is the one place that refreshes both
 * the read-only type text and the preview plot.
 */
#include "platform/ui/WaveletDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "analysis/WaveletParameters.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/DialogPlot.h"

namespace kelvane {

WaveletParameterDialog::WaveletParameterDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Dialog"));
    // Read once, so that both lists open at the stored indices.
    const WaveletFields fields = OpenWaveletFields();

    auto* fir = new QGroupBox(QStringLiteral("Wavelet(FIR Algorithm)"));
    auto* firLayout = new QVBoxLayout(fir);
    const char* names[] = {"Summetrical Wavelet", "Anti-summetrical Wavelet",
                           "Ortogonal Wavelet(l=4)", "Ortogonal Wavelet(l=8)"};
    // The loop index is captured by value and is the FIR algorithm number, 0 to 3, in the same
    // order as the button names.
    for (int algorithm = 0; algorithm < 4; ++algorithm) {
        auto* button = new QPushButton(QString::fromUtf8(names[algorithm]));
        // With autoDefault off, a focused wavelet button does not become the dialog's default, so
        // Enter never applies a wavelet by accident.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, algorithm] {
            ChooseFirWavelet(algorithm);
            Replot();
        });
        firLayout->addWidget(button);
    }
    auto* fft = new QPushButton(QStringLiteral("Wavelet(FFT Algorithm)"));
    fft->setAutoDefault(false);
    connect(fft, &QPushButton::clicked, this, [this] {
        // Changing a list alone does not replot; the new choice only takes effect when this button
        // is pressed.
        ChooseFftWavelet({type->currentIndex(), cutoff->currentIndex()});
        Replot();
    });

    type = new QComboBox;
    type->addItems({QStringLiteral("Summetrical"), QStringLiteral("Anti-summetrical"),
                    QStringLiteral("Envelop")});
    type->setCurrentIndex(fields.type);
    cutoff = new QComboBox;
    // Item i holds the text i + 1, so a stored cutoff index of 0 shows "1" and index 17 shows
    // "18".
    for (int i = 1; i <= 18; ++i)
        cutoff->addItem(QString::number(i));
    cutoff->setCurrentIndex(fields.cutoff);
    auto* lists = new QFormLayout;
    lists->addRow(QStringLiteral("Wavelete Type"), type);
    lists->addRow(QStringLiteral("Cutoff character"), cutoff);

    plot = new DialogPlot(DrawWaveletPreviewPlot);
    typeText = new QLineEdit;
    typeText->setReadOnly(true);
    auto* preview = new QVBoxLayout;
    preview->addWidget(WithAxisTexts(plot, {"1", "-1", "", "Normalized Unit", "0.5"}));
    preview->addWidget(typeText);

    auto* choices = new QVBoxLayout;
    choices->addWidget(fir);
    choices->addWidget(fft);
    choices->addLayout(lists);
    auto* top = new QHBoxLayout;
    top->addLayout(choices);
    top->addLayout(preview);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(SetCancelButtons(this, [this] {
        // Indices are stored, not item texts, matching the fields the lists were opened with.
        SetWaveletFields({type->currentIndex(), cutoff->currentIndex()});
        accept();
    }));
    // Fills the type text and draws the preview before the dialog is first shown.
    Replot();
}

// The text comes from WaveletTypeText; plot->update() asks the preview to redraw with the routine
// it was built with.
void WaveletParameterDialog::Replot() {
    typeText->setText(QString::fromStdString(WaveletTypeText()));
    plot->update();
}

}  // namespace kelvane
