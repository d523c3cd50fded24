#include "platform/ui/DesktopHost.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QStatusBar>
#include <QUrl>

#include "platform/ui/AboutDialog.h"
#include "platform/ui/AudioDialogs.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/FilterDesignDialog.h"
#include "platform/ui/GeneratorDialog.h"
#include "platform/ui/LevelAndBandDialogs.h"
#include "platform/ui/MainFrame.h"
#include "platform/ui/NetParametersDialog.h"
#include "platform/ui/OctaveDialog.h"
#include "platform/ui/PlotViewWidget.h"
#include "platform/ui/Product.h"
#include "platform/ui/SaveParametersDialog.h"
#include "platform/ui/WaveletDialog.h"

namespace kelvane {

void DesktopHost::ShowMessageBox(const std::string& text) {
    frame_.messages().Show(QString::fromStdString(text));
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
        case DialogId::RecordingParameters:
            RecordingParametersDialog(&frame_).exec();
            break;
        case DialogId::PlayingParameters:
            PlayingParametersDialog(&frame_).exec();
            break;
        case DialogId::NetParameters:
            NetParametersDialog(&frame_).exec();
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

bool DesktopHost::CopyViewImage() {
    QApplication::clipboard()->setImage(frame_.view()->Picture());
    return true;
}

bool DesktopHost::CopyText(const std::string& text) {
    QApplication::clipboard()->setText(QString::fromStdString(text));
    return true;
}

void DesktopHost::ShowStatus(const std::string& text) {
    frame_.statusBar()->showMessage(QString::fromStdString(text), 10000);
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
