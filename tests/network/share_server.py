"""A share-protocol server written from the byte layout alone: listens on
127.0.0.1 (a free port, printed as "port N" once listening), and sends one
block to one client: LENGTH and RATE as little-endian int32, then channel 1
sample i = i - 1024 and channel 2 sample i = 3 * i, 2048 little-endian int16
each; with CUT, only the first CUT bytes of the block."""
import socket
import struct
import sys

length, rate = int(sys.argv[1]), int(sys.argv[2])
cut = int(sys.argv[3]) if len(sys.argv) > 3 else None
block = struct.pack("<ii", length, rate)
block += struct.pack("<2048h", *[i - 1024 for i in range(2048)])
block += struct.pack("<2048h", *[3 * i for i in range(2048)])
if cut is not None:
    block = block[:cut]
with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as listener:
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    print("port", listener.getsockname()[1], flush=True)
    connection, _ = listener.accept()
    with connection:
        connection.sendall(block)
