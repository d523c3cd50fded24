#pragma once

namespace kelvane {

struct Plot;

// The Distortion Analyser display: the shown channel's fundamental (frequency
// and level), THD, THD+N, SNR, SINAD and ENOB in large type, its harmonics
// 2..10 as bars in dBc and the spectrum of its residual. Over the latest
// measureLength samples of a live signal, else the whole signal; measured
// again only when the signal or a setting changes. Its data is the same
// table `kelvane-cli measure` prints.
void DrawDistortionAnalyser(Plot& plot);

}  // namespace kelvane
