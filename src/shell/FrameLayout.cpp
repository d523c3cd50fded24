#include "shell/FrameLayout.h"

#include "shell/CommandIds.h"

namespace kelvane {

namespace {

constexpr ToolbarButton kToolbar[] = {
    {CmdRead, "Open a data file."},
    {CmdSave, "Save a data file "},
    {0, nullptr},
    {CmdRecording, "Recording"},
    {0, nullptr},
    {CmdSignalGenerator, "Signal Generator"},
    {0, nullptr},
    {CmdPlaying, "Playing"},
    {0, nullptr},
    {CmdStopAll, "Stop All"},
    {0, nullptr},
    {CmdRefresh, "Refresh the show."},
    {0, nullptr},
    {CmdScaleDown, "Zoom in"},
    {CmdScaleUp, "Zoom in"},
    {0, nullptr},
    {CmdEnlarge, "Enlarge"},
    {CmdCompress, "Compress"},
    {0, nullptr},
    {CmdMoveLeft, "Move left"},
    {CmdMoveRight, "Move right"},
    {0, nullptr},
    {CmdResetView, "Reset dispaly parameters"},
    {0, nullptr},
    {CmdScreenCopy, "Screen copy"},
    {CmdDataCopy, "Data copy"},
    {0, nullptr},
    {CmdHelp, "Help"},
    {0, nullptr},
    {CmdHome, "Home"},
    {0, nullptr},
    {CmdAbout, "About"},
};

constexpr MenuItem kSignalMenu[] = {
    {CmdRead, "Read"},
    {CmdSave, "Save"},
    {0, nullptr},
    {CmdRecording, "Recording"},
    {CmdRecordingParameters, "Recording Parameters"},
    {0, nullptr},
    {CmdSignalGenerator, "Signal Generator"},
    {CmdGeneratorParameters, "Generator Parmeters"},
    {0, nullptr},
    {CmdPlaying, "Playing"},
    {CmdPlayingParameters, "Playing Parameters"},
    {0, nullptr},
    {CmdExit, "Exit"},
};
constexpr MenuItem kWaveFormMenu[] = {
    {CmdWaveForm, "WaveForm"},
    {CmdWaveformEstimator, "WaveForw Estimator"},
    {0, nullptr},
    {CmdOrbitAnalysis, "Orbit Analysis"},
};
constexpr MenuItem kSpectrumMenu[] = {
    {CmdPowerSpectrum, "Power Spectrum"},
    {CmdAmplitudeSpectrum, "Amplitude Spectrum"},
    {CmdWaveformAmplitude, "Waveform && Amplitude Spectrum"},
    {CmdSpectrumParameters, "Spectrum Parameters"},
    {0, nullptr},
    {CmdOctave11, "1/1 Octave Spectrum"},
    {CmdOctave13, "1/3 Octave Spectrum"},
    {CmdOctaveParameters, "Octave Spectrum Parameters"},
    {0, nullptr},
    {CmdSpectrumArray, "Spectrum Array"},
};
constexpr MenuItem kFilteringMenu[] = {
    {CmdDigitalFiltering, "Digital Filtering"},
    {CmdEnvelopeFiltering, "Envelop Filtering"},
    {0, nullptr},
    {CmdFilterDesign, "Filter Design"},
};
constexpr MenuItem kWaveletMenu[] = {
    {CmdWaveletLine, "Wavelet Transform(Line)"},
    {CmdWaveletColor, "Wavelet Transform(Color)"},
    {0, nullptr},
    {CmdWaveletParameters, "Wavelet Parameters"},
};
constexpr MenuItem kOtherMenu[] = {
    {CmdZoomSpectrum, "Zoom Spectrum"},
    {CmdZoomParameters, "Zoom Spectrum Parameters"},
    {0, nullptr},
    {CmdCorrelationCH1, "Correlation  of CH1"},
    {CmdCorrelationCH2, "Correlation  of CH2"},
    {CmdCrossCorrelation, "Cross Correlation of CH1&&CH2"},
};
constexpr MenuItem kExtensionMenu[] = {
    {CmdCgiExtension, "CGI Extension"},
    {0, nullptr},
    {CmdScriptExtension, "Script Extension"},
    {CmdScriptEditor, "Script Editor"},
};
constexpr MenuItem kShareMenu[] = {
    {CmdNetShare, "Net Share"},
    {0, nullptr},
    {CmdGetNetData, "Get Net Data"},
    {CmdNetParameters, "Net Parameters"},
};
constexpr MenuItem kViewMenu[] = {
    {CmdChannel1, "Channel 1"},
    {CmdChannel2, "Channel 2"},
    {CmdChannelBoth, "Channel 1&&2"},
};
constexpr MenuItem kHelpMenu[] = {
    {CmdAbout, "About"},
    {0, nullptr},
    {CmdHelp, "Help"},
};

constexpr MenuPopup kMenuBar[] = {
    {"Signal", kSignalMenu},       {"WaveForm", kWaveFormMenu}, {"Spectrum", kSpectrumMenu},
    {"Filtering", kFilteringMenu}, {"Wavelet", kWaveletMenu},   {"Other", kOtherMenu},
    {"Extension", kExtensionMenu}, {"Share", kShareMenu},       {"View", kViewMenu},
    {"Help", kHelpMenu},
};

// Every parameter item shows icon 2.
constexpr NavigationItem kSignalFolder[] = {
    {"Recording", 0, CmdRecording},       {"Recording Par", 2, CmdRecordingParameters},
    {"Generator", 1, CmdSignalGenerator}, {"Generator Par", 2, CmdGeneratorParameters},
    {"Playing", 3, CmdPlaying},           {"Playing Par", 2, CmdPlayingParameters},
};
constexpr NavigationItem kWaveFormFolder[] = {
    {"Waveform", 8, CmdWaveForm},
    {"Waveform Estm.", 9, CmdWaveformEstimator},
    {"Orbit Analysis", 10, CmdOrbitAnalysis},
};
constexpr NavigationItem kSpectrumFolder[] = {
    {"Power Spectrum", 11, CmdPowerSpectrum},
    {"Amp. Spectrum", 12, CmdAmplitudeSpectrum},
    {"Waveform && Amp.", 13, CmdWaveformAmplitude},
    {"Spectrum Par.", 2, CmdSpectrumParameters},
    {"Spectrum Array", 14, CmdSpectrumArray},
    {"1/1 Octave", 17, CmdOctave11},
    {"1/3 Octave", 18, CmdOctave13},
    {"Octave Par.", 2, CmdOctaveParameters},
};
constexpr NavigationItem kFilteringFolder[] = {
    {"Filtering", 15, CmdDigitalFiltering},
    {"Enveloping", 16, CmdEnvelopeFiltering},
    {"Filter Par.", 2, CmdFilterDesign},
};
constexpr NavigationItem kWaveletFolder[] = {
    {"Wavelet(Curve)", 19, CmdWaveletLine},
    {"Wavelet(Color)", 20, CmdWaveletColor},
    {"Wavelet Par.", 2, CmdWaveletParameters},
};
constexpr NavigationItem kOtherFolder[] = {
    {"Zoom Spectrum", 21, CmdZoomSpectrum},     {"Zoom Spec. Par.", 2, CmdZoomParameters},
    {"CH1 Correlation", 22, CmdCorrelationCH1}, {"CH2 Correlation", 22, CmdCorrelationCH2},
    {"Cross Corr.", 22, CmdCrossCorrelation},
};
constexpr NavigationItem kViewFolder[] = {
    {"Channel 1", 5, CmdChannel1},
    {"Channel 2", 6, CmdChannel2},
    {"Channel 1&&2", 7, CmdChannelBoth},
};

constexpr NavigationFolder kFolders[] = {
    {"Signal", kSignalFolder},       {"WaveForm", kWaveFormFolder}, {"Spectrum", kSpectrumFolder},
    {"Filtering", kFilteringFolder}, {"Wavelet", kWaveletFolder},   {"Other Method", kOtherFolder},
    {"View", kViewFolder},
};

}  // namespace

std::span<const ToolbarButton> ToolbarButtons() {
    return kToolbar;
}

std::span<const MenuPopup> MenuBar() {
    return kMenuBar;
}

std::span<const NavigationFolder> NavigationFolders() {
    return kFolders;
}

int NavigationCommand(int folder, int item) {
    if (folder < 0 || folder >= static_cast<int>(std::size(kFolders))) return 0;
    const auto items = kFolders[folder].items;
    if (item < 0 || item >= static_cast<int>(items.size())) return 0;
    return items[item].command;
}

}  // namespace kelvane
