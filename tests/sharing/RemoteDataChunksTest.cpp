// Framing and packing: blocks cut as a socket may cut them, straight into a receiver, and whole
// messages between two sockets on the loopback interface.

#include "platform/net/SockAddrIn.h"
#include "platform/net/SocketClientHandler.h"
#include "platform/net/SocketReader.h"
#include "sharing/transport/RemoteDataPacking.h"
#include "tests/sharing/LoopbackPort.h"
#include "tests/sharing/TransportTestSupport.h"

#include <gtest/gtest.h>

#include <sys/socket.h>

#include <atomic>
#include <thread>

using test::Header;
using test::ReceivedMessage;
using test::RecordingOwner;
using test::ServerLogLines;

namespace {

std::vector<BYTE> Bytes(const std::string& text)
{
    return std::vector<BYTE>(text.begin(), text.end());
}

// A failed packing fails the test but yields an empty string, so the caller runs on without
// reading an empty result.
std::string Packed(const std::string& payload, const CString& passPhrase)
{
    const auto packed = PackRemoteData(Bytes(payload), passPhrase);
    EXPECT_TRUE(packed);
    return packed ? std::string(packed->begin(), packed->end()) : std::string();
}

// The limit bounds the payload length a header may announce and also the bytes that may wait for
// the receiver thread.
CRemoteTransportSettings Settings(UINT limit = CRemoteTransportSettings::kDefaultMessageLimit)
{
    return CRemoteTransportSettings{L"tagwirx5108", limit};
}

// Feeds the wire bytes in blocks of the sizes given, the last size repeating.
void Feed(CRemoteDataChunks& receiver, const std::string& wire, const std::vector<std::size_t>& sizes)
{
    // Assemble works on the calling thread, so the tests can check the owner as soon as Feed
    // returns. The list of sizes must not be empty.
    const SockAddrIn sender;
    std::size_t at = 0;
    for (std::size_t i = 0; at < wire.size(); ++i) {
        // The last block is cut to what remains. With sizes 1, 16 and 3 a 20-byte wire gives the
        // header's first byte, its other 16 bytes and the payload.
        const std::size_t size = std::min(sizes[std::min(i, sizes.size() - 1)], wire.size() - at);
        receiver.Assemble(reinterpret_cast<const BYTE*>(wire.data() + at), static_cast<UINT>(size), sender);
        at += size;
    }
}

}  // namespace

TEST(RemoteDataChunksTest, MessagesAreRebuiltFromAnyCutOfTheBlocks)
{
    // Header takes type, number, number answered, payload length and flags, and makes 17 bytes;
    // the three messages are thus 20, 17 and 19 bytes long.
    const std::string first = Header(5, 2, 0, 3, 0) + "abc";
    const std::string second = Header(6, 3, 2, 0, 0);
    const std::string third = Header(7, 4, 0, 2, 0) + "xy";
    struct Case {
        const char* name;
        std::string wire;
        std::vector<std::size_t> blocks;
        std::size_t messages;
        UINT queuedAfter;
    };
    // The third case sends 20 + 17 + 5 = 42 bytes in one block, so two messages come out and 5
    // bytes stay queued. In the fourth, the second block brings the missing 14.
    const Case cases[] = {
        {"header split 1 + 16", first, {1, 16, 3}, 1, 0},
        {"one byte per block", first, {1}, 1, 0},
        {"two messages and 5 bytes of a third", first + second + third.substr(0, 5), {first.size() + second.size() + 5},
         2, 5},
        {"the third completed later", first + second + third, {first.size() + second.size() + 5, 100}, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingOwner owner;
        CRemoteDataChunks receiver(&owner, Settings());
        Feed(receiver, c.wire, c.blocks);
        const std::vector<ReceivedMessage> messages = owner.Messages();
        // Stops the test here on a wrong count, since the lines below index into the list.
        ASSERT_EQ(messages.size(), c.messages);
        EXPECT_EQ(messages[0].payload, "abc");
        EXPECT_EQ(receiver.GetQueuedCount(), c.queuedAfter);
        if (c.messages > 1) {
            EXPECT_EQ(messages[1].type, 6);
            EXPECT_EQ(messages[1].answered, 2);
            EXPECT_EQ(messages[1].payload, "");
            // The number answered in the header also reaches the owner's event of that type, where
            // waiting threads can find it.
            EXPECT_EQ(owner.GetEvent(6).m_lastAnswered, 2);
        }
        if (c.messages > 2) {
            EXPECT_EQ(messages[2].payload, "xy");
        }
        EXPECT_TRUE(owner.InvalidTypes().empty());
    }
}

TEST(RemoteDataChunksTest, AnEmptyPayloadIsDeliveredAtOnceWhateverItsFlags)
{
    RecordingOwner owner;
    CRemoteDataChunks receiver(&owner, Settings());
    // The packed flag on a length of 0 must not lead to unpacking, as there is no content to
    // unpack.
    Feed(receiver, Header(9, 2, 0, 0, CRemoteDataHeader::kPacked), {17});
    ASSERT_EQ(owner.Messages().size(), 1U);
    EXPECT_EQ(owner.Messages()[0].type, 9);
}

TEST(RemoteDataChunksTest, APayloadReadOnlyPartlyIsClearedBeforeTheNextMessage)
{
    RecordingOwner owner;
    owner.readLimit = 2;
    CRemoteDataChunks receiver(&owner, Settings());
    // The first block of 40 bytes ends right behind the second header (17 + 6 + 17), and "ab"
    // follows in the next. The unread "3456" must be dropped, or the second message would begin
    // with it.
    Feed(receiver, Header(5, 2, 0, 6, 0) + "123456" + Header(5, 3, 0, 2, 0) + "ab", {40});
    const std::vector<ReceivedMessage> messages = owner.Messages();
    ASSERT_EQ(messages.size(), 2U);
    EXPECT_EQ(messages[0].payload, "12");
    EXPECT_EQ(messages[1].payload, "ab");
    EXPECT_EQ(receiver.GetQueuedCount(), 0U);
}

TEST(RemoteDataChunksTest, ALengthNegativeOrAboveTheLimitIsInvalidBeforeAnyPayloadIsQueued)
{
    ServerLogLines::Attach();
    struct Case {
        const char* name;
        int length;
    };
    // With the limit at 1000, a length of 1001 is the smallest that is too long.
    const Case cases[] = {{"negative", -5}, {"above the limit", 1001}, {"far above", 0x7fffffff}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingOwner owner;
        CRemoteDataChunks receiver(&owner, Settings(1000));
        // A valid message after the broken one is no longer read: the framing is lost.
        Feed(receiver, Header(5, 2, 0, c.length, 0) + std::string(64, 'p') + Header(5, 3, 0, 0, 0), {10, 100});
        // The type is reported although the length is unusable. Neither the 64 payload bytes nor
        // the message behind them may be offered or stay queued.
        EXPECT_EQ(owner.InvalidTypes(), std::vector<int>{5});
        EXPECT_TRUE(owner.Messages().empty());
        EXPECT_EQ(owner.PayloadOffered(), 0U);
        EXPECT_EQ(receiver.GetQueuedCount(), 0U);
        // One line is expected in every round, so Take must also empty the log for the next case.
        const std::vector<CString> lines = ServerLogLines::Take();
        ASSERT_EQ(lines.size(), 1U);
        EXPECT_EQ(lines[0].Find(L"Received more data than content size. Data type"), 0);
    }
}

TEST(RemoteDataChunksTest, APayloadPackedUnderAnotherPassPhraseIsInvalidContent)
{
    ServerLogLines::Attach();
    RecordingOwner owner;
    CRemoteDataChunks receiver(&owner, Settings());
    const std::string packed = Packed("a timetable", L"other phrase");
    // The header is sound and gives the true packed length, so only the unpacking can fail.
    Feed(receiver, Header(16, 2, 0, static_cast<int>(packed.size()), CRemoteDataHeader::kPacked) + packed, {4096});
    EXPECT_EQ(owner.InvalidTypes(), std::vector<int>{16});
    EXPECT_TRUE(owner.Messages().empty());
    EXPECT_EQ(receiver.GetQueuedCount(), 0U);
    const std::vector<CString> lines = ServerLogLines::Take();
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].Find(L"Could not decompress data of type "), 0);
    // The log names the type but must not show the content.
    EXPECT_EQ(lines[0].Find(L"a timetable"), -1);
}

TEST(RemoteDataChunksTest, AnArchiveReadPastThePayloadIsInvalidContent)
{
    class ReadingANumber : public RecordingOwner {
    public:
        std::vector<LONG> numbers;
        void OnMessageReceived(CRemoteDataChunks& message) override
        {
            LONG value = 0;
            // Reading 4 bytes from a payload of 2 leaves the function by an exception, so nothing
            // is added to numbers for that message.
            message.GetArchive() >> value;
            numbers.push_back(value);
        }
    };
    ReadingANumber owner;
    CRemoteDataChunks receiver(&owner, Settings());
    // The length is given because the text holds zero bytes. Read low byte first, 01 02 00 00 is
    // 0x201. This message still arrives, since a failed read does not disturb the framing.
    Feed(receiver, Header(5, 2, 0, 2, 0) + "ab" + Header(6, 3, 0, 4, 0) + std::string("\x01\x02\x00\x00", 4), {100});
    EXPECT_EQ(owner.InvalidTypes(), std::vector<int>{5});
    EXPECT_EQ(owner.numbers, std::vector<LONG>{0x201});
    EXPECT_EQ(receiver.GetQueuedCount(), 0U);
}

namespace {

// A receiver fed by a socket reader, and the peer's end of its connection.
class TransportLoopback : public ::testing::Test, public ISocketClientHandler {
protected:
    void SetUp() override
    {
        // The listener must exist before the reader connects; the connection then waits in its
        // backlog until Accept takes it.
        const CString port = test::ListenOnLoopback(m_listener);
        ASSERT_TRUE(m_reader.Start(L"0.0.0.0", L"127.0.0.1", port, AF_INET, SOCK_STREAM, CSocketHandle::kNoDelay));
        ASSERT_TRUE(m_peer.Attach(CSocketHandle::Accept(m_listener.GetSocket())));
    }
    // Stops the reader while the fixture is whole: its callbacks use m_dropped, which is destroyed
    // before m_reader.
    void TearDown() override { m_reader.Stop(); }

    void OnDataReceived(CSocketHandle&, const BYTE* bytes, UINT count, const SockAddrIn& sender) override
    {
        // Hands the bytes to the receiver's own thread, so tests have to wait for the owner rather
        // than check at once.
        m_receiver.QueueReceived(bytes, count, sender);
    }
    void OnConnectionDropped(CSocketHandle&) override { m_dropped = true; }

    // Writes bytes as they are, which lets a test send headers that do not fit their payload. A
    // failed assertion leaves this function, not the test that called it.
    void SendRaw(const std::string& bytes)
    {
        ASSERT_EQ(m_peer.Write(bytes.data(), static_cast<UINT>(bytes.size()), nullptr, 5000),
                  static_cast<int>(bytes.size()));
    }

    // Declared before the receiver, which keeps its address, and so destroyed after it.
    RecordingOwner m_owner;
    CRemoteDataChunks m_receiver{&m_owner, Settings(1 << 20)};
    CSocketHandle m_listener;
    CSocketReader m_reader{this};
    CSocketHandle m_peer;
    std::atomic<bool> m_dropped{false};
};

}  // namespace

TEST_F(TransportLoopback, NumberedPackedMessagesArriveInOrderAcrossTypes)
{
    // One owner numbers all the messages, whatever their type: types 5, 12 and 16 get 2, 3 and 4,
    // hence the i + 2 below.
    RecordingOwner sender;
    const std::vector<std::pair<BYTE, std::string>> sent = {{5, "step"}, {12, std::string(70000, 'q')}, {16, ""}};
    for (const auto& [type, payload] : sent) {
        CRemoteDataChunks message(type, sender, Settings());
        message.GetArchive().Write(payload.data(), static_cast<UINT>(payload.size()));
        message.Send(m_peer, true);
    }
    ASSERT_TRUE(m_owner.WaitForMessages(3));
    const std::vector<ReceivedMessage> received = m_owner.Messages();
    for (std::size_t i = 0; i < sent.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(received[i].type, sent[i].first);
        EXPECT_EQ(received[i].sequence, static_cast<int>(i) + 2);
        EXPECT_EQ(received[i].payload, sent[i].second);
        EXPECT_EQ(sender.GetLastSent(sent[i].first), static_cast<int>(i) + 2);
    }
    // The owner sees a payload's message already unpacked, while an empty one carries no flag at
    // all.
    EXPECT_EQ(received[0].flags, CRemoteDataHeader::kUnpacked);
    EXPECT_EQ(received[2].flags, 0U);
    EXPECT_EQ(sender.GetLastSent(99), -1);
}

TEST_F(TransportLoopback, AnEmptyMessageIsExactlyItsHeaderWithFlagsZero)
{
    RecordingOwner sender;
    CRemoteDataChunks message(11, sender, Settings());
    // Sent from the reader's end, so that the peer can read the wire bytes without a receiver in
    // between.
    message.Send(m_reader.GetSocket(), true);
    char wire[64];
    // The buffer is larger than a header, so bytes sent beyond the 17 would show in the count.
    ASSERT_EQ(m_peer.Read(wire, sizeof(wire), nullptr, 5000), 17);
    EXPECT_EQ(std::string(wire, 17), Header(11, 2, 0, 0, 0));
}

TEST_F(TransportLoopback, AHostilePeerGetsInvalidContentAndTheReceiverGoesOn)
{
    SendRaw(Header(5, 2, 0, 4, 0) + "good");
    SendRaw(Header(7, 3, 0, 8, CRemoteDataHeader::kPacked) + "garbage!");
    // Waits for the unpacking to fail before going on; the next header spoils the framing, after
    // which no further message can be read.
    ASSERT_TRUE(m_owner.WaitForInvalid());
    SendRaw(Header(5, 4, 0, 0x7fffffff, 0) + std::string(1000, '\xff'));
    // Announces 100 bytes but brings 9, and the connection then closes in the middle of it.
    SendRaw(Header(5, 5, 0, 100, 0) + "truncated");
    m_peer.Close();
    // Waits up to 5 seconds, as the reader notices the closing on a thread of its own.
    for (int i = 0; i < 500 && !m_dropped; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(m_dropped);
    ASSERT_TRUE(m_owner.WaitForMessages(1));
    EXPECT_EQ(m_owner.Messages()[0].payload, "good");
}

TEST(RemoteDataChunksThreadTest, BlocksBeyondTheLimitWaitForTheReceiverThread)
{
    class Held : public RecordingOwner {
    public:
        std::mutex gate;
        void OnMessageReceived(CRemoteDataChunks& message) override
        {
            std::lock_guard hold(gate);
            RecordingOwner::OnMessageReceived(message);
        }
    };
    Held owner;
    // Taken before the receiver gets any data, so its thread stops inside the first delivery until
    // the test lets go.
    std::unique_lock held(owner.gate);
    CRemoteDataChunks receiver(&owner, Settings(64));
    const SockAddrIn sender;
    const std::string message = Header(5, 2, 0, 3, 0) + "abc";
    // Fits the limit, so this call returns even though the gate is closed; blocking here would
    // leave nobody to open it.
    receiver.QueueReceived(reinterpret_cast<const BYTE*>(message.data()), static_cast<UINT>(message.size()), sender);
    std::atomic<int> queued{0};
    std::thread reader([&] {
        for (int i = 0; i < 4; ++i) {
            // Three blocks make 60 bytes and may wait; a fourth would make 80, so its call blocks
            // until the receiver thread frees room.
            receiver.QueueReceived(reinterpret_cast<const BYTE*>(message.data()), static_cast<UINT>(message.size()),
                                   sender);
            ++queued;
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_LT(queued.load(), 4);  // 20 bytes a block, 64 at most waiting
    held.unlock();
    reader.join();
    // The blocked call was only delayed: all five messages arrive, the first one included.
    EXPECT_TRUE(owner.WaitForMessages(5));
}

TEST(RemoteDataChunksThreadTest, TheOwnerHearsOfTheReceiverThreadEndingOnThatThread)
{
    class Stopped : public RecordingOwner {
    public:
        std::thread::id caller;
        void OnReceiverStopped(CRemoteDataChunks&) override { caller = std::this_thread::get_id(); }
    };
    Stopped owner;
    {
        // Destroying the receiver ends its thread and waits for it, so caller can be read without
        // a lock afterwards.
        CRemoteDataChunks receiver(&owner, Settings());
    }
    // A default id would mean that the owner was never told.
    EXPECT_NE(owner.caller, std::thread::id());
    EXPECT_NE(owner.caller, std::this_thread::get_id());
}
