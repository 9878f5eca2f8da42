/*
 * Translates errno into socket error numbers by scanning a table, with the general Win32
 * translation as the fallback, and picks out the numbers that mean a lost peer.
 */
#include "platform/net/SocketErrors.h"

#include "platform/win/ErrorCodes.h"

#include <cerrno>
#include <utility>

namespace {

// Several errno values may share a number: EPIPE and ESHUTDOWN both become WSAESHUTDOWN.
// EWOULDBLOCK needs no row of its own because on Linux it equals EAGAIN.
constexpr std::pair<int, DWORD> kErrnoToSocketError[] = {
    {EINTR, WSAEINTR},
    {EACCES, WSAEACCES},
    {EINVAL, WSAEINVAL},
    {EAGAIN, WSAEWOULDBLOCK},
    {EINPROGRESS, WSAEINPROGRESS},
    {ENOTSOCK, WSAENOTSOCK},
    {EBADF, WSAENOTSOCK},
    {EMSGSIZE, WSAEMSGSIZE},
    {EAFNOSUPPORT, WSAEAFNOSUPPORT},
    {EADDRINUSE, WSAEADDRINUSE},
    {EADDRNOTAVAIL, WSAEADDRNOTAVAIL},
    {ENETDOWN, WSAENETDOWN},
    {ENETUNREACH, WSAENETUNREACH},
    {ENETRESET, WSAENETRESET},
    {ECONNABORTED, WSAECONNABORTED},
    {ECONNRESET, WSAECONNRESET},
    {ENOBUFS, WSAENOBUFS},
    {EISCONN, WSAEISCONN},
    {ENOTCONN, WSAENOTCONN},
    {EPIPE, WSAESHUTDOWN},
    {ESHUTDOWN, WSAESHUTDOWN},
    {ETIMEDOUT, WSAETIMEDOUT},
    {ECONNREFUSED, WSAECONNREFUSED},
    {EHOSTDOWN, WSAEHOSTDOWN},
    {EHOSTUNREACH, WSAEHOSTUNREACH},
};

}  // namespace

DWORD SocketErrorFromErrno(int error)
{
    for (const auto& [number, socketError] : kErrnoToSocketError) {
        if (number == error)
            return socketError;
    }
    return Win32ErrorFromErrno(error);
}

DWORD SetLastSocketErrorFromErrno()
{
    // errno is read before any other call can overwrite it, so callers must come here straight
    // after the failing call.
    const DWORD error = SocketErrorFromErrno(errno);
    SetLastError(error);
    return error;
}

bool IsConnectionDroppedError(DWORD error)
{
    // A time-out, a refused connection and a call that would block are not in the list and give
    // false.
    switch (error) {
    case WSAENOTSOCK:
    case WSAENETDOWN:
    case WSAENETUNREACH:
    case WSAENETRESET:
    case WSAECONNABORTED:
    case WSAECONNRESET:
    case WSAESHUTDOWN:
    case WSAEHOSTDOWN:
    case WSAEHOSTUNREACH:
        return true;
    default:
        return false;
    }
}
