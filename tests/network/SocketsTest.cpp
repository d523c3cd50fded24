#include "network/Sockets.h"

#include <gtest/gtest.h>
#include <fcntl.h>

#include "support/Ports.h"
#include "support/Process.h"

namespace kelvane {
namespace {

bool CloseOnExec(int descriptor) {
    return (::fcntl(descriptor, F_GETFD) & FD_CLOEXEC) != 0;
}

TEST(SocketsTest, ABusyPortIsRefusedAndLeavesNothingOpen) {
    const int port = test::FreePort();
    int first = -1, second = -1;
    ASSERT_EQ(OpenListener(first, port), 1);
    const std::size_t open = test::OpenDescriptors();
    EXPECT_EQ(OpenListener(second, port), -1);
    EXPECT_EQ(second, -1);
    EXPECT_EQ(test::OpenDescriptors(), open);
    CloseSocket(first);
}

TEST(SocketsTest, LoopbackConnectsAcceptsAndEverySocketIsCloseOnExec) {
    const int port = test::FreePort();
    int listener = -1, client = -1, accepted = -1;
    ASSERT_EQ(OpenListener(listener, port), 1);
    ASSERT_EQ(ConnectTo(client, "127.0.0.1", port, 1000), 1);
    ASSERT_EQ(AcceptClient(accepted, listener), 1);
    EXPECT_TRUE(CloseOnExec(listener));
    EXPECT_TRUE(CloseOnExec(client));
    EXPECT_TRUE(CloseOnExec(accepted));
    EXPECT_EQ(SendBytes(accepted, "abc", 3), 3);
    CloseSocket(accepted);
    char buffer[8];
    EXPECT_TRUE(ReceiveAll(client, buffer, 3));
    EXPECT_EQ(std::string(buffer, 3), "abc");
    EXPECT_EQ(ReceiveBytes(client, buffer, 8), 0);  // the peer closed
    CloseSocket(client);
    CloseSocket(listener);
}

// Names, IPv6 and blanks around an address are looked up; a name that does
// not resolve is told apart from a peer that does not answer.
TEST(SocketsTest, NamesResolveAndOnlyAnsweringPeersConnect) {
    int listener = -1;
    const int port = test::FreePort();
    ASSERT_EQ(OpenListener(listener, port, "::"), 1);  // IPv6 and IPv4 alike
    int socket = -1;
    for (const char* address : {"::1", " localhost ", "127.1"}) {
        std::string reason;
        const int connected =
            ConnectTo(socket, address, port,
                      std::chrono::steady_clock::now() + std::chrono::seconds(2), &reason);
        EXPECT_EQ(connected, 1) << address << ": " << reason;
        CloseSocket(socket);
    }
    CloseSocket(listener);
    std::string reason;
    EXPECT_EQ(ConnectTo(socket, "no-such-host.invalid", port,
                        std::chrono::steady_clock::now() + std::chrono::seconds(2), &reason),
              -2);
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(ConnectTo(socket, "127.1", test::FreePort(), 1000), -1);  // resolves; nobody listens
    EXPECT_EQ(socket, -1);
}

TEST(SocketsTest, APeerThatNeverAnswersIsGivenUpAfterTheWait) {
    // A listener whose queue is full drops every further connection attempt
    // unanswered, as a silent host does.
    const int port = test::SilentPort();
    int socket = -1;
    EXPECT_EQ(ConnectTo(socket, "127.0.0.1", port, 300), -1);
    EXPECT_EQ(socket, -1);
}

}  // namespace
}  // namespace kelvane
