#pragma once
// The server's side of one accepted connection: its own message owner and receiver. It handles no
// request: every message a peer sends is assembled and dropped, unless a subclass handles it.

#include "platform/net/SocketHandle.h"
#include "sharing/transport/RemoteDataChunks.h"
#include "sharing/transport/RemoteDataChunksOwner.h"

class CRemoteAppThread : public CRemoteDataChunksOwner {
public:
    CRemoteAppThread();
    // Closes the socket, then stops the receiver.
    ~CRemoteAppThread() override;

    // Keeps a duplicate of the listener's socket, for sending and closing; logs the peer.
    void Start(SOCKET accepted);
    // Logs the type and closes the connection; the listener then drops the peer.
    void OnInvalidContent(CRemoteDataChunks& message) override;
    // Out of the server's map, before it is deleted.
    virtual void OnDisconnected() {}

    CRemoteDataChunks& GetReceiver() { return m_receiver; }
    CSocketHandle& GetSocket() { return m_socket; }
    // Numeric host and port, "%s:%u".
    const CString& GetPeerText() const { return m_peerText; }
    bool IsConnected() const { return m_connected; }

private:
    CSocketHandle m_socket;
    CString m_peerText;
    bool m_connected = false;
    // Last, so that its thread ends before anything else of the connection goes.
    CRemoteDataChunks m_receiver;
};
