#pragma once

#include <cstddef>
#include <string>

namespace kelvane {

// A thin layer of blocking IPv4 TCP sockets. Results follow the instrument's
// convention: 1 success, -1 failure (send and receive pass the byte counts
// through). Every socket is close-on-exec, so no extension program inherits
// one.

// The share protocol's port.
inline constexpr int SharePort = 9840;

// Nothing to start on this platform; 1.
int StartNetworking();

// A socket listening on any local address at `port`, with the system's
// largest backlog (a burst of clients then waits in the queue rather than on
// connection retries). -1 with nothing left open when the port is in use.
int OpenListener(int& socket, int port);

// Waits for and accepts one connection.
int AcceptClient(int& socket, int listener);

// Connects to a dotted-decimal IPv4 `address` (no host-name lookup) within
// `timeoutMs` milliseconds. -1 (the socket closed) when it cannot.
int ConnectTo(int& socket, const std::string& address, int port, int timeoutMs);

// Gives every later send or receive on `socket` at most `timeoutMs`
// milliseconds to make progress; one that takes longer fails.
void LimitWaits(int socket, int timeoutMs);

// One send, one receive: the bytes moved, 0 when the peer closed (receive),
// -1 on an error or a wait that ran out.
long SendBytes(int socket, const void* bytes, std::size_t length);
long ReceiveBytes(int socket, void* buffer, std::size_t length);

// Sends or receives all `length` bytes, looping over partial transfers;
// false when the connection ends or fails first.
bool SendAll(int socket, const void* bytes, std::size_t length);
bool ReceiveAll(int socket, void* buffer, std::size_t length);

int CloseSocket(int socket);

}  // namespace kelvane
