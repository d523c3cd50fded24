/* Turns channel 2 of the instrument's signal upside down and redraws.
 * Start it from Extension > CGI Extension. */
#include "kelvane_cgi.h"

#include <stdio.h>

int main(void) {
    static int16_t samples[KELVANE_CHANNEL_CAPACITY];
    kelvane_instrument k;
    int32_t length;
    int32_t i;
    if (kelvane_attach(&k) != 0 || kelvane_read_length(&k, &length) != 0) {
        perror("invert_ch2: cannot reach the instrument");
        return 1;
    }
    if (length < 0) length = 0;
    if (length > KELVANE_CHANNEL_CAPACITY) length = KELVANE_CHANNEL_CAPACITY;
    if (kelvane_read_channel(&k, 2, samples, (size_t)length) != 0) return 1;
    for (i = 0; i < length; ++i) {
        /* -32768 has no positive twin in 16 bits: it becomes 32767. */
        samples[i] = (int16_t)(samples[i] == -32768 ? 32767 : -samples[i]);
    }
    if (kelvane_write_channel(&k, 2, samples, (size_t)length) != 0) return 1;
    return kelvane_post_command(&k, KELVANE_REDRAW) == 0 ? 0 : 1;
}
