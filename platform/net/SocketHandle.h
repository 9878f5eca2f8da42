#pragma once
// One socket, owned: created with options and bound (listening when it is a stream), or connected;
// reads and writes bounded by a time-out; the resolver's names and numbers. Every failure leaves the
// handle as it was and sets the last error to a socket error number (SocketErrors.h).
//
// The socket value is exchanged atomically, so a thread that reads it sees the handle empty as soon
// as a close begins. A writer locks the handle for a whole message, so that messages of several
// threads never interleave.

#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <sys/socket.h>

#include <atomic>
#include <mutex>

class CFile;
struct SockAddrIn;

using SOCKET = int;
inline constexpr SOCKET INVALID_SOCKET = -1;

class CSocketHandle {
public:
    // Option bits of CreateSocket and ConnectTo.
    static constexpr UINT kNoDelay = 0x1;
    static constexpr UINT kReuseAddress = 0x4;
    static constexpr UINT kBroadcast = 0x20;

    CSocketHandle() = default;
    ~CSocketHandle();
    CSocketHandle(const CSocketHandle&) = delete;
    CSocketHandle& operator=(const CSocketHandle&) = delete;

    void Lock() { m_writeLock.lock(); }
    void Unlock() { m_writeLock.unlock(); }

    bool IsOpen() const { return GetSocket() != INVALID_SOCKET; }
    SOCKET GetSocket() const { return m_socket.load(std::memory_order_acquire); }
    // SOCK_STREAM or SOCK_DGRAM; -1 when empty or unknown.
    int GetSocketType() const;
    // Only into an empty handle.
    bool Attach(SOCKET socket);
    SOCKET Detach();
    // The length passed follows the family already in the address.
    bool GetSockName(SockAddrIn& address) const;
    bool GetPeerName(SockAddrIn& address) const;
    // Empties the handle first, then shuts the socket down and closes it.
    bool Close();
    // Wakes a thread blocked reading or writing the socket, which stays held: closing a descriptor
    // under a blocked call wakes nothing, and its number may be taken by the next socket made.
    void Shutdown() const;
    static void ShutdownAndClose(SOCKET socket);

    // Bound to the local host and service; a stream socket listens. Access denied (5) when a socket
    // is held.
    bool CreateSocket(const CString& localHost, const CString& service, int family, int type, UINT options);
    // Bound to the local host on any port, then connected within the time-out (-1: the system's bound);
    // a connection not made in time fails with WSAETIMEDOUT. Access denied (5) when a socket is held.
    bool ConnectTo(const CString& localHost, const CString& remoteHost, const CString& service, int family,
                   int type, UINT options, DWORD timeout = static_cast<DWORD>(-1));

    // How a connect within a time-out ended: callers that report their own codes tell a connect the
    // system refused at once from one that failed or ran out of time while in progress.
    enum class ConnectOutcome { Connected, Failed, FailedInProgress, TimedOut };
    // A stream socket connected to the address within the time-out, left non-blocking for a caller
    // that layers its own protocol on it. A failure sets the last error, the time-out running out
    // WSAETIMEDOUT. Access denied (5) when a socket is held.
    ConnectOutcome ConnectWithin(const SockAddrIn& remote, DWORD timeout);

    // One receive after waiting up to the time-out for readiness (-1: block in the system). The count
    // read, 0 when the wait timed out, -1 on failure. A peer that closed its end reads as connection
    // reset.
    int Read(void* buffer, UINT size, SockAddrIn* sender, DWORD timeout);
    // The whole count within the time-out (-1: one blocking send); fewer when the time ran out first,
    // 0 when no room came at all, -1 on failure.
    int Write(const void* bytes, UINT count, const SockAddrIn* destination, DWORD timeout);
    // The file's whole length in one write; 0 when it is empty.
    int WriteFromFile(CFile& file, const SockAddrIn* destination, DWORD timeout);

    // Blocks; INVALID_SOCKET on failure.
    static SOCKET Accept(SOCKET listening);

    // An empty host is this computer's name, an empty service port 0.
    static bool ResolveAddress(const CString& host, const CString& service, int family, SockAddrIn& address);
    // The computer's name, the resolver's official one when it has it.
    static bool GetHostNameText(CString& name);
    // AF_INET with 4 address bytes or AF_INET6 with 16; any other family is an invalid parameter.
    static bool GetNumericHost(int family, const void* addressBytes, CString& text);
    static bool GetAddressText(const SockAddrIn& address, CString& text);

private:
    // A new socket, only for an empty handle.
    SOCKET NewSocket(int family, int type) const;
    bool QueryName(int (*query)(int, sockaddr*, socklen_t*), SockAddrIn& address) const;

    std::atomic<SOCKET> m_socket{INVALID_SOCKET};
    std::recursive_mutex m_writeLock;
};
