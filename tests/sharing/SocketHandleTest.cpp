// Sockets over the loopback interface, on ports the system picks.

#include "platform/net/SockAddrIn.h"
#include "platform/net/SocketErrors.h"
#include "platform/net/SocketHandle.h"
#include "platform/win/ErrorCodes.h"
#include "tests/sharing/LoopbackPort.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <vector>

using test::PortOf;

namespace {

// A listener, a client connected to it and the server's end of the connection.
struct Loopback {
    CSocketHandle listener;
    CSocketHandle client;
    CSocketHandle server;

    // Works on a single thread because the system completes the handshake while the connection
    // waits in the listener's queue; Accept then picks it up. EXPECT is used because a gtest
    // ASSERT cannot return from a constructor.
    Loopback()
    {
        EXPECT_TRUE(client.ConnectTo(L"127.0.0.1", L"127.0.0.1", test::ListenOnLoopback(listener), AF_INET, SOCK_STREAM,
                                     CSocketHandle::kNoDelay));
        EXPECT_TRUE(server.Attach(CSocketHandle::Accept(listener.GetSocket())));
    }
};

}  // namespace

TEST(SocketHandleTest, CreatingOrConnectingOnAHeldHandleIsDeniedAndKeepsTheSocket)
{
    Loopback loopback;
    const SOCKET held = loopback.client.GetSocket();
    // Cleared before each call, so that the error checked afterwards cannot be left over from the
    // one before.
    SetLastError(0);
    EXPECT_FALSE(loopback.client.CreateSocket(L"127.0.0.1", L"0", AF_INET, SOCK_STREAM, 0));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    SetLastError(0);
    EXPECT_FALSE(loopback.client.ConnectTo(L"127.0.0.1", L"127.0.0.1", PortOf(loopback.listener), AF_INET,
                                           SOCK_STREAM, 0));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    SockAddrIn remote;
    ASSERT_TRUE(remote.Resolve(L"127.0.0.1", PortOf(loopback.listener), AF_INET));
    SetLastError(0);
    EXPECT_EQ(loopback.client.ConnectWithin(remote, 1000), CSocketHandle::ConnectOutcome::Failed);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(loopback.client.GetSocket(), held);
    const char byte = 'x';
    // The refused calls must leave the connection usable, not just the handle's number unchanged.
    EXPECT_EQ(loopback.client.Write(&byte, 1, nullptr, 1000), 1);
}

// A result of 0 stands for a time-out and -1 for a failure, so a caller can simply try again after
// 0.
TEST(SocketHandleTest, AWaitThatTimesOutMovesNothingAndIsNoError)
{
    Loopback loopback;
    char buffer[16];
    EXPECT_EQ(loopback.server.Read(buffer, sizeof(buffer), nullptr, 20), 0);

    // Fill the connection until the writer's wait for room times out.
    std::vector<char> block(1 << 16, 'y');
    int written = 0;
    // The server never reads, so the buffers fill up and a write finally returns 0. The limit of
    // 10000 rounds of 65536 bytes keeps the loop finite, and a negative result ends it too and
    // fails the check below.
    for (int round = 0; round < 10000 && (written = loopback.client.Write(block.data(), block.size(), nullptr, 20)) > 0;
         ++round) {
    }
    EXPECT_EQ(written, 0);
}

// A plain recv returns 0 when the peer has closed, which here would look like a time-out. Read
// therefore has to report the closing as an error.
TEST(SocketHandleTest, APeerThatClosedReadsAsAConnectionReset)
{
    Loopback loopback;
    loopback.client.Close();
    char buffer[16];
    SetLastError(0);
    EXPECT_EQ(loopback.server.Read(buffer, sizeof(buffer), nullptr, 1000), -1);
    EXPECT_EQ(GetLastError(), WSAECONNRESET);
    EXPECT_TRUE(IsConnectionDroppedError(GetLastError()));
}

TEST(SocketHandleTest, ConnectingToAPortWithoutListenerIsRefused)
{
    CSocketHandle listener;
    // Lets the system pick a free port and then gives it up, which yields a number on which
    // nothing listens.
    ASSERT_TRUE(listener.CreateSocket(L"127.0.0.1", L"0", AF_INET, SOCK_STREAM, 0));
    const CString port = PortOf(listener);
    listener.Close();
    CSocketHandle client;
    EXPECT_FALSE(client.ConnectTo(L"127.0.0.1", L"127.0.0.1", port, AF_INET, SOCK_STREAM, 0));
    EXPECT_EQ(GetLastError(), WSAECONNREFUSED);
    EXPECT_FALSE(client.IsOpen());
    SockAddrIn remote;
    ASSERT_TRUE(remote.Resolve(L"127.0.0.1", port, AF_INET));
    SetLastError(0);
    // The loopback refuses while the connect is in progress.
    EXPECT_EQ(client.ConnectWithin(remote, 1000), CSocketHandle::ConnectOutcome::FailedInProgress);
    EXPECT_EQ(GetLastError(), WSAECONNREFUSED);
    EXPECT_FALSE(client.IsOpen());
}

// The socket is left non-blocking after the connect, so a plain send or recv on it may return
// without moving data. Write and Read, given a time-out, still wait.
TEST(SocketHandleTest, AConnectionWithinATimeOutStaysNonBlocking)
{
    CSocketHandle listener;
    SockAddrIn remote;
    ASSERT_TRUE(remote.Resolve(L"127.0.0.1", test::ListenOnLoopback(listener), AF_INET));
    CSocketHandle client;
    ASSERT_EQ(client.ConnectWithin(remote, 1000), CSocketHandle::ConnectOutcome::Connected);
    // Reads the flag from the descriptor itself, not from anything the handle remembers.
    EXPECT_NE(fcntl(client.GetSocket(), F_GETFL) & O_NONBLOCK, 0);
    CSocketHandle server;
    ASSERT_TRUE(server.Attach(CSocketHandle::Accept(listener.GetSocket())));
    const char byte = 'x';
    ASSERT_EQ(client.Write(&byte, 1, nullptr, 1000), 1);
    char received = 0;
    EXPECT_EQ(server.Read(&received, 1, nullptr, 1000), 1);
    EXPECT_EQ(received, byte);
}

TEST(SocketHandleTest, AConnectNotAcceptedInTimeIsATimeOut)
{
    CSocketHandle listener;
    SockAddrIn remote;
    ASSERT_TRUE(remote.Resolve(L"127.0.0.1", test::ListenOnLoopback(listener), AF_INET));
    // A backlog that one waiting connection fills: the system drops the next ones' requests unanswered.
    ASSERT_EQ(listen(listener.GetSocket(), 0), 0);
    std::vector<std::unique_ptr<CSocketHandle>> clients;
    bool timedOut = false;
    // How many connects fit before one is dropped depends on the system, so up to eight are tried.
    // Earlier clients stay open in the vector to keep the queue full.
    while (!timedOut && clients.size() < 8) {
        clients.push_back(std::make_unique<CSocketHandle>());
        SetLastError(0);
        timedOut = clients.back()->ConnectWithin(remote, 50) == CSocketHandle::ConnectOutcome::TimedOut;
    }
    ASSERT_TRUE(timedOut);
    EXPECT_EQ(GetLastError(), WSAETIMEDOUT);
    EXPECT_FALSE(clients.back()->IsOpen());
}

TEST(SocketHandleTest, AConnectionThatIsNotAnsweredFailsWithinItsTimeOut)
{
    // A listener that never accepts, with room for one pending connection: the system drops the
    // handshakes that come after it, as a host that does not answer would.
    CSocketHandle listener;
    ASSERT_TRUE(listener.CreateSocket(L"127.0.0.1", L"0", AF_INET, SOCK_STREAM, 0));
    ASSERT_EQ(listen(listener.GetSocket(), 0), 0);
    const CString port = PortOf(listener);
    // In milliseconds, long enough to tell a real wait from an immediate failure.
    constexpr DWORD kTimeout = 300;
    std::vector<CSocketHandle> clients(4);
    std::size_t connected = 0;
    const auto start = std::chrono::steady_clock::now();
    // When the loop ends early, connected is also the index of the client that failed. If the
    // first gets through and the second times out, it is 1 and clients[1] is the one to check.
    while (connected < clients.size() &&
           clients[connected].ConnectTo(L"127.0.0.1", L"127.0.0.1", port, AF_INET, SOCK_STREAM, 0, kTimeout))
        ++connected;
    const auto waited = std::chrono::steady_clock::now() - start;
    ASSERT_LT(connected, clients.size()) << "every handshake was answered";
    EXPECT_GE(connected, 1u) << "a listener with room answers within the time-out";
    EXPECT_EQ(GetLastError(), WSAETIMEDOUT);
    EXPECT_FALSE(clients[connected].IsOpen());
    // The system's wait may end a moment before its time.
    EXPECT_GE(waited, std::chrono::milliseconds(kTimeout - 10));
    EXPECT_LT(waited, std::chrono::seconds(5));
}

TEST(SocketHandleTest, ErrnoValuesBecomeTheSocketNumbersCallersTest)
{
    struct Case {
        int error;
        DWORD socketError;
        bool dropped;
    };
    // The socket numbers are written out, so the test also fixes their values. Two pairs share a
    // number: ENOTSOCK with EBADF, and EPIPE with ESHUTDOWN. A time-out and a refusal do not count
    // as a dropped connection.
    const Case cases[] = {
        {ECONNRESET, 10054, true},   {ENOTSOCK, 10038, true},     {EBADF, 10038, true},
        {ENETDOWN, 10050, true},     {ENETUNREACH, 10051, true},  {ENETRESET, 10052, true},
        {ECONNABORTED, 10053, true}, {EPIPE, 10058, true},        {ESHUTDOWN, 10058, true},
        {EHOSTDOWN, 10064, true},    {EHOSTUNREACH, 10065, true}, {ETIMEDOUT, 10060, false},
        {ECONNREFUSED, 10061, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::strerror(c.error));
        EXPECT_EQ(SocketErrorFromErrno(c.error), c.socketError);
        // The question is put to the translated number, not to the errno value.
        EXPECT_EQ(IsConnectionDroppedError(SocketErrorFromErrno(c.error)), c.dropped);
    }
}

TEST(SockAddrInTest, IPv4AddressesCompareAndHashByFamilyPortAndAddressOnly)
{
    SockAddrIn a;
    ASSERT_TRUE(a.Resolve(L"127.0.0.1", L"4242", AF_INET));
    SockAddrIn b = a;
    // Family, port and address take up 2 + 2 + 4 = 8 bytes, so byte 9 lies in the unused rest of
    // the structure.
    reinterpret_cast<unsigned char*>(&b)[9] = 0x5a;  // in the padding
    EXPECT_TRUE(a.IsEqual(b));
    // Equal addresses must hash alike, or a lookup by hash would miss one of them.
    EXPECT_EQ(a.Hash(), b.Hash());
    EXPECT_EQ(a.Size(), sizeof(sockaddr_in));
    EXPECT_EQ(a.Port(), 4242U);

    SockAddrIn otherPort;
    ASSERT_TRUE(otherPort.Resolve(L"127.0.0.1", L"4243", AF_INET));
    EXPECT_FALSE(a.IsEqual(otherPort));
    CString text;
    ASSERT_TRUE(CSocketHandle::GetAddressText(a, text));
    EXPECT_EQ(text, L"127.0.0.1");
}

TEST(SockAddrInTest, AnEmptyServiceIsPortZeroAndAnEmptyHostThisComputer)
{
    SockAddrIn address;
    ASSERT_TRUE(address.Resolve(L"127.0.0.1", CString(), AF_INET));
    EXPECT_EQ(address.Port(), 0U);
    CString name;
    ASSERT_TRUE(CSocketHandle::GetHostNameText(name));
    EXPECT_FALSE(name.IsEmpty());
    SockAddrIn local;
    EXPECT_TRUE(CSocketHandle::ResolveAddress(CString(), L"1", AF_INET, local));
    EXPECT_EQ(local.Port(), 1U);
    CString unused;
    const unsigned char bytes[4] = {};
    // A family that is not an internet one is refused with an error before any text is made.
    EXPECT_FALSE(CSocketHandle::GetNumericHost(AF_UNIX, bytes, unused));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(SocketHandleTest, AWriteToAPeerThatStopsReadingEndsWithinItsTimeOut)
{
    Loopback loopback;
    // 64 MiB, more than the connection's buffers take, so the write cannot finish while nobody
    // reads.
    const std::vector<char> large(64 << 20, 'w');
    // Runs on its own thread so that the test can limit the wait. The future of std::async waits
    // for its task when destroyed, so a write that never returned would hang the test.
    auto write = std::async(std::launch::async, [&] {
        return loopback.client.Write(large.data(), static_cast<UINT>(large.size()), nullptr, 200);
    });
    const bool ended = write.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!ended)
        loopback.server.Close();  // lets a blocked send go, so that the test can end
    EXPECT_TRUE(ended);
    const int written = write.get();
    // What was sent before the time ran out is reported as a partial count. The caller has to send
    // the rest itself.
    EXPECT_GT(written, 0);
    EXPECT_LT(written, static_cast<int>(large.size()));
}
