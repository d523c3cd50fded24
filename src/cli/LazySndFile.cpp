// libsndfile's functions for the CLI, loaded with the library when a file
// that is not a plain WAV is first read. Without the library the file cannot
// be opened, and the error text is the loader's reason.
#include <sndfile.h>

#include "cli/LazyLibrary.h"

namespace {

kelvane::cli::LazyLibrary& SndFile() {
    static kelvane::cli::LazyLibrary library("libsndfile.so.1");
    return library;
}

}  // namespace

extern "C" {

SNDFILE* sf_open(const char* path, int mode, SF_INFO* sfinfo) {
    KELVANE_FORWARD(SndFile(), sf_open, nullptr, path, mode, sfinfo);
}

int sf_close(SNDFILE* sndfile) {
    KELVANE_FORWARD(SndFile(), sf_close, SF_ERR_UNRECOGNISED_FORMAT, sndfile);
}

const char* sf_strerror(SNDFILE* sndfile) {
    KELVANE_FORWARD(SndFile(), sf_strerror, SndFile().error().c_str(), sndfile);
}

int sf_error(SNDFILE* sndfile) {
    KELVANE_FORWARD(SndFile(), sf_error, SF_ERR_UNRECOGNISED_FORMAT, sndfile);
}

sf_count_t sf_readf_double(SNDFILE* sndfile, double* ptr, sf_count_t frames) {
    KELVANE_FORWARD(SndFile(), sf_readf_double, 0, sndfile, ptr, frames);
}

sf_count_t sf_seek(SNDFILE* sndfile, sf_count_t frames, int whence) {
    KELVANE_FORWARD(SndFile(), sf_seek, -1, sndfile, frames, whence);
}

int sf_command(SNDFILE* sndfile, int command, void* data, int datasize) {
    KELVANE_FORWARD(SndFile(), sf_command, 0, sndfile, command, data, datasize);
}

}  // extern "C"
