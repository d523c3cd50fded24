#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace kelvane {

// A thin layer of blocking TCP sockets (IPv4 and IPv6). Results follow the
// instrument's convention: 1 success, -1 failure (send and receive pass the
// byte counts through). Every socket is close-on-exec, so no extension
// program inherits one.

// The share protocol's port.
inline constexpr int SharePort = 9840;

using Deadline = std::chrono::steady_clock::time_point;

// Nothing to start on this platform; 1.
int StartNetworking();

// A socket listening at `port` on `bindAddress` (a name or a numeric IPv4
// or IPv6 address; empty: every IPv4 interface), with the system's largest
// backlog. -1 with nothing left open and `reason` saying why (the system's
// own words: "Address already in use", a name that does not resolve ...).
int OpenListener(int& socket, int port, const std::string& bindAddress = {},
                 std::string* reason = nullptr);

// Waits for and accepts one connection.
int AcceptClient(int& socket, int listener);

// The address a share peer is written as, blanks around it taken off.
std::string TrimmedAddress(const std::string& address);

// Connects to `address` (a host name, or a numeric IPv4 or IPv6 address;
// blanks around it allowed) at `port`, trying each address the name has, by
// `deadline`. 1 connected; -1 unreachable (the socket closed); -2 the name
// does not resolve. `reason` says why when it fails.
int ConnectTo(int& socket, const std::string& address, int port, Deadline deadline,
              std::string* reason = nullptr);
// The same within `timeoutMs` milliseconds from now.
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
// Receives up to `length` bytes until the peer closes, fails or `deadline`
// passes (however slowly it sends): the bytes that arrived.
std::size_t ReceiveUntil(int socket, void* buffer, std::size_t length, Deadline deadline);

int CloseSocket(int socket);

}  // namespace kelvane
