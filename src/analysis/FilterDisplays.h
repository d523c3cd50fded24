#pragma once

namespace kelvane {

struct Plot;

// DigitalFiltering and EnvelopeFiltering: 1024 points of one channel (channel
// 2 when channelView is 2, else channel 1) above, the band-passed signal or
// its envelope below, both left in the curve table.
void DrawFilteredSignal(Plot& plot);
void DrawEnvelopeSignal(Plot& plot);

}  // namespace kelvane
