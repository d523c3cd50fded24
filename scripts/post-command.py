#!/usr/bin/env python3
"""Posts a command to a running Kelvane, as a user program does (through the
SDK's kelvane_cgi): SIGRTMIN carrying the command's number (32771
Recording, 57665 Exit, ...).
usage: scripts/post-command.py PID COMMAND"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sdk", "python"))
import kelvane_cgi  # noqa: E402  (found through the path above)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    # Only the process number matters for posting a command.
    instrument = kelvane_cgi.Instrument((int(sys.argv[1]), 0, 0, 0, 0, 0))
    try:
        instrument.post_command(int(sys.argv[2]))
    except OSError as error:
        sys.exit("post-command: " + error.strerror)


main()
