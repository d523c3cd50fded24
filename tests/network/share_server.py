"""A share-protocol server written from the byte layout alone: listens on
127.0.0.1 (a free port, printed as "port N" once listening), and sends one
block to one client: LENGTH and RATE as little-endian int32, then channel 1
sample i = i - 1024 and channel 2 sample i = 3 * i, 2048 little-endian int16
each; with CUT, only the first CUT bytes of the block. As a hostile peer:
--trickle S sends a byte every S seconds, --stall N sends N bytes and then
nothing while it holds the connection, --extra N sends N bytes more than a
block."""
import socket
import struct
import sys
import time

args = sys.argv[1:]
options = {}
while len(args) >= 2 and args[-2].startswith("--"):
    options[args[-2]] = float(args[-1])
    args = args[:-2]
length, rate = int(args[0]), int(args[1])
cut = int(args[2]) if len(args) > 2 else None
block = struct.pack("<ii", length, rate)
block += struct.pack("<2048h", *[i - 1024 for i in range(2048)])
block += struct.pack("<2048h", *[3 * i for i in range(2048)])
if cut is not None:
    block = block[:cut]
block += b"\x7f" * int(options.get("--extra", 0))
with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as listener:
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    print("port", listener.getsockname()[1], flush=True)
    connection, _ = listener.accept()
    with connection:
        try:
            if "--trickle" in options:
                for byte in block:
                    connection.sendall(bytes([byte]))
                    time.sleep(options["--trickle"])
            elif "--stall" in options:
                connection.sendall(block[: int(options["--stall"])])
                time.sleep(30)
            else:
                connection.sendall(block)
        except OSError:
            pass  # the client gave up
