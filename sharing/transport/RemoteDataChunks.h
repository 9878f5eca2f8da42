#pragma once
// One sharing message, or one connection's receiving side.
//
// Sending: a message under construction. Its payload is written through the archive into a queue of
// chunks (the object's own CFile face), and Send packs, numbers and writes it.
//
// Receiving: lives as long as its connection. The socket's reader thread queues the raw blocks, and
// the receiver thread cuts them into headers and payloads, unpacks each payload and hands each
// complete message to the owner, which reads it through the archive. Messages are handled strictly in
// arrival order, and a reply's waiter is released only after the owner has handled the reply.
//
// A peer may send anything. A length above the message limit, a negative one, or type 0 lose the
// connection's framing: invalid content once, and every later byte dropped. Raw blocks wait in a list
// bounded by the same limit: above it the reader thread waits for the receiver, and TCP's flow
// control slows the peer.

#include "foundation/threads/UtilThreadSafeBase.h"
#include "platform/mfc/files/Archive.h"
#include "platform/mfc/files/File.h"
#include "sharing/transport/RemoteDataHeader.h"
#include "sharing/transport/RemoteTransportSettings.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

class CRemoteDataChunksOwner;
class CSocketHandle;

class CRemoteDataChunks : public CUtilThreadSafeBase, public CFile {
public:
    // A message to send, numbered by its owner.
    CRemoteDataChunks(BYTE type, CRemoteDataChunksOwner& owner,
                      const CRemoteTransportSettings& settings = CRemoteTransportSettings::Installation());
    // A connection's receiving side; without an owner every message is assembled and dropped.
    explicit CRemoteDataChunks(CRemoteDataChunksOwner* owner,
                               const CRemoteTransportSettings& settings = CRemoteTransportSettings::Installation());
    // Stops the receiver thread and waits for it.
    ~CRemoteDataChunks() override;

    const CRemoteDataHeader& GetHeader() const { return m_header; }
    // A reply names the message it answers.
    void SetAnswered(int sequence) { m_header.answered = sequence; }
    CArchive& GetArchive() { return m_archive; }

    // Under the socket's lock, so that messages of several threads never interleave. A write that
    // fails or times out closes the socket, whose reader then ends the connection.
    void Send(CSocketHandle& socket, bool pack);

    // On the socket's reader thread: a copy of the block for the receiver thread. Waits while the
    // blocks not yet assembled exceed the message limit.
    void QueueReceived(const BYTE* bytes, UINT count, const SockAddrIn& sender);
    // The raw blocks queued that the receiver thread has not taken yet.
    std::size_t GetWaitingBlocks() const;
    // The receiver thread's step on one block; public for the frames fuzz target, which has no thread.
    void Assemble(const BYTE* bytes, UINT count, const SockAddrIn& sender);

    // The payload queue.
    void Append(const BYTE* bytes, UINT count);
    UINT Peek(BYTE* buffer, UINT count) const;
    void Clear();
    UINT GetQueuedCount() const;

    // The CFile face the archive works on.
    ULONGLONG GetLength() const override { return GetQueuedCount(); }
    // What is queued, up to the count; a null buffer skips.
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override { Append(static_cast<const BYTE*>(buffer), count); }

protected:
    void OnStopRequested() override;

private:
    static int ReceiverThread(CRemoteDataChunks* chunks);
    // Also when a stop came before the thread ran.
    static int ReceiverEnded(CRemoteDataChunks* chunks);
    void ReceiverLoop();
    void CompleteMessage();
    void InvalidContent();
    // Ends the framing: nothing more of the connection is assembled.
    void LoseFraming(const wchar_t* reason, UINT bytesAtHand);
    void Pack();
    bool Unpack();
    std::vector<BYTE> TakeQueue();

    CRemoteDataChunksOwner* const m_owner;
    const CRemoteTransportSettings m_settings;
    CRemoteDataHeader m_header;
    bool m_framingLost = false;

    mutable std::mutex m_queueLock;
    std::deque<std::vector<BYTE>> m_queue;
    UINT m_queued = 0;
    // Into the head chunk; 0 when the queue is empty.
    UINT m_readOffset = 0;
    ULONGLONG m_totalConsumed = 0;

    CArchive m_archive;

    struct Block {
        std::vector<BYTE> bytes;
        SockAddrIn sender;
    };
    mutable std::mutex m_blocksLock;
    std::condition_variable m_blockQueued;
    std::condition_variable m_blockTaken;
    std::deque<Block> m_blocks;
    ULONGLONG m_blockBytes = 0;
};
