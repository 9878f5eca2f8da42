#pragma once
// The program's end of one connection to a sharing server: the socket with its reader thread, the
// owner that numbers what is sent and awaits the replies, and the receiver that cuts what arrives into
// messages. The connection never reconnects: once its socket is closed it stays so. A subclass logs
// in, handles the messages and decides what the user sees.

#include "platform/net/SocketClientHandler.h"
#include "platform/net/SocketReader.h"
#include "sharing/transport/RemoteDataChunks.h"
#include "sharing/transport/RemoteDataChunksOwner.h"

#include <atomic>

class CRemoteClientThread : public ISocketClientHandler, public CRemoteDataChunksOwner {
public:
    CRemoteClientThread();
    ~CRemoteClientThread() override;

    // Connects on the calling thread within the time-out, then starts the reader; once only.
    bool StartConnection(const CString& host, const CString& port, DWORD timeout);
    // Ends the connection from any thread: the reader wakes, reports the drop and ends.
    void CloseSocket();
    bool IsSocketOpen() const;
    // Packed, whole, in the owner's numbering; nothing goes once the socket is closed or the replies
    // have ended. False when the message was not written.
    bool Send(CRemoteDataChunks& message);
    const CRemoteDataChunks& GetReceiver() const { return m_receiver; }

    void OnReaderStopped(CSocketHandle& socket) override;
    void OnDataReceived(CSocketHandle& socket, const BYTE* bytes, UINT count, const SockAddrIn& sender) override;
    void OnConnectionDropped(CSocketHandle& socket) override;
    void OnConnectionError(CSocketHandle& socket, DWORD error) override;
    // A stream that cannot be read is not resynchronised: the connection is dropped.
    void OnInvalidContent(CRemoteDataChunks& message) override;

protected:
    // The receiver's thread first, so that no handler runs on, then the reader's; a subclass calls it
    // before its own members go. Again, it does nothing.
    void StopConnection();

private:
    CSocketReader m_reader;
    std::atomic<bool> m_socketClosed = false;
    CRemoteDataChunks m_receiver;
};
