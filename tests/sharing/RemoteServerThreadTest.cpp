// The server side against clients on the loopback interface.

#include "platform/net/SocketErrors.h"
#include "platform/win/ErrorCodes.h"
#include "sharing/server/RemoteServerThread.h"
#include "tests/sharing/TransportTestSupport.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

using test::Header;
using test::ServerLogLines;

namespace {

// Counts into the server's counters by reference, so the numbers outlive a connection that is
// dropped. They are atomic because the server's threads raise them while the test's thread reads
// them.
class RecordingConnection : public CRemoteAppThread {
public:
    explicit RecordingConnection(std::atomic<int>& messages, std::atomic<int>& disconnected)
        : m_messages(messages), m_disconnected(disconnected)
    {
    }
    void OnMessageReceived(CRemoteDataChunks&) override { ++m_messages; }
    void OnDisconnected() override { ++m_disconnected; }

private:
    std::atomic<int>& m_messages;
    std::atomic<int>& m_disconnected;
};

class RecordingServer : public CRemoteServerThread {
public:
    std::atomic<int> messages{0};
    std::atomic<int> disconnected{0};
    std::atomic<int> peersClosed{0};
    std::atomic<int> threadsStopped{0};

    // Stops the server while this class is still whole. Once this body has ended, the counters are
    // destroyed and virtual calls no longer reach the overrides, so a thread still running would
    // have nowhere to report.
    ~RecordingServer() override { StopServer(); }

    // Kept apart from the connections' own count: a graceful close arrives here, a reset does not,
    // though both end in OnDisconnected.
    void OnPeerClosed(CSocketHandle&, SOCKET) override { ++peersClosed; }
    // Shares its counter with OnIoThreadStopped, so a complete stop adds two.
    void OnThreadStopped(CSocketHandle&) override { ++threadsStopped; }
    void OnIoThreadStopped(CSocketHandle&) override { ++threadsStopped; }

protected:
    // Every connection gets the same two counters, which therefore hold sums over all clients of
    // the server.
    std::unique_ptr<CRemoteAppThread> CreateConnection() override
    {
        return std::make_unique<RecordingConnection>(messages, disconnected);
    }
};

// Polls up to 500 times with 10 ms between, so it gives up after about five seconds. It returns
// false instead of failing, which leaves the caller to choose between EXPECT and ASSERT.
template <class Condition>
bool Eventually(Condition condition)
{
    for (int i = 0; i < 500; ++i) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

class RemoteServerThreadTest : public ::testing::Test {
protected:
    // The log is attached first so that the lines written while starting are caught. Port 0 lets
    // the system pick a free port, which is known only after the start.
    void SetUp() override
    {
        ServerLogLines::Attach();
        ASSERT_TRUE(m_server.StartServer(0));
        m_port.Format(L"%d", m_server.GetPort());
    }

    // A failed ASSERT leaves this helper but not the test that called it; the waits for the
    // connection count that follow then fail in their turn.
    void Connect(CSocketHandle& client)
    {
        ASSERT_TRUE(client.ConnectTo(L"127.0.0.1", L"127.0.0.1", m_port, AF_INET, SOCK_STREAM, CSocketHandle::kNoDelay));
    }

    RecordingServer m_server;
    CString m_port;
};

}  // namespace

TEST_F(RemoteServerThreadTest, MessagesOfAClientReachItsConnection)
{
    CSocketHandle client;
    Connect(client);
    // A successful connect shows only that the system took the connection; the server's thread may
    // register it later.
    ASSERT_TRUE(Eventually([&] { return m_server.GetConnectionCount() == 1; }));
    RecordingConnection sender(m_server.messages, m_server.disconnected);
    for (BYTE type : {5, 6}) {
        CRemoteDataChunks message(type, sender);
        message.GetArchive() << static_cast<LONG>(type);
        message.Send(client, true);
    }
    EXPECT_TRUE(Eventually([&] { return m_server.messages == 2; }));
    const std::vector<CString> lines = ServerLogLines::Take();
    ASSERT_GE(lines.size(), 3U);
    // The port differs from run to run, so this line is compared by its beginning, as is the one
    // with the client's address.
    EXPECT_EQ(lines[0].Find(L"Starting server on port "), 0);
    EXPECT_EQ(lines[1], L"Started server.");
    EXPECT_EQ(lines[2].Find(L"New connection from 127.0.0.1:"), 0);
}

TEST_F(RemoteServerThreadTest, APeerThatClosesOrResetsIsDroppedAndItsEntryRemoved)
{
    struct Case {
        const char* name;
        bool reset;
    };
    const Case cases[] = {{"graceful close", false}, {"reset", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSocketHandle client;
        Connect(client);
        // Each case ends with the count back at 0, so a count of 1 here belongs to this case's
        // client.
        ASSERT_TRUE(Eventually([&] { return m_server.GetConnectionCount() == 1; }));
        if (c.reset) {
            // Closing with a zero linger sends a reset: the server's read fails instead of ending.
            const linger abort{1, 0};
            setsockopt(client.GetSocket(), SOL_SOCKET, SO_LINGER, &abort, sizeof(abort));
            // Detach takes the descriptor away from the client object, whose destructor then has
            // nothing left to close.
            close(client.Detach());
        } else {
            client.Close();
        }
        EXPECT_TRUE(Eventually([&] { return m_server.GetConnectionCount() == 0; }));
        // The listener keeps its peers apart from the server's connections, so the end of one does
        // not show that the other is gone; each is waited for.
        EXPECT_TRUE(Eventually([&] { return m_server.GetListener().GetPeerCount() == 0; }));
    }
    // Of the two cases only the graceful close counts as a closed peer, while both count as
    // disconnected.
    EXPECT_EQ(m_server.peersClosed, 1);
    EXPECT_EQ(m_server.disconnected, 2);
}

TEST_F(RemoteServerThreadTest, InvalidContentDropsTheConnection)
{
    CSocketHandle client;
    Connect(client);
    ASSERT_TRUE(Eventually([&] { return m_server.GetConnectionCount() == 1; }));
    // Discards the lines about the start and the connection, so that the search below sees what
    // the bad content caused.
    ServerLogLines::Take();
    const std::string hostile = Header(7, 2, 0, -1, 0) + "garbage";
    ASSERT_EQ(client.Write(hostile.data(), static_cast<UINT>(hostile.size()), nullptr, 5000),
              static_cast<int>(hostile.size()));
    EXPECT_TRUE(Eventually([&] { return m_server.GetConnectionCount() == 0; }));
    char byte = 0;
    EXPECT_EQ(client.Read(&byte, 1, nullptr, 5000), -1);
    // The -1 alone does not tell why the read ended; the error code shows that the connection was
    // dropped.
    EXPECT_TRUE(IsConnectionDroppedError(GetLastError()));
    bool logged = false;
    for (const CString& line : ServerLogLines::Take())
        logged = logged || line == L"Invalid content. Dropping connection. Data type: 7";
    EXPECT_TRUE(logged);
}

TEST_F(RemoteServerThreadTest, ASecondConnectionFromTheSameAddressReplacesTheFirst)
{
    // Unnamed local sockets all have the same peer address.
    int first[2];
    int second[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, first), 0);
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, second), 0);
    // Called directly on the test's thread, so the counts can be checked at once without polling.
    // The far end of each pair stays open, so that no closing peer can explain the disconnection
    // counted below.
    m_server.OnAccept(m_server.GetListener().GetSocket(), first[0]);
    EXPECT_EQ(m_server.GetConnectionCount(), 1U);
    m_server.OnAccept(m_server.GetListener().GetSocket(), second[0]);
    EXPECT_EQ(m_server.GetConnectionCount(), 1U);
    // One connection left and one disconnection together show that the newcomer replaced the first
    // instead of being turned away.
    EXPECT_EQ(m_server.disconnected, 1);
    for (int socket : {first[0], first[1], second[0], second[1]})
        close(socket);
}

TEST_F(RemoteServerThreadTest, BytesOfAnUnknownPeerAreIgnored)
{
    SockAddrIn stranger;
    ASSERT_TRUE(stranger.Resolve(L"127.0.0.2", L"9", AF_INET));
    const std::string message = Header(5, 2, 0, 0, 0);
    // The call bypasses the sockets and the server's threads, with a sender address that never
    // connected. It must neither deliver a message nor create a connection for that address.
    m_server.OnDataReceived(m_server.GetListener().GetSocket(), reinterpret_cast<const BYTE*>(message.data()),
                            static_cast<UINT>(message.size()), stranger);
    EXPECT_EQ(m_server.messages, 0);
    EXPECT_EQ(m_server.GetConnectionCount(), 0U);
}

TEST_F(RemoteServerThreadTest, StopClosesEveryPeerAndEndsBothThreads)
{
    CSocketHandle clients[2];
    for (CSocketHandle& client : clients)
        Connect(client);
    // Without this wait the stop could come before both clients were accepted, and the peer count
    // below would prove little.
    ASSERT_TRUE(Eventually([&] { return m_server.GetListener().GetPeerCount() == 2; }));
    m_server.StopServer();
    // Checked without polling: StopServer has to return only after both threads have reported
    // their end.
    EXPECT_EQ(m_server.threadsStopped, 2);
    EXPECT_EQ(m_server.GetListener().GetPeerCount(), 0U);
    EXPECT_EQ(m_server.GetConnectionCount(), 0U);
    EXPECT_FALSE(m_server.GetListener().GetSocket().IsOpen());
    for (CSocketHandle& client : clients) {
        char byte = 0;
        EXPECT_EQ(client.Read(&byte, 1, nullptr, 5000), -1);
    }
}
