/*
 * Builds the messages shown for sound-device trouble. SoundServerName works out which server a
 * device's sound passes through from the host API name, the device name and which servers run.
 * AudioAdvice puts the library's text in front of a sentence or two for each kind of trouble,
 * naming the device, its server and the dialog where the setting is changed.
 */
#include "sources/AudioAdvice.h"

namespace kelvane {

namespace {

std::string RateList(const std::vector<int>& rates) {
    std::string list;
    for (std::size_t i = 0; i < rates.size(); ++i) {
        // A separator goes before every item except the first: ", " between items and " or "
        // before the last, so {44100, 48000, 96000} gives "44100, 48000 or 96000".
        if (i > 0) list += i + 1 == rates.size() ? " or " : ", ";
        list += std::to_string(rates[i]);
    }
    return list;
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

std::string SoundServerName(const std::string& hostApi, const std::string& device,
                            bool pipeWireRuns, bool pulseAudioRuns) {
    // Any JACK host API is named JACK whatever the device; a host API other than ALSA is named as
    // reported.
    if (Contains(hostApi, "JACK")) return "JACK";
    if (!Contains(hostApi, "ALSA")) return hostApi;
    if (Contains(device, "pipewire")) return "PipeWire";
    // Only ALSA's pulse, default and sysdefault devices can pass through a server; any other ALSA
    // device is plain ALSA.
    const bool throughServer =
        Contains(device, "pulse") || device == "default" || device == "sysdefault";
    if (!throughServer) return "ALSA";
    // PipeWire answers PulseAudio's clients too, so it wins when both run.
    if (pipeWireRuns) return "PipeWire";
    // A device named pulse counts as PulseAudio even when no running PulseAudio was detected;
    // default with no server running falls back to ALSA.
    if (pulseAudioRuns || Contains(device, "pulse")) return "PulseAudio";
    return "ALSA";
}

std::string AudioAdvice(AudioTrouble trouble, const AudioPlace& place,
                        const std::string& libraryText) {
    const std::string kind = place.input ? "input" : "output";
    const std::string dialog = place.input ? "Recording Parameters" : "Playing Parameters";
    const std::string device = "the " + place.server + " device \"" + place.device + "\"";
    std::string advice;
    switch (trouble) {
        case AudioTrouble::NoDevice:
            advice = place.server + " lists no " + kind + " device. Plug in " +
                     (place.input ? "a microphone or line input" : "speakers or headphones") +
                     " (or start the sound server, PipeWire or PulseAudio), then open " + dialog +
                     " again: it reads the list afresh.";
            break;
        case AudioTrouble::Busy:
            advice = device + " is busy: another program holds it. Close that program, or " +
                     (place.server == "ALSA"
                          ? "choose the \"default\" device, which a sound server (PipeWire or "
                            "PulseAudio) shares between programs."
                          : "choose another device in " + dialog + ".");
            break;
        case AudioTrouble::RateRefused:
            advice = device + " refuses " + std::to_string(place.rate) + " Hz" +
                     (place.rates.empty()
                          ? "; it takes none of the usual rates. Choose another device in " +
                                dialog + "."
                          : "; it takes " + RateList(place.rates) + " Hz. Choose one of them in " +
                                dialog + ".");
            break;
        case AudioTrouble::ChannelsRefused:
            advice = device + " has " + std::to_string(place.maxChannels) + " " + kind +
                     " channel" + (place.maxChannels == 1 ? "" : "s") + ", not " +
                     std::to_string(place.channels) + ". Choose " +
                     (place.maxChannels == 1 ? "Mono" : "fewer channels") + " in " + dialog + ".";
            break;
        case AudioTrouble::Lost:
            advice = device + " went away: it was unplugged, or " + place.server +
                     " stopped or removed it. Plug it back in, or choose another device in " +
                     dialog + ".";
            break;
        // Other returns at once with the library's text and the device, with no advice and no
        // colon form.
        case AudioTrouble::Other:
            return libraryText + " (" + device + ")";
    }
    return libraryText.empty() ? advice : libraryText + ": " + advice;
}

}  // namespace kelvane
