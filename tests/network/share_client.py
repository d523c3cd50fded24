"""A share-protocol client written from the byte layout alone: connects to
HOST:PORT, reads until the server closes, and prints the block's size, the
length and rate (little-endian int32) and a digest of each channel's 2048
little-endian int16 samples: first, last and sum."""
import socket
import struct
import sys

host, port = sys.argv[1], int(sys.argv[2])
with socket.create_connection((host, port), timeout=5) as peer:
    data = b""
    while True:
        chunk = peer.recv(65536)
        if not chunk:
            break
        data += chunk
print("bytes", len(data))
length, rate = struct.unpack_from("<ii", data, 0)
print("length", length, "rate", rate)
for name, offset in (("ch1", 8), ("ch2", 8 + 4096)):
    samples = struct.unpack_from("<2048h", data, offset)
    print(name, samples[0], samples[-1], sum(samples))
