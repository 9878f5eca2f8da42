#pragma once
// What a socket reader tells the object it reads for, on the reader's thread. Each is empty by default.

#include "platform/win/BaseTypes.h"

class CSocketHandle;
struct SockAddrIn;

class ISocketClientHandler {
public:
    virtual void OnReaderStarted(CSocketHandle& /*socket*/) {}
    virtual void OnReaderStopped(CSocketHandle& /*socket*/) {}
    // The bytes are the reader's own: what the handler keeps it copies.
    virtual void OnDataReceived(CSocketHandle& /*socket*/, const BYTE* /*bytes*/, UINT /*count*/,
                                const SockAddrIn& /*sender*/)
    {
    }
    virtual void OnConnectionDropped(CSocketHandle& /*socket*/) {}
    virtual void OnConnectionError(CSocketHandle& /*socket*/, DWORD /*error*/) {}

protected:
    ~ISocketClientHandler() = default;
};
