/* Smooths channel 1 with an 8-sample moving average (a simple low-pass
 * filter: a sine of period 8 samples or shorter is removed) and redraws.
 * Start it from Extension > CGI Extension. */
#include "kelvane_cgi.h"

#include <stdio.h>

#define WIDTH 8

int main(void) {
    static int16_t samples[KELVANE_CHANNEL_CAPACITY];
    static int16_t smooth[KELVANE_CHANNEL_CAPACITY];
    kelvane_instrument k;
    int32_t length;
    int32_t i;
    long sum = 0;
    if (kelvane_attach(&k) != 0 || kelvane_read_length(&k, &length) != 0) {
        perror("lowpass_ch1: cannot reach the instrument");
        return 1;
    }
    if (length < 0) length = 0;
    if (length > KELVANE_CHANNEL_CAPACITY) length = KELVANE_CHANNEL_CAPACITY;
    if (kelvane_read_channel(&k, 1, samples, (size_t)length) != 0) return 1;
    /* Sample i becomes the mean of samples i-7..i (the missing ones before
     * the start count as 0). */
    for (i = 0; i < length; ++i) {
        sum += samples[i];
        if (i >= WIDTH) sum -= samples[i - WIDTH];
        smooth[i] = (int16_t)(sum / WIDTH);
    }
    if (kelvane_write_channel(&k, 1, smooth, (size_t)length) != 0) return 1;
    return kelvane_post_command(&k, KELVANE_REDRAW) == 0 ? 0 : 1;
}
