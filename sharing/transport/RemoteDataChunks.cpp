#include "sharing/transport/RemoteDataChunks.h"

#include "platform/mfc/files/ArchiveException.h"
#include "platform/net/SocketHandle.h"
#include "sharing/transport/RemoteDataChunksOwner.h"
#include "sharing/transport/RemoteDataPacking.h"
#include "sharing/transport/ServerLog.h"

#include <algorithm>
#include <cstring>

namespace {

// A write that waits longer for room ends the connection.
constexpr DWORD kSendTimeout = 15000;

class SocketWriteLock {
public:
    explicit SocketWriteLock(CSocketHandle& socket) : m_socket(socket) { m_socket.Lock(); }
    ~SocketWriteLock() { m_socket.Unlock(); }
    SocketWriteLock(const SocketWriteLock&) = delete;
    SocketWriteLock& operator=(const SocketWriteLock&) = delete;

private:
    CSocketHandle& m_socket;
};

}  // namespace

CRemoteDataChunks::CRemoteDataChunks(BYTE type, CRemoteDataChunksOwner& owner, const CRemoteTransportSettings& settings)
    : m_owner(&owner)
    , m_settings(settings)
    , m_archive(this, CArchive::store)
{
    m_header.type = type;
}

CRemoteDataChunks::CRemoteDataChunks(CRemoteDataChunksOwner* owner, const CRemoteTransportSettings& settings)
    : m_owner(owner)
    , m_settings(settings)
    , m_archive(this, CArchive::load)
{
    LaunchWorkerThread(StartThread(nullptr, &ReceiverThread, this, &ReceiverEnded));
}

CRemoteDataChunks::~CRemoteDataChunks()
{
    StopThreads(kWaitInfinite);
    m_archive.Abort();
}

void CRemoteDataChunks::Send(CSocketHandle& socket, bool pack)
{
    m_archive.Flush();
    if (pack)
        Pack();
    m_header.sequence = m_owner->NextSequence();
    m_header.length = static_cast<int>(GetQueuedCount());
    m_owner->SetLastSent(m_header.type, m_header.sequence);
    // Header and payload in one write: one system call for the message, and no small segment of a
    // header alone for the peer's acknowledgement to hold up.
    std::vector<BYTE> wire(CRemoteDataHeader::kSize + static_cast<std::size_t>(m_header.length));
    BYTE header[CRemoteDataHeader::kSize];
    m_header.Encode(header);
    std::memcpy(wire.data(), header, sizeof(header));
    Read(wire.data() + sizeof(header), static_cast<UINT>(m_header.length));

    SocketWriteLock lock(socket);
    const bool sent = socket.Write(wire.data(), static_cast<UINT>(wire.size()), nullptr, kSendTimeout) ==
                      static_cast<int>(wire.size());
    if (!sent) {
        WriteLog(g_logsServer, kLogError, CString(), L"Send timeout, closing connection");
        socket.Close();
    }
}

void CRemoteDataChunks::QueueReceived(const BYTE* bytes, UINT count, const SockAddrIn& sender)
{
    std::unique_lock lock(m_blocksLock);
    m_blockTaken.wait(lock, [&] {
        return IsStopRequested() || m_blocks.empty() || m_blockBytes + count <= m_settings.messageLimit;
    });
    if (IsStopRequested())
        return;
    m_blocks.push_back(Block{std::vector<BYTE>(bytes, bytes + count), sender});
    m_blockBytes += count;
    m_blockQueued.notify_one();
}

std::size_t CRemoteDataChunks::GetWaitingBlocks() const
{
    std::lock_guard lock(m_blocksLock);
    return m_blocks.size();
}

void CRemoteDataChunks::OnStopRequested()
{
    std::lock_guard lock(m_blocksLock);
    m_blockQueued.notify_all();
    m_blockTaken.notify_all();
}

int CRemoteDataChunks::ReceiverThread(CRemoteDataChunks* chunks)
{
    chunks->ReceiverLoop();
    return 0;
}

void CRemoteDataChunks::ReceiverLoop()
{
    for (;;) {
        Block block;
        {
            std::unique_lock lock(m_blocksLock);
            m_blockQueued.wait(lock, [&] { return IsStopRequested() || !m_blocks.empty(); });
            if (IsStopRequested())
                break;
            block = std::move(m_blocks.front());
            m_blocks.pop_front();
            m_blockBytes -= block.bytes.size();
            m_blockTaken.notify_all();
        }
        Assemble(block.bytes.data(), static_cast<UINT>(block.bytes.size()), block.sender);
    }
}

int CRemoteDataChunks::ReceiverEnded(CRemoteDataChunks* chunks)
{
    if (chunks->m_owner != nullptr)
        chunks->m_owner->OnReceiverStopped(*chunks);
    return 0;
}

void CRemoteDataChunks::Assemble(const BYTE* bytes, UINT count, const SockAddrIn& sender)
{
    while (count > 0 && !m_framingLost) {
        if (m_header.type == 0) {
            const UINT queued = GetQueuedCount();
            if (queued + count < CRemoteDataHeader::kSize) {
                Append(bytes, count);
                return;
            }
            BYTE wire[CRemoteDataHeader::kSize];
            const UINT fromQueue = Read(wire, queued);
            const UINT fromBlock = CRemoteDataHeader::kSize - fromQueue;
            std::memcpy(wire + fromQueue, bytes, fromBlock);
            bytes += fromBlock;
            count -= fromBlock;
            m_header.Decode(wire);
            m_header.address = sender;
            m_header.processed = 0;
            m_header.consumedByOwner = 0;
            if (m_header.type == 0) {
                LoseFraming(L"Received a message of type 0", count);
                return;
            }
            if (m_header.length < 0 || static_cast<UINT>(m_header.length) > m_settings.messageLimit) {
                LoseFraming(L"Received more data than content size. Data type", count);
                return;
            }
            if (m_owner != nullptr)
                m_owner->OnMessageStart(*this);
            if (m_header.length == 0)
                CompleteMessage();
            continue;
        }
        const UINT n = std::min(count, static_cast<UINT>(m_header.length - m_header.processed));
        const ULONGLONG consumedBefore = m_totalConsumed;
        if (m_owner != nullptr && m_owner->OnPayloadData(*this, bytes, n)) {
            Append(bytes, n);
            m_owner->OnPayloadQueued(*this);
        }
        m_header.processed += static_cast<int>(n);
        m_header.consumedByOwner += static_cast<int>(m_totalConsumed - consumedBefore);
        bytes += n;
        count -= n;
        if (m_header.processed == m_header.length)
            CompleteMessage();
    }
}

void CRemoteDataChunks::CompleteMessage()
{
    if ((m_header.flags & CRemoteDataHeader::kPacked) != 0 && !Unpack()) {
        InvalidContent();
    } else if (m_owner != nullptr) {
        try {
            m_owner->OnMessageReceived(*this);
            // Unread payload, and what the archive read ahead of it, never reach the next message.
            m_archive.Flush();
            Clear();
            m_owner->SignalReply(m_header.type, m_header.answered);
        } catch (CArchiveException* error) {
            error->Delete();
            InvalidContent();
        }
    } else {
        Clear();
    }
    m_header.type = 0;
}

void CRemoteDataChunks::InvalidContent()
{
    if (m_owner != nullptr)
        m_owner->OnInvalidContent(*this);
    m_archive.Flush();
    Clear();
}

void CRemoteDataChunks::LoseFraming(const wchar_t* reason, UINT bytesAtHand)
{
    WriteLog6(g_logsServer, kLogError, CString(), reason, static_cast<INT_PTR>(m_header.type), L"length",
              static_cast<UINT_PTR>(bytesAtHand), L"processed", static_cast<INT_PTR>(m_header.processed), L"size",
              static_cast<INT_PTR>(m_header.length));
    InvalidContent();
    m_framingLost = true;
}

void CRemoteDataChunks::Pack()
{
    m_archive.Flush();
    if (GetQueuedCount() == 0)
        return;
    const std::vector<BYTE> payload = TakeQueue();
    if (const auto packed = PackRemoteData(payload, m_settings.passPhrase)) {
        Append(packed->data(), static_cast<UINT>(packed->size()));
        m_header.flags |= CRemoteDataHeader::kPacked;
        return;
    }
    WriteLog4(g_logsServer, kLogError, CString(), L"Could not compress data of type ",
              static_cast<INT_PTR>(m_header.type), L"length", static_cast<UINT_PTR>(payload.size()));
    Append(payload.data(), static_cast<UINT>(payload.size()));
}

bool CRemoteDataChunks::Unpack()
{
    m_header.flags &= ~CRemoteDataHeader::kPacked;
    m_header.flags |= CRemoteDataHeader::kUnpacked;
    if (GetQueuedCount() == 0)
        return true;
    const std::vector<BYTE> packed = TakeQueue();
    if (const auto payload = UnpackRemoteData(packed, m_settings.passPhrase, m_settings.messageLimit)) {
        Append(payload->data(), static_cast<UINT>(payload->size()));
        m_header.length = static_cast<int>(payload->size());
        return true;
    }
    WriteLog4(g_logsServer, kLogError, CString(), L"Could not decompress data of type ",
              static_cast<INT_PTR>(m_header.type), L"length", static_cast<UINT_PTR>(packed.size()));
    m_header.flags |= CRemoteDataHeader::kPacked;
    m_header.flags &= ~CRemoteDataHeader::kUnpacked;
    Append(packed.data(), static_cast<UINT>(packed.size()));
    return false;
}

std::vector<BYTE> CRemoteDataChunks::TakeQueue()
{
    std::vector<BYTE> bytes(GetQueuedCount());
    bytes.resize(Read(bytes.data(), static_cast<UINT>(bytes.size())));
    return bytes;
}

void CRemoteDataChunks::Append(const BYTE* bytes, UINT count)
{
    if (count == 0)
        return;
    std::lock_guard lock(m_queueLock);
    m_queue.emplace_back(bytes, bytes + count);
    m_queued += count;
}

UINT CRemoteDataChunks::Read(void* buffer, UINT count)
{
    std::lock_guard lock(m_queueLock);
    auto* out = static_cast<BYTE*>(buffer);
    UINT moved = 0;
    while (moved < count && !m_queue.empty()) {
        const std::vector<BYTE>& head = m_queue.front();
        const UINT step = std::min(count - moved, static_cast<UINT>(head.size()) - m_readOffset);
        if (out != nullptr)
            std::memcpy(out + moved, head.data() + m_readOffset, step);
        moved += step;
        m_readOffset += step;
        if (m_readOffset == head.size()) {
            m_queue.pop_front();
            m_readOffset = 0;
        }
    }
    m_queued -= moved;
    m_totalConsumed += moved;
    return moved;
}

UINT CRemoteDataChunks::Peek(BYTE* buffer, UINT count) const
{
    std::lock_guard lock(m_queueLock);
    UINT moved = 0;
    UINT offset = m_readOffset;
    for (auto chunk = m_queue.begin(); moved < count && chunk != m_queue.end(); ++chunk, offset = 0) {
        const UINT step = std::min(count - moved, static_cast<UINT>(chunk->size()) - offset);
        if (buffer != nullptr)
            std::memcpy(buffer + moved, chunk->data() + offset, step);
        moved += step;
    }
    return moved;
}

void CRemoteDataChunks::Clear()
{
    std::lock_guard lock(m_queueLock);
    m_queue.clear();
    m_queued = 0;
    m_readOffset = 0;
}

UINT CRemoteDataChunks::GetQueuedCount() const
{
    std::lock_guard lock(m_queueLock);
    return m_queued;
}
