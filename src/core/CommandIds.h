#pragma once

namespace kelvane {

// Command numbers of the menu, toolbar and navigation bar; other processes post
// them too (32816 asks for a redraw).
enum CommandId : int {
    CmdRecording = 32771,
    CmdRecordingParameters = 32772,
    CmdChannel1 = 32773,
    CmdChannel2 = 32774,
    CmdChannelBoth = 32775,
    CmdSignalGenerator = 32776,
    CmdGeneratorParameters = 32777,
    CmdPlayingParameters = 32778,
    CmdPlaying = 32779,
    CmdSave = 32780,
    CmdRead = 32781,
    CmdWaveForm = 32782,
    CmdWaveformEstimator = 32783,
    CmdScaleDown = 32784,  // amplitudeScale x 0.8
    CmdScaleUp = 32785,    // amplitudeScale x 1.25
    CmdMoveLeft = 32786,
    CmdMoveRight = 32787,
    CmdScreenCopy = 32788,
    CmdDataCopy = 32789,
    CmdHome = 32790,
    CmdOrbitAnalysis = 32791,
    CmdPowerSpectrum = 32792,
    CmdSpectrumParameters = 32793,
    CmdAmplitudeSpectrum = 32794,
    CmdWaveformAmplitude = 32795,
    CmdSpectrumArray = 32796,
    CmdDigitalFiltering = 32797,
    CmdEnvelopeFiltering = 32798,
    CmdFilterDesign = 32799,
    CmdOctave11 = 32800,
    CmdOctave13 = 32801,
    CmdOctaveParameters = 32802,
    CmdEnlarge = 32803,
    CmdCompress = 32804,
    CmdResetView = 32805,
    CmdWaveletLine = 32806,
    CmdWaveletColor = 32807,
    CmdWaveletParameters = 32808,
    CmdZoomParameters = 32809,
    CmdZoomSpectrum = 32810,
    CmdCorrelationCH1 = 32811,
    CmdCorrelationCH2 = 32812,
    CmdCrossCorrelation = 32813,
    CmdCgiExtension = 32814,
    CmdScriptExtension = 32815,
    CmdRefresh = 32816,
    CmdStopAll = 32817,
    CmdScriptEditor = 32818,
    CmdNetShare = 32820,
    CmdGetNetData = 32821,
    CmdNetParameters = 32822,
    // Commands of the desktop instrument beyond the original table.
    CmdActualPixels = 33001,  // the view unscaled, with scroll bars
    CmdSavePicture = 33002,   // the canvas as a PNG file
    CmdSaveData = 33003,      // the Data copy text (or CSV) as a file
    CmdAnalyser = 33004,
    CmdSpectrogram = 33005,
    CmdAnalyserParameters = 33006,
    CmdResetPeakHold = 33007,
    CmdFileSpectrogram = 33008,  // a whole file's spectrogram, computed in the background
    CmdLevelMeters = 33009,
    CmdDistortionAnalyser = 33010,
    CmdResetMeters = 33011,  // peak holds and clip lights
    CmdMeasurementParameters = 33012,
    // The desktop's own commands beyond the design.
    CmdFitLevel = 33013,      // the linear displays' level range to the signal's peak
    CmdDefaultLevel = 33014,  // back to +-10240
    CmdSaveSettings = 33015,
    CmdLoadSettings = 33016,
    CmdNetFetched = 33017,      // posted by a finished fetch: its block is taken
    CmdExtensionEnded = 33018,  // posted when an extension program has ended
    CmdAbout = 57664,
    CmdExit = 57665,
    CmdHelp = 57670,
};

}  // namespace kelvane
