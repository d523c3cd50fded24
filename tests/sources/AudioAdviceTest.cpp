/*
 * Tests two text functions for audio trouble. SoundServerName picks the name of the server behind
 * a host API and device name from whether PipeWire and PulseAudio are running. AudioAdvice turns a
 * kind of trouble, an AudioPlace and the audio library's own error text into one message naming
 * the server and device and what to do.
 */
#include "sources/AudioAdvice.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(AudioAdviceTest, TheServerIsTheOneBehindTheDevice) {
    // The "default" device goes to PipeWire when it runs, else to PulseAudio, else to ALSA itself.
    // "pulse" and "pipewire" devices name their server, with PipeWire taken for "pulse" when it
    // runs. A hardware device stays ALSA even with both servers up. Other host APIs name
    // themselves, JACK by its short name.
    const struct {
        const char* hostApi;
        const char* device;
        bool pipeWire, pulseAudio;
        const char* server;
    } cases[] = {
        {"ALSA", "default", true, true, "PipeWire"},  // PipeWire serves PulseAudio's clients too
        {"ALSA", "default", false, true, "PulseAudio"},
        {"ALSA", "default", false, false, "ALSA"},
        {"ALSA", "pulse", false, false, "PulseAudio"},
        {"ALSA", "pulse", true, false, "PipeWire"},
        {"ALSA", "pipewire", false, false, "PipeWire"},
        {"ALSA", "HDA Intel PCH: ALC257 Analog (hw:0,0)", true, true, "ALSA"},
        {"JACK Audio Connection Kit", "system", false, true, "JACK"},
        {"OSS", "/dev/dsp", false, false, "OSS"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SoundServerName(c.hostApi, c.device, c.pipeWire, c.pulseAudio), c.server)
            << c.hostApi << " " << c.device << " " << c.pipeWire << c.pulseAudio;
    }
}

TEST(AudioAdviceTest, EachTroubleSaysWhatItMeansAndTheUsualFix) {
    // The place asks for 1000000 Hz and 2 channels from an input device that has 1 channel and
    // lists three rates. Because it is an input, the advice sends the user to Recording
    // Parameters.
    AudioPlace place{"PulseAudio", "default", true, 1000000, 2, 1, {44100, 48000, 96000}};
    // The accepted rates are joined with commas and a final "or".
    EXPECT_EQ(AudioAdvice(AudioTrouble::RateRefused, place, "Invalid sample rate"),
              "Invalid sample rate: the PulseAudio device \"default\" refuses 1000000 Hz; it takes "
              "44100, 48000 or 96000 Hz. Choose one of them in Recording Parameters.");
    EXPECT_EQ(AudioAdvice(AudioTrouble::ChannelsRefused, place, "Invalid number of channels"),
              "Invalid number of channels: the PulseAudio device \"default\" has 1 input channel, "
              "not 2. Choose Mono in Recording Parameters.");
    EXPECT_EQ(
        AudioAdvice(AudioTrouble::Lost, place, ""),
        "the PulseAudio device \"default\" went away: it was unplugged, or PulseAudio stopped "
        "or removed it. Plug it back in, or choose another device in Recording Parameters.");
    // For an unclassed trouble the library text is kept and only the place is added in
    // parentheses.
    EXPECT_EQ(AudioAdvice(AudioTrouble::Other, place, "Internal PortAudio error"),
              "Internal PortAudio error (the PulseAudio device \"default\")");

    // Turning the place into an output makes the advice point at Playing Parameters and say
    // "output".
    place.input = false;
    place.server = "ALSA";
    place.device = "USB Audio: - (hw:1,0)";
    place.rates.clear();
    EXPECT_EQ(AudioAdvice(AudioTrouble::Busy, place, "Device unavailable"),
              "Device unavailable: the ALSA device \"USB Audio: - (hw:1,0)\" is busy: another "
              "program holds it. Close that program, or choose the \"default\" device, which a "
              "sound server (PipeWire or PulseAudio) shares between programs.");
    // With no rates listed, the advice says so and suggests another device instead of a rate.
    EXPECT_EQ(AudioAdvice(AudioTrouble::RateRefused, place, "Invalid sample rate"),
              "Invalid sample rate: the ALSA device \"USB Audio: - (hw:1,0)\" refuses 1000000 Hz; "
              "it takes none of the usual rates. Choose another device in Playing Parameters.");
    // The no-device advice names only the server, since there is no device to name.
    EXPECT_EQ(AudioAdvice(AudioTrouble::NoDevice, place, "there is no output device"),
              "there is no output device: ALSA lists no output device. Plug in speakers or "
              "headphones (or start the sound server, PipeWire or PulseAudio), then open Playing "
              "Parameters again: it reads the list afresh.");
}

}  // namespace
}  // namespace kelvane
