#!/usr/bin/env python3
"""Posts a command to a running Kelvane, as a user program does: SIGRTMIN
carrying the command's number (32771 Recording, 57665 Exit, ...).
usage: scripts/post-command.py PID COMMAND"""
import ctypes
import os
import signal
import sys


class SigVal(ctypes.Union):
    _fields_ = [("sival_int", ctypes.c_int), ("sival_ptr", ctypes.c_void_p)]


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    libc = ctypes.CDLL(None, use_errno=True)
    libc.sigqueue.argtypes = [ctypes.c_int, ctypes.c_int, SigVal]
    if libc.sigqueue(int(sys.argv[1]), signal.SIGRTMIN, SigVal(sival_int=int(sys.argv[2]))) != 0:
        sys.exit("post-command: " + os.strerror(ctypes.get_errno()))


main()
