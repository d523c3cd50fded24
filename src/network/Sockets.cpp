/*
 * POSIX TCP helpers built on getaddrinfo, poll and blocking sockets. Resolve hands back an owning
 * address list, and MillisecondsUntil and WaitFor turn a steady-clock deadline into poll timeouts.
 * OpenListener and AcceptClient serve the listening side. ConnectTo connects without blocking
 * under a deadline, then returns a blocking socket for SendAll, ReceiveAll or ReceiveUntil. Every
 * system call here is retried when interrupted by a signal (EINTR).
 */
#include "network/Sockets.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace kelvane {

int StartNetworking() {
    return 1;
}

namespace {

struct AddressList {
    void operator()(addrinfo* list) const { ::freeaddrinfo(list); }
};
using Addresses = std::unique_ptr<addrinfo, AddressList>;

// The addresses of `name` at `port` for a stream socket; nullptr with
// `reason` when it does not resolve.
Addresses Resolve(const std::string& name, int port, bool passive, std::string& reason) {
    // AF_UNSPEC asks for IPv4 and IPv6 addresses; AI_NUMERICSERV because the port is passed as
    // digits; AI_PASSIVE for an address to bind.
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV | (passive ? AI_PASSIVE : 0);
    addrinfo* list = nullptr;
    const int result = ::getaddrinfo(name.c_str(), std::to_string(port).c_str(), &hints, &list);
    if (result != 0) {
        reason = ::gai_strerror(result);
        return nullptr;
    }
    return Addresses(list);
}

// A deadline already past gives 0, so poll returns at once; the upper clamp keeps the value an
// int.
int MillisecondsUntil(Deadline deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::clamp<long long>(left.count(), 0, 1 << 30));
}

// Waits for `events` on `socket` until `deadline`; false when it passes.
bool WaitFor(int socket, short events, Deadline deadline) {
    pollfd wanted{socket, events, 0};
    int ready;
    // On an interrupted poll, the wait is retried with the time left recomputed.
    while ((ready = ::poll(&wanted, 1, MillisecondsUntil(deadline))) < 0 && errno == EINTR) {
    }
    // 1 also covers an error or hang-up poll reports on its own; the following receive or SO_ERROR
    // read reports those. A timeout or poll failure gives false.
    return ready == 1;
}

}  // namespace

int OpenListener(int& socket, int port, const std::string& bindAddress, std::string* reason) {
    std::string why;
    socket = -1;
    Addresses addresses;
    sockaddr_in any{};
    const sockaddr* address = reinterpret_cast<const sockaddr*>(&any);
    socklen_t size = sizeof any;
    int family = AF_INET;
    // An empty bind address uses the IPv4 wildcard without resolving anything.
    if (bindAddress.empty()) {
        any.sin_family = AF_INET;
        any.sin_addr.s_addr = htonl(INADDR_ANY);
        any.sin_port = htons(static_cast<std::uint16_t>(port));
    } else {
        addresses = Resolve(TrimmedAddress(bindAddress), port, true, why);
        if (!addresses) {
            if (reason != nullptr) *reason = "\"" + bindAddress + "\": " + why;
            return -1;
        }
        // Only the first resolved address is bound.
        address = addresses->ai_addr;
        size = addresses->ai_addrlen;
        family = addresses->ai_family;
    }
    socket = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (socket < 0) {
        if (reason != nullptr) *reason = std::strerror(errno);
        return -1;
    }
    // A port left in TIME_WAIT by an earlier run may be taken again; one
    // with a live listener may not.
    const int yes = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // On failure the socket is closed and set to -1, so the caller holds nothing open.
    if (::bind(socket, address, size) != 0 || ::listen(socket, SOMAXCONN) != 0) {
        if (reason != nullptr) *reason = std::strerror(errno);
        ::close(socket);
        socket = -1;
        return -1;
    }
    return 1;
}

int AcceptClient(int& socket, int listener) {
    do {
        socket = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    } while (socket < 0 && errno == EINTR);
    return socket >= 0 ? 1 : -1;
}

std::string TrimmedAddress(const std::string& address) {
    const std::size_t first = address.find_first_not_of(" \t");
    // Only spaces and tabs are trimmed; an empty or all-blank address gives an empty string.
    if (first == std::string::npos) return {};
    return address.substr(first, address.find_last_not_of(" \t") - first + 1);
}

int ConnectTo(int& socket, const std::string& address, int port, Deadline deadline,
              std::string* reason) {
    socket = -1;
    std::string why;
    const Addresses addresses = Resolve(TrimmedAddress(address), port, false, why);
    if (!addresses) {
        if (reason != nullptr) *reason = why;
        return -2;
    }
    // This reason remains only when resolution returned no addresses.
    why = "no address to try";
    for (const addrinfo* at = addresses.get(); at != nullptr; at = at->ai_next) {
        // Non-blocking, so connect returns at once with EINPROGRESS instead of waiting past the
        // deadline.
        socket = ::socket(at->ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, IPPROTO_TCP);
        if (socket < 0) {
            why = std::strerror(errno);
            continue;
        }
        // Connect without blocking, wait at most until the deadline, then go
        // back to blocking operations.
        int error = 0;
        if (::connect(socket, at->ai_addr, at->ai_addrlen) != 0) {
            error = errno;
            if (error == EINPROGRESS) {
                // Assumed timed out unless the socket becomes writable by the deadline; then
                // SO_ERROR gives the connect's real result, 0 on success.
                error = ETIMEDOUT;
                if (WaitFor(socket, POLLOUT, deadline)) {
                    socklen_t size = sizeof error;
                    ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size);
                }
            }
        }
        if (error == 0) {
            ::fcntl(socket, F_SETFL, ::fcntl(socket, F_GETFL) & ~O_NONBLOCK);
            return 1;
        }
        why = std::strerror(error);
        ::close(socket);
        socket = -1;
        // After the deadline, the remaining addresses are not tried.
        if (std::chrono::steady_clock::now() >= deadline) break;
    }
    if (reason != nullptr) *reason = why;
    return -1;
}

int ConnectTo(int& socket, const std::string& address, int port, int timeoutMs) {
    return ConnectTo(socket, address, port,
                     std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs));
}

void LimitWaits(int socket, int timeoutMs) {
    // For example, 2000 ms becomes 2 s and 0 µs, and 2500 ms becomes 2 s and 500000 µs.
    timeval limit{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
}

long SendBytes(int socket, const void* bytes, std::size_t length) {
    ssize_t sent;
    do {
        // MSG_NOSIGNAL makes a send to a closed peer fail with an error instead of raising
        // SIGPIPE.
        sent = ::send(socket, bytes, length, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent;
}

long ReceiveBytes(int socket, void* buffer, std::size_t length) {
    ssize_t received;
    do {
        received = ::recv(socket, buffer, length, 0);
    } while (received < 0 && errno == EINTR);
    return received;
}

bool SendAll(int socket, const void* bytes, std::size_t length) {
    const auto* at = static_cast<const unsigned char*>(bytes);
    while (length > 0) {
        const long sent = SendBytes(socket, at, length);
        // A failure, or a wait run out under LimitWaits, ends the transfer as false.
        if (sent <= 0) return false;
        at += sent;
        length -= static_cast<std::size_t>(sent);
    }
    return true;
}

bool ReceiveAll(int socket, void* buffer, std::size_t length) {
    auto* at = static_cast<unsigned char*>(buffer);
    while (length > 0) {
        const long received = ReceiveBytes(socket, at, length);
        if (received <= 0) return false;
        at += received;
        length -= static_cast<std::size_t>(received);
    }
    return true;
}

std::size_t ReceiveUntil(int socket, void* buffer, std::size_t length, Deadline deadline) {
    auto* at = static_cast<unsigned char*>(buffer);
    std::size_t received = 0;
    // Each wait gets only the time left before the shared deadline, so a peer sending a byte at a
    // time still stops at the deadline.
    while (received < length && WaitFor(socket, POLLIN, deadline)) {
        const long got = ReceiveBytes(socket, at + received, length - received);
        // 0 means the peer closed; the bytes so far are returned.
        if (got <= 0) break;
        received += static_cast<std::size_t>(got);
    }
    return received;
}

int CloseSocket(int socket) {
    // Negative descriptors are ignored; the result is always 0.
    if (socket >= 0) ::close(socket);
    return 0;
}

}  // namespace kelvane
