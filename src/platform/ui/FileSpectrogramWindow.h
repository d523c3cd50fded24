#pragma once

#include <QDialog>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <variant>

#include "measurement/FileSpectrogram.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QTimer;

namespace kelvane {

class FontPainter;
class PlotCanvas;

// A window of its own picturing a whole sound file: the spectrogram is
// computed on a worker thread while a progress bar moves (Cancel stops it);
// the finished result is handed to the UI thread, which draws it and shows
// it with "Save Picture...". Closing the window stops the work.
class FileSpectrogramWindow : public QDialog {
    Q_OBJECT
  public:
    FileSpectrogramWindow(const std::string& path, QWidget* parent = nullptr);
    ~FileSpectrogramWindow() override;

    QProgressBar* progress;
    QPushButton* cancel;
    QPushButton* save;
    QLabel* picture;
    QLabel* status;
    // The drawn picture, once there is one.
    const PlotCanvas* canvas() const { return canvas_.get(); }

  private:
    void Poll();
    void Stop();

    std::atomic<int> permille_{0};
    std::atomic<bool> cancelled_{false}, done_{false};
    std::variant<FileSpectrogram, std::string> result_;  // written by the worker before done_
    std::thread worker_;
    QTimer* poll_;
    std::unique_ptr<FontPainter> painter_;
    std::unique_ptr<PlotCanvas> canvas_;
};

}  // namespace kelvane
