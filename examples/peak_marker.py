#!/usr/bin/env python3
"""Finds the peaks of channel 1 (the samples louder than their neighbours
and than half of the loudest) and writes a marker channel 2: full scale at
each peak, silence elsewhere. Needs numpy."""
import sys

import numpy

import kelvane_cgi

try:
    k = kelvane_cgi.attach()
except kelvane_cgi.NotInKelvane as why:
    sys.exit(str(why))
n = k.read_length()
signal = k.read_channel(1, n).astype(numpy.int32)
threshold = numpy.abs(signal).max(initial=0) / 2
inner = signal[1:-1]
peaks = numpy.flatnonzero((inner > signal[:-2]) & (inner >= signal[2:]) & (inner > threshold)) + 1
marker = numpy.zeros(n, dtype=numpy.int16)
marker[peaks] = 32767
k.write_channel(2, marker)
k.post_command(kelvane_cgi.REDRAW)
print("%d peaks marked on channel 2" % len(peaks))
