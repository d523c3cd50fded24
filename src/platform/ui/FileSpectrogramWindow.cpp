/*
 * Shows a whole-file spectrogram in a dialog that deletes itself when closed. The constructor
 * builds the widgets and starts a worker thread that computes the spectrogram. The worker reports
 * progress through atomics and checks the cancel flag through its callback. A 50 ms timer polls
 * those atomics on the UI thread. Once the worker sets done_, Poll joins it and either shows the
 * error text or draws the result onto a canvas that is kept for saving. The destructor cancels and
 * joins, so the worker never outlives the object it captured.
 */
#include "platform/ui/FileSpectrogramWindow.h"
#include "platform/ui/FileChooser.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "core/InstrumentState.h"
#include "core/OutputFile.h"
#include "core/PlotCanvas.h"
#include "measurement/AnalyserSettings.h"
#include "platform/render/CanvasImage.h"
#include "render/FontPainter.h"
#include "render/PngFile.h"
#include "shell/ExportCommands.h"

namespace kelvane {

FileSpectrogramWindow::FileSpectrogramWindow(const std::string& path, QWidget* parent)
    : QDialog(parent), painter_(std::make_unique<FontPainter>()) {
    // Closing the window deletes it, and the destructor then stops and joins the worker.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Whole-File Spectrogram - %1")
                       .arg(QString::fromStdString(path.substr(path.find_last_of('/') + 1))));
    status = new QLabel(QStringLiteral("Reading %1 ...").arg(QString::fromStdString(path)));
    progress = new QProgressBar;
    progress->setRange(0, 1000);
    cancel = new QPushButton(QStringLiteral("Cancel"));
    save = new QPushButton(QStringLiteral("Save Picture..."));
    save->setEnabled(false);
    picture = new QLabel;
    auto* scroll = new QScrollArea;
    scroll->setWidget(picture);
    scroll->setWidgetResizable(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(progress, 1);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status);
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);
    resize(1000, 720);

    connect(cancel, &QPushButton::clicked, this, [this] {
        // After completion the button reads "Close" and closes the window. Before that, it only
        // raises the flag that the worker's progress callback returns; the cancelled result then
        // arrives through Poll like any other result.
        if (done_) {
            close();
            return;
        }
        cancelled_ = true;
        status->setText(QStringLiteral("Cancelling ..."));
    });
    connect(save, &QPushButton::clicked, this, [this] {
        const QString chosen = ChooseFileToSave(this, QStringLiteral("Save Picture"),
                                                QStringLiteral("PNG Images (*.png)"));
        // Does nothing on Cancel, or while no picture has been drawn yet.
        if (chosen.isEmpty() || !canvas_) return;
        const std::string where = WithExtension(chosen.toStdString(), ".png");
        // A returned error is shown as a warning. A successful write shows nothing.
        if (const WriteError error = WriteOutputFile(where, EncodePng(*canvas_))) {
            QMessageBox::warning(this, windowTitle(), QString::fromStdString(*error));
        }
    });

    FileSpectrogramRequest request;
    request.path = path;
    request.settings = CurrentAnalyserSettings();
    request.channelView = instrument.channelView;
    // The request is captured by copy, but `this` is captured too. That is why Stop must join the
    // thread before members are destroyed.
    worker_ = std::thread([this, request] {
        // The fraction done becomes permille, so 0.25 gives 250 on the 0..1000 bar. Returning
        // false after Cancel asks the computation to stop.
        auto result = ComputeFileSpectrogram(request, [this](double done) {
            permille_ = static_cast<int>(done * 1000);
            return !cancelled_;
        });
        // result_ is written before done_ is stored with release order. Poll's acquire load of
        // done_ makes that write visible before Poll reads result_.
        result_ = std::move(result);
        done_.store(true, std::memory_order_release);
    });
    poll_ = new QTimer(this);
    connect(poll_, &QTimer::timeout, this, &FileSpectrogramWindow::Poll);
    poll_->start(50);
}

FileSpectrogramWindow::~FileSpectrogramWindow() {
    Stop();
}

void FileSpectrogramWindow::Stop() {
    cancelled_ = true;
    // The joinable check matters because Poll may already have joined the thread before the
    // destructor runs.
    if (worker_.joinable()) worker_.join();
}

void FileSpectrogramWindow::Poll() {
    // The bar is updated on every tick, even before the work is done.
    progress->setValue(permille_);
    if (!done_.load(std::memory_order_acquire)) return;
    poll_->stop();
    // The worker has already made its last write, so this join only collects the finished thread.
    worker_.join();
    cancel->setText(QStringLiteral("Close"));
    if (const auto* why = std::get_if<std::string>(&result_)) {
        // The string "cancelled" is shown as "Cancelled."; any other string is shown as the error
        // message.
        status->setText(*why == "cancelled" ? QStringLiteral("Cancelled.")
                                            : QString::fromStdString(*why));
        return;
    }
    const FileSpectrogram& spectrogram = std::get<FileSpectrogram>(result_);
    // The canvas is sized by the spectrogram helpers and given the window's FontPainter. painter_
    // is declared before canvas_, so it is destroyed after the canvas.
    canvas_ =
        std::make_unique<PlotCanvas>(FileSpectrogramCanvasWidth(spectrogram),
                                     FileSpectrogramCanvasHeight(spectrogram), painter_.get());
    // White background for the picture, which is also what gets saved.
    canvas_->Reset(0xFFFFFF);
    DrawFileSpectrogram(*canvas_, spectrogram);
    picture->setPixmap(QPixmap::fromImage(CanvasImage(*canvas_)));
    picture->adjustSize();
    status->setText(QString::fromStdString(spectrogram.title));
    save->setEnabled(true);
    progress->setValue(1000);
}

}  // namespace kelvane
