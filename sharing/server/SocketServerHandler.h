#pragma once
// What a socket listener tells its handler: its threads' starts and ends on those threads, and every
// peer's events on the I/O thread. Each is empty by default.

#include "platform/net/SocketHandle.h"
#include "platform/win/BaseTypes.h"

struct SockAddrIn;

class IASocketServerHandler {
public:
    virtual void OnThreadStarted(CSocketHandle& /*listening*/) {}
    virtual void OnThreadStopped(CSocketHandle& /*listening*/) {}
    virtual void OnIoThreadStarted(CSocketHandle& /*listening*/) {}
    virtual void OnIoThreadStopped(CSocketHandle& /*listening*/) {}
    // The socket stays the listener's, which closes it once the peer is gone; a handler that keeps it
    // keeps a duplicate.
    virtual void OnAccept(CSocketHandle& /*listening*/, SOCKET /*accepted*/) {}
    // After the drop of a peer that closed its end; the socket is closed right after.
    virtual void OnPeerClosed(CSocketHandle& /*listening*/, SOCKET /*closed*/) {}
    // The bytes are the listener's: what the handler keeps it copies.
    virtual void OnDataReceived(CSocketHandle& /*listening*/, const BYTE* /*bytes*/, UINT /*count*/,
                                const SockAddrIn& /*peer*/)
    {
    }
    // An accepted socket that could not be handed to the I/O thread, or an accept that failed.
    virtual void OnConnectionFailure(CSocketHandle& /*listening*/, DWORD /*error*/) {}
    virtual void OnConnectionDropped(const SockAddrIn& /*peer*/) {}
    virtual void OnConnectionError(DWORD /*error*/, const SockAddrIn& /*peer*/) {}

protected:
    ~IASocketServerHandler() = default;
};
