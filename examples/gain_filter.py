#!/usr/bin/env python3
"""Scales both channels by GAIN (default 0.5) and smooths them with a
three-point moving average, writing them back. The standard library is
enough (numpy is not needed)."""
import os
import sys

import kelvane_cgi

try:
    k = kelvane_cgi.attach()
except kelvane_cgi.NotInKelvane as why:
    sys.exit(str(why))
gain = float(os.environ.get("GAIN", "0.5"))
n = k.read_length()
for channel in (1, 2):
    x = list(k.read_channel(channel, n))
    smoothed = [(x[max(i - 1, 0)] + x[i] + x[min(i + 1, n - 1)]) / 3 for i in range(n)]
    k.write_channel(channel, [max(-32768, min(32767, round(gain * v))) for v in smoothed])
k.post_command(kelvane_cgi.REDRAW)
