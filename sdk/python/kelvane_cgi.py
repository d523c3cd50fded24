"""kelvane_cgi - write a Kelvane extension program in Python 3.

Kelvane starts an extension program with six environment variables that
describe the instrument: PROCESSID, HWND, CH1ADDR, CH2ADDR, LEN and FS. This
module reads them, moves the signal between the instrument's memory and the
program (process_vm_readv and process_vm_writev, through ctypes) and asks the
instrument to run commands (sigqueue with SIGRTMIN). It needs the standard
library only; with numpy installed the channels come as numpy int16 arrays,
else as array.array('h') objects.

    import kelvane_cgi
    k = kelvane_cgi.attach()          # NotInKelvane when not started by it
    n = k.read_length()
    samples = k.read_channel(1, n)
    ... process ...
    k.write_channel(1, samples)
    k.post_command(kelvane_cgi.REDRAW)

Every failure raises an OSError with the system's reason (a write past the
buffers fails with EFAULT and changes nothing of the instrument).
"""
import array
import ctypes
import ctypes.util
import os
import signal

try:
    import numpy
except ImportError:  # numpy is optional
    numpy = None

CHANNEL_CAPACITY = 204800  # samples each channel buffer holds
REDRAW = 32816  # "Refresh the show."
VARIABLES = ("PROCESSID", "HWND", "CH1ADDR", "CH2ADDR", "LEN", "FS")


class NotInKelvane(RuntimeError):
    """The program was not started by Kelvane: the variables are missing."""


class _IoVec(ctypes.Structure):
    _fields_ = [("base", ctypes.c_void_p), ("length", ctypes.c_size_t)]


class _SigVal(ctypes.Union):
    _fields_ = [("sival_int", ctypes.c_int), ("sival_ptr", ctypes.c_void_p)]


_libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
_libc.process_vm_readv.restype = ctypes.c_ssize_t
_libc.process_vm_writev.restype = ctypes.c_ssize_t
for _call in (_libc.process_vm_readv, _libc.process_vm_writev):
    _call.argtypes = [ctypes.c_int, ctypes.POINTER(_IoVec), ctypes.c_ulong,
                      ctypes.POINTER(_IoVec), ctypes.c_ulong, ctypes.c_ulong]
_libc.sigqueue.argtypes = [ctypes.c_int, ctypes.c_int, _SigVal]


class Instrument:
    """The instrument as the environment describes it."""

    def __init__(self, values):
        self.process, self.window, self.channel1, self.channel2, self.length, self.rate = values

    def _transfer(self, address, buffer, size, write):
        local = _IoVec(ctypes.addressof(buffer), size)
        remote = _IoVec(address, size)
        call = _libc.process_vm_writev if write else _libc.process_vm_readv
        moved = call(self.process, ctypes.byref(local), 1, ctypes.byref(remote), 1, 0)
        if moved < 0:
            error = ctypes.get_errno()
            raise OSError(error, os.strerror(error))
        if moved != size:
            raise OSError(0, "moved %d of %d bytes" % (moved, size))

    def _int32(self, address, value=None):
        cell = ctypes.c_int32(0 if value is None else value)
        self._transfer(address, cell, 4, value is not None)
        return cell.value

    def read_length(self):
        """sampleCount: the samples each channel holds."""
        return self._int32(self.length)

    def write_length(self, length):
        self._int32(self.length, int(length))

    def read_rate(self):
        """sampleRate, Hz."""
        return self._int32(self.rate)

    def write_rate(self, rate):
        self._int32(self.rate, int(rate))

    def _channel(self, channel, count):
        if channel not in (1, 2):
            raise ValueError("channel %r: 1 or 2" % (channel,))
        if not 0 <= count <= CHANNEL_CAPACITY:
            raise ValueError("%d samples: 0..%d" % (count, CHANNEL_CAPACITY))
        return self.channel1 if channel == 1 else self.channel2

    def read_channel(self, channel, count):
        """The first `count` samples of channel 1 or 2 (int16)."""
        address = self._channel(channel, count)
        buffer = (ctypes.c_int16 * count)()
        if count:
            self._transfer(address, buffer, 2 * count, False)
        if numpy is not None:
            return numpy.frombuffer(bytes(buffer), dtype="<i2").copy()
        return array.array("h", bytes(buffer))

    def write_channel(self, channel, samples):
        """Writes `samples` (int16 values: a numpy array, an array.array or
        any sequence of whole numbers) from the start of channel 1 or 2."""
        values = list(int(v) for v in samples) if numpy is None else numpy.asarray(samples).astype("<i2")
        count = len(values)
        address = self._channel(channel, count)
        buffer = (ctypes.c_int16 * count)(*(values if numpy is None else values.tolist()))
        if count:
            self._transfer(address, buffer, 2 * count, True)

    def post_command(self, command):
        """Asks the instrument to run a command: REDRAW, or any command
        number of its menus."""
        value = _SigVal()
        value.sival_int = int(command)
        if _libc.sigqueue(self.process, signal.SIGRTMIN, value) != 0:
            error = ctypes.get_errno()
            raise OSError(error, os.strerror(error))


def attach(environment=None):
    """The instrument that started this program; NotInKelvane when the six
    variables are not there (the program was started some other way)."""
    environment = os.environ if environment is None else environment
    missing = [name for name in VARIABLES if not environment.get(name, "").isdigit()]
    if missing:
        raise NotInKelvane("not started by Kelvane: %s missing (start it from Extension > "
                           "CGI Extension or with kelvane-cli extension)" % ", ".join(missing))
    return Instrument(tuple(int(environment[name]) for name in VARIABLES))
