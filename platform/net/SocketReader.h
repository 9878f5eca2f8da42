#pragma once
// A connected socket and the one thread that reads it, handing every block received to its handler.
// The reader ends by itself when the peer drops or a read fails; Stop ends it from outside.

#include "platform/net/SocketHandle.h"

#include <thread>

class ISocketClientHandler;

class CSocketReader {
public:
    // While the handler is null, nothing is told.
    explicit CSocketReader(ISocketClientHandler* handler = nullptr) : m_handler(handler) {}
    ~CSocketReader();
    CSocketReader(const CSocketReader&) = delete;
    CSocketReader& operator=(const CSocketReader&) = delete;

    void SetHandler(ISocketClientHandler* handler) { m_handler = handler; }
    // A stream socket is connected within the time-out (CSocketHandle::ConnectTo), any other bound to
    // the local host on any port; then the reader thread starts. False at once when the socket is open.
    bool Start(const CString& localHost, const CString& remoteHost, const CString& service, int family,
               int type, UINT options, DWORD connectTimeout = static_cast<DWORD>(-1));
    // Shuts the socket down, which wakes the blocked read at once, waits for the thread to end and
    // only then closes the socket. The thread is never killed: it may hold a lock. From the reader's
    // own thread (a handler that stops), only the shutdown: the thread ends as the handler returns.
    void Stop();

    CSocketHandle& GetSocket() { return m_socket; }
    const CSocketHandle& GetSocket() const { return m_socket; }
    bool IsRunning() const { return m_thread.joinable(); }

private:
    void Run();

    ISocketClientHandler* m_handler;
    std::thread m_thread;
    CSocketHandle m_socket;
};
