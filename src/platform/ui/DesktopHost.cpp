#include "platform/ui/DesktopHost.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QTimer>
#include <QUrl>

#include "platform/ui/AboutDialog.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/FilterDesignDialog.h"
#include "platform/ui/GeneratorDialog.h"
#include "platform/ui/LevelAndBandDialogs.h"
#include "platform/ui/MainFrame.h"
#include "platform/ui/OctaveDialog.h"
#include "platform/ui/PlotViewWidget.h"
#include "platform/ui/Product.h"
#include "platform/ui/SaveParametersDialog.h"
#include "platform/ui/WaveletDialog.h"

namespace kelvane {

// A display may raise a message while the window system paints the view; a
// modal box can't open inside a paint, so that one waits for the paint to end.
void DesktopHost::ShowMessage(const std::string& text) {
    const QString message = QString::fromStdString(text);
    if (frame_.view()->painting()) {
        QTimer::singleShot(0, &frame_, [this, message] { frame_.messages().Show(message); });
        return;
    }
    frame_.messages().Show(message);
}

std::optional<std::string> DesktopHost::ChooseOpenFile(const std::string& filter) {
    const QString path = QFileDialog::getOpenFileName(&frame_, QStringLiteral("Open"), QString(),
                                                      QtNameFilter(filter));
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

void DesktopHost::RunDialog(DialogId dialog) {
    switch (dialog) {
        case DialogId::SaveParameters:
            SaveParametersDialog(&frame_).exec();
            break;
        case DialogId::GeneratorParameters:
            GeneratorParametersDialog(&frame_).exec();
            break;
        case DialogId::FilterDesign:
            FilterDesignDialog(&frame_).exec();
            break;
        case DialogId::OctaveParameters:
            OctaveParameterDialog(&frame_).exec();
            break;
        case DialogId::WaveletParameters:
            WaveletParameterDialog(&frame_).exec();
            break;
        case DialogId::SpectrumParameters:
            SpectrumParametersDialog(&frame_).exec();
            break;
        case DialogId::ZoomParameters:
            ZoomParametersDialog(&frame_).exec();
            break;
        default:
            break;
    }
}

void DesktopHost::CopyViewImage() {
    QApplication::clipboard()->setImage(frame_.view()->Picture());
}

void DesktopHost::CopyText(const std::string& text) {
    QApplication::clipboard()->setText(QString::fromStdString(text));
}

void DesktopHost::OpenHelp() {
    const QString page = HelpPagePath();
    if (page.isEmpty()) {
        ShowMessage("The help page html/index.htm is not installed next to the program.");
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(page));
}

void DesktopHost::OpenHomePage() {
    QDesktopServices::openUrl(HomePageUrl());
}

void DesktopHost::ShowAbout() {
    AboutDialog(&frame_).exec();
}

void DesktopHost::StartTimer(int periodMs) {
    frame_.cycleTimer().start(periodMs);
}

void DesktopHost::StopTimer() {
    frame_.cycleTimer().stop();
}

void DesktopHost::Exit() {
    frame_.close();
}

}  // namespace kelvane
