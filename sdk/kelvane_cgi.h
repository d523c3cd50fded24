/*
 * kelvane_cgi.h - write a Kelvane extension program in C (C99, Linux).
 *
 * Kelvane starts an extension program ("CGI Extension") as a child process
 * and tells it where the instrument's signal lives through six environment
 * variables: PROCESSID, HWND, CH1ADDR, CH2ADDR, LEN and FS. The program reads
 * and writes the two channel buffers (204800 signed 16-bit samples each), the
 * signal length and the sample rate directly in the instrument's memory, then
 * asks it to redraw. Kelvane grants its child that access.
 *
 * Include this header before any other, or compile with -D_GNU_SOURCE (it
 * needs process_vm_readv, process_vm_writev and sigqueue).
 *
 *     #include "kelvane_cgi.h"
 *     int main(void) {
 *         kelvane_instrument k;
 *         if (kelvane_attach(&k) != 0) return 1;
 *         int32_t n;
 *         kelvane_read_length(&k, &n);
 *         ... kelvane_read_channel(&k, 1, samples, n) ... process ...
 *         kelvane_write_channel(&k, 1, samples, n);
 *         return kelvane_post_command(&k, KELVANE_REDRAW) == 0 ? 0 : 1;
 *     }
 *
 * Every function returns 0 on success and -1 on failure with errno set.
 */
#ifndef KELVANE_CGI_H
#define KELVANE_CGI_H

#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif

#include <errno.h>
#include <inttypes.h>
#include <signal.h>
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/types.h>
#include <sys/uio.h>

/* Samples each channel buffer holds. */
#define KELVANE_CHANNEL_CAPACITY 204800
/* The command that redraws the display ("Refresh the show."). */
#define KELVANE_REDRAW 32816

/* The instrument as the environment describes it. */
typedef struct {
    pid_t process;       /* PROCESSID */
    uintptr_t window;    /* HWND: the main window's id, 0 without a window */
    uintptr_t channel1;  /* CH1ADDR: int16_t[204800] */
    uintptr_t channel2;  /* CH2ADDR: int16_t[204800] */
    uintptr_t length;    /* LEN: int32_t sampleCount */
    uintptr_t rate;      /* FS: int32_t sampleRate, Hz */
} kelvane_instrument;

static inline int kelvane_variable_(const char* name, uintmax_t* value) {
    const char* text = getenv(name);
    char* end = NULL;
    if (text == NULL || *text == '\0') {
        errno = ENOENT;
        return -1;
    }
    errno = 0;
    *value = strtoumax(text, &end, 10);
    if (errno != 0 || *end != '\0') {
        errno = EINVAL;
        return -1;
    }
    return 0;
}

/* Reads the six variables; -1 (ENOENT) when the program was not started by
 * the instrument. */
static inline int kelvane_attach(kelvane_instrument* k) {
    uintmax_t v[6];
    const char* names[6] = {"PROCESSID", "HWND", "CH1ADDR", "CH2ADDR", "LEN", "FS"};
    int i;
    for (i = 0; i < 6; ++i) {
        if (kelvane_variable_(names[i], &v[i]) != 0) return -1;
    }
    k->process = (pid_t)v[0];
    k->window = (uintptr_t)v[1];
    k->channel1 = (uintptr_t)v[2];
    k->channel2 = (uintptr_t)v[3];
    k->length = (uintptr_t)v[4];
    k->rate = (uintptr_t)v[5];
    return 0;
}

static inline int kelvane_transfer_(const kelvane_instrument* k, uintptr_t address, void* local,
                             size_t bytes, int write) {
    struct iovec mine, theirs;
    ssize_t moved;
    mine.iov_base = local;
    mine.iov_len = bytes;
    theirs.iov_base = (void*)address;
    theirs.iov_len = bytes;
    moved = write ? process_vm_writev(k->process, &mine, 1, &theirs, 1, 0)
                  : process_vm_readv(k->process, &mine, 1, &theirs, 1, 0);
    if (moved < 0) return -1;
    if ((size_t)moved != bytes) {
        errno = EIO;
        return -1;
    }
    return 0;
}

/* The signal length in samples per channel (the instrument keeps it within
 * 0..204800; a program should too). */
static inline int kelvane_read_length(const kelvane_instrument* k, int32_t* length) {
    return kelvane_transfer_(k, k->length, length, sizeof *length, 0);
}
static inline int kelvane_write_length(const kelvane_instrument* k, int32_t length) {
    return kelvane_transfer_(k, k->length, &length, sizeof length, 1);
}

/* The sample rate in Hz. */
static inline int kelvane_read_rate(const kelvane_instrument* k, int32_t* rate) {
    return kelvane_transfer_(k, k->rate, rate, sizeof *rate, 0);
}
static inline int kelvane_write_rate(const kelvane_instrument* k, int32_t rate) {
    return kelvane_transfer_(k, k->rate, &rate, sizeof rate, 1);
}

/* The first `count` samples of channel 1 or 2; `count` beyond the buffer's
 * 204800 fails with EINVAL. */
static inline int kelvane_read_channel(const kelvane_instrument* k, int channel,
                                       int16_t* samples, size_t count) {
    if ((channel != 1 && channel != 2) || count > KELVANE_CHANNEL_CAPACITY) {
        errno = EINVAL;
        return -1;
    }
    return kelvane_transfer_(k, channel == 1 ? k->channel1 : k->channel2, samples,
                             count * sizeof *samples, 0);
}
static inline int kelvane_write_channel(const kelvane_instrument* k, int channel,
                                        const int16_t* samples, size_t count) {
    if ((channel != 1 && channel != 2) || count > KELVANE_CHANNEL_CAPACITY) {
        errno = EINVAL;
        return -1;
    }
    return kelvane_transfer_(k, channel == 1 ? k->channel1 : k->channel2, (void*)samples,
                             count * sizeof *samples, 1);
}

/* Asks the instrument to run a command: KELVANE_REDRAW, or any other command
 * number of its menus. */
static inline int kelvane_post_command(const kelvane_instrument* k, int command) {
    union sigval value;
    value.sival_int = command;
    return sigqueue(k->process, SIGRTMIN, value);
}

#endif /* KELVANE_CGI_H */
