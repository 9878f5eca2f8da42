#pragma once
// A listening stream socket on 127.0.0.1 at a port the system picks.

#include "platform/net/SockAddrIn.h"
#include "platform/net/SocketHandle.h"

#include <gtest/gtest.h>

#include <sys/socket.h>

namespace test {

// The port a socket is bound to, as a service text.
inline CString PortOf(const CSocketHandle& socket)
{
    SockAddrIn address;
    address.ss_family = AF_INET;
    EXPECT_TRUE(socket.GetSockName(address));
    CString text;
    text.Format(L"%u", address.Port());
    return text;
}

// The port listened on.
inline CString ListenOnLoopback(CSocketHandle& listener)
{
    EXPECT_TRUE(listener.CreateSocket(L"127.0.0.1", L"0", AF_INET, SOCK_STREAM, 0));
    return PortOf(listener);
}

}  // namespace test
