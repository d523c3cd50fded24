/*
 * Picks loopback TCP ports for tests. FreePort asks the system for an ephemeral port and lets it
 * go again. SilentPort keeps a listener whose backlog is filled, so later connection attempts get
 * no answer.
 */
#include "support/Ports.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kelvane::test {

int FreePort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(probe);
    return ntohs(address.sin_port);
}

int SilentPort() {
    // The static initializer runs once. The listener and filler sockets are never closed, so the
    // same port stays occupied for the whole process and every call returns it.
    static const int port = [] {
        const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
        ::listen(listener, 0);
        // Fill the queue: these connections complete but are never accepted.
        for (int i = 0; i < 4; ++i) {
            const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
        }
        return ntohs(address.sin_port);
    }();
    return port;
}

}  // namespace kelvane::test
