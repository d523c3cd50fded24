#!/usr/bin/python3
"""Levels of channel 1 of a 16-bit WAV file as scipy.signal.welch gives them.

usage: welch_levels.py FILE.wav WINDOW N SCALING
Prints one line per frequency line 0..N/2: the frequency in Hz and the level
in dB, 10 log10(2 P) for scaling 'spectrum' (a sine's amplitude in dBFS at
its line) and 10 log10(P) for 'density', P from welch with the periodic
window, nperseg N, noverlap N/2 and no detrending, full scale 32768.
"""
import sys
import wave

import numpy as np
from scipy import signal


def main():
    path, window, n, scaling = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    with wave.open(path, "rb") as f:
        rate = f.getframerate()
        channels = f.getnchannels()
        data = np.frombuffer(f.readframes(f.getnframes()), dtype="<i2")
    x = data.reshape(-1, channels)[:, 0] / 32768.0
    frequencies, power = signal.welch(x, rate, window=window, nperseg=n, noverlap=n // 2,
                                      scaling=scaling, detrend=False)
    with np.errstate(divide="ignore"):
        levels = 10 * np.log10(2 * power if scaling == "spectrum" else power)
    for f, level in zip(frequencies, levels):
        print(f"{f:.6f}\t{level:.6f}")


main()
