#include "network/Sockets.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace kelvane {

int StartNetworking() {
    return 1;
}

int OpenListener(int& socket, int port) {
    socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (socket < 0) return -1;
    // A port left in TIME_WAIT by an earlier run may be taken again; one
    // with a live listener may not.
    const int yes = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(socket, SOMAXCONN) != 0) {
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

int ConnectTo(int& socket, const std::string& address, int port, int timeoutMs) {
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::inet_pton(AF_INET, address.c_str(), &peer.sin_addr) != 1) {
        socket = -1;
        return -1;
    }
    socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, IPPROTO_TCP);
    if (socket < 0) return -1;
    // Connect without blocking, wait at most the time-out, then go back to
    // blocking operations.
    int result = ::connect(socket, reinterpret_cast<sockaddr*>(&peer), sizeof peer);
    if (result != 0 && errno == EINPROGRESS) {
        pollfd writable{socket, POLLOUT, 0};
        int ready;
        while ((ready = ::poll(&writable, 1, timeoutMs)) < 0 && errno == EINTR) {
        }
        int error = ETIMEDOUT;
        socklen_t size = sizeof error;
        if (ready == 1) ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size);
        result = error == 0 ? 0 : -1;
    }
    if (result != 0) {
        ::close(socket);
        socket = -1;
        return -1;
    }
    ::fcntl(socket, F_SETFL, ::fcntl(socket, F_GETFL) & ~O_NONBLOCK);
    return 1;
}

void LimitWaits(int socket, int timeoutMs) {
    timeval limit{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
}

long SendBytes(int socket, const void* bytes, std::size_t length) {
    ssize_t sent;
    do {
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

int CloseSocket(int socket) {
    if (socket >= 0) ::close(socket);
    return 0;
}

}  // namespace kelvane
