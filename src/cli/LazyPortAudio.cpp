// PortAudio's functions for the CLI, loaded with the library when the first
// one is called (record, play, the device lists). Without the library every
// call fails as PortAudio does before initialisation, and the error text is
// the loader's reason.
#include <portaudio.h>

#include "cli/LazyLibrary.h"

namespace {

// Function-local static, so it is built on the first call from any of the functions below; it
// opens the library only when one of them first looks up its function or asks for the error text.
kelvane::cli::LazyLibrary& PortAudio() {
    static kelvane::cli::LazyLibrary library("libportaudio.so.2");
    return library;
}

}  // namespace

extern "C" {

PaError Pa_Initialize() {
    // Each forwarder looks its real function up once, through the static pointer the macro
    // declares inside that function. When the lookup fails, every later call returns the same
    // fallback, here the PortAudio code for an uninitialised library.
    KELVANE_FORWARD(PortAudio(), Pa_Initialize, paNotInitialized);
}

PaError Pa_Terminate() {
    KELVANE_FORWARD(PortAudio(), Pa_Terminate, paNotInitialized);
}

const char* Pa_GetErrorText(PaError errorCode) {
    // The fallback is the loader's reason, or the missing-function text when the library opened.
    // It is the same for any errorCode. Its pointer stays valid because error_ is written once and
    // the library object lives for the process.
    KELVANE_FORWARD(PortAudio(), Pa_GetErrorText, PortAudio().error().c_str(), errorCode);
}

const PaHostErrorInfo* Pa_GetLastHostErrorInfo() {
    // Pointer-returning functions fall back to null, so callers must test for it even after
    // Pa_Initialize has reported success.
    KELVANE_FORWARD(PortAudio(), Pa_GetLastHostErrorInfo, nullptr);
}

PaDeviceIndex Pa_GetDeviceCount() {
    // Negative device counts are PortAudio errors, so a missing library reads as a failure and not
    // as zero devices.
    KELVANE_FORWARD(PortAudio(), Pa_GetDeviceCount, paNotInitialized);
}

const PaDeviceInfo* Pa_GetDeviceInfo(PaDeviceIndex device) {
    KELVANE_FORWARD(PortAudio(), Pa_GetDeviceInfo, nullptr, device);
}

const PaHostApiInfo* Pa_GetHostApiInfo(PaHostApiIndex hostApi) {
    KELVANE_FORWARD(PortAudio(), Pa_GetHostApiInfo, nullptr, hostApi);
}

PaError Pa_IsFormatSupported(const PaStreamParameters* inputParameters,
                             const PaStreamParameters* outputParameters, double sampleRate) {
    KELVANE_FORWARD(PortAudio(), Pa_IsFormatSupported, paNotInitialized, inputParameters,
                    outputParameters, sampleRate);
}

PaDeviceIndex Pa_GetDefaultInputDevice() {
    // paNoDevice in place of an error code: the caller sees that no default input exists.
    KELVANE_FORWARD(PortAudio(), Pa_GetDefaultInputDevice, paNoDevice);
}

PaDeviceIndex Pa_GetDefaultOutputDevice() {
    KELVANE_FORWARD(PortAudio(), Pa_GetDefaultOutputDevice, paNoDevice);
}

PaError Pa_OpenStream(PaStream** stream, const PaStreamParameters* inputParameters,
                      const PaStreamParameters* outputParameters, double sampleRate,
                      unsigned long framesPerBuffer, PaStreamFlags streamFlags,
                      PaStreamCallback* streamCallback, void* userData) {
    // On the fallback path `stream` is left as the caller set it, so only the returned code tells
    // whether a stream was opened.
    KELVANE_FORWARD(PortAudio(), Pa_OpenStream, paNotInitialized, stream, inputParameters,
                    outputParameters, sampleRate, framesPerBuffer, streamFlags, streamCallback,
                    userData);
}

PaError Pa_StartStream(PaStream* stream) {
    KELVANE_FORWARD(PortAudio(), Pa_StartStream, paNotInitialized, stream);
}

PaError Pa_AbortStream(PaStream* stream) {
    KELVANE_FORWARD(PortAudio(), Pa_AbortStream, paNotInitialized, stream);
}

PaError Pa_CloseStream(PaStream* stream) {
    KELVANE_FORWARD(PortAudio(), Pa_CloseStream, paNotInitialized, stream);
}

PaError Pa_SetStreamFinishedCallback(PaStream* stream,
                                     PaStreamFinishedCallback* streamFinishedCallback) {
    KELVANE_FORWARD(PortAudio(), Pa_SetStreamFinishedCallback, paNotInitialized, stream,
                    streamFinishedCallback);
}

const PaStreamInfo* Pa_GetStreamInfo(PaStream* stream) {
    KELVANE_FORWARD(PortAudio(), Pa_GetStreamInfo, nullptr, stream);
}

}  // extern "C"
