// The reader thread against a listener of the test's own, over the loopback interface.

#include "platform/net/SockAddrIn.h"
#include "platform/net/SocketClientHandler.h"
#include "platform/net/SocketReader.h"

#include "tests/sharing/LoopbackPort.h"

#include <gtest/gtest.h>

#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The reader's calls fill m_calls and m_received under m_mutex, and the test's thread waits for
// them on m_changed. Events are kept apart from data, so a test can compare the whole order of
// events however many blocks the data came in.
class RecordingHandler : public ISocketClientHandler {
public:
    void OnReaderStarted(CSocketHandle&) override { Record("started"); }
    void OnReaderStopped(CSocketHandle&) override { Record("stopped"); }
    void OnDataReceived(CSocketHandle&, const BYTE* bytes, UINT count, const SockAddrIn&) override
    {
        std::lock_guard lock(m_mutex);
        // TCP keeps no message borders, so the blocks are joined and a test compares the total.
        m_received.append(reinterpret_cast<const char*>(bytes), count);
        m_changed.notify_all();
    }
    void OnConnectionDropped(CSocketHandle&) override { Record("dropped"); }
    void OnConnectionError(CSocketHandle&, DWORD error) override { Record("error " + std::to_string(error)); }

    bool WaitFor(const std::string& call)
    {
        std::unique_lock lock(m_mutex);
        // The predicate is tested before the first sleep, so a call recorded earlier counts at
        // once. Calls are not removed, so a second wait for the same name also returns at once.
        return m_changed.wait_for(lock, std::chrono::seconds(5), [&] {
            return std::find(m_calls.begin(), m_calls.end(), call) != m_calls.end();
        });
    }
    bool WaitForBytes(std::size_t count)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(5), [&] { return m_received.size() >= count; });
    }
    std::vector<std::string> Calls()
    {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }
    std::string Received()
    {
        std::lock_guard lock(m_mutex);
        return m_received;
    }

private:
    void Record(const std::string& call)
    {
        std::lock_guard lock(m_mutex);
        m_calls.push_back(call);
        m_changed.notify_all();
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_calls;
    std::string m_received;
};

class SocketReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_port = test::ListenOnLoopback(m_listener);
        // The reader connects before the Accept below on the same thread; the listener's backlog
        // completes the connection meanwhile.
        ASSERT_TRUE(m_reader.Start(L"0.0.0.0", L"127.0.0.1", m_port, AF_INET, SOCK_STREAM, CSocketHandle::kNoDelay));
        ASSERT_TRUE(m_peer.Attach(CSocketHandle::Accept(m_listener.GetSocket())));
        ASSERT_TRUE(m_handler.WaitFor("started"));
    }

    CSocketHandle m_listener;
    CString m_port;
    RecordingHandler m_handler;
    // Declared after m_handler, so it is destroyed first and the handler outlives the reader that
    // points to it.
    CSocketReader m_reader{&m_handler};
    CSocketHandle m_peer;
};

}  // namespace

TEST_F(SocketReaderTest, EveryBlockReachesTheHandler)
{
    const std::string sent = "header and payload";
    ASSERT_EQ(m_peer.Write(sent.data(), sent.size(), nullptr, 1000), static_cast<int>(sent.size()));
    ASSERT_TRUE(m_handler.WaitForBytes(sent.size()));
    EXPECT_EQ(m_handler.Received(), sent);
}

TEST_F(SocketReaderTest, APeerThatClosesIsReportedAsADropOnly)
{
    m_peer.Close();
    // The stop is the last event expected, so once it is there the list can be compared whole.
    ASSERT_TRUE(m_handler.WaitFor("stopped"));
    EXPECT_EQ(m_handler.Calls(), (std::vector<std::string>{"started", "dropped", "stopped"}));
    EXPECT_FALSE(m_reader.Start(L"0.0.0.0", L"127.0.0.1", m_port, AF_INET, SOCK_STREAM, 0));  // not stopped yet
    m_reader.Stop();
    EXPECT_FALSE(m_reader.GetSocket().IsOpen());
}

TEST_F(SocketReaderTest, StopWhileTheReaderThreadBlocksJoinsItAndClosesTheSocket)
{
    m_reader.Stop();
    EXPECT_FALSE(m_reader.IsRunning());
    EXPECT_FALSE(m_reader.GetSocket().IsOpen());
    // Stop has joined the thread by now, so the list is read without waiting. The drop is expected
    // although the peer never closed: Stop itself ends the connection.
    EXPECT_EQ(m_handler.Calls(), (std::vector<std::string>{"started", "dropped", "stopped"}));
    char byte = 0;
    EXPECT_EQ(m_peer.Read(&byte, 1, nullptr, 1000), -1);  // the peer sees the end
}
