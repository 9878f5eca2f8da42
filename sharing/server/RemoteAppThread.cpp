/*
 * Gives one accepted connection its own duplicate of the socket, the peer's text for the logs and
 * a receiver that reports back to this object as its message owner. Content the receiver finds
 * invalid ends in a shutdown of the socket.
 */
#include "sharing/server/RemoteAppThread.h"

#include "platform/net/SockAddrIn.h"
#include "platform/net/SocketErrors.h"
#include "sharing/transport/ServerLog.h"

#include <fcntl.h>

CRemoteAppThread::CRemoteAppThread()
    : m_receiver(this)
{
}

CRemoteAppThread::~CRemoteAppThread()
{
    m_socket.Close();
    m_receiver.StopThreads(CUtilThreadSafeBase::kWaitInfinite);
}

void CRemoteAppThread::Start(SOCKET accepted)
{
    m_connected = true;
    const SOCKET duplicate = fcntl(accepted, F_DUPFD_CLOEXEC, 0);
    if (duplicate == INVALID_SOCKET)
        SetLastSocketErrorFromErrno();
    else
        m_socket.Attach(duplicate);
    SockAddrIn peer;
    CString host;
    // If the duplicate failed, no name can be read and the peer's text stays empty, yet the
    // connection is still logged.
    if (m_socket.GetPeerName(peer) && CSocketHandle::GetAddressText(peer, host))
        m_peerText.Format(L"%s:%u", static_cast<LPCTSTR>(host), peer.Port());
    WriteLog2(g_logsServer, kLogSuccess, CString(), L"New connection from", m_peerText);
}

void CRemoteAppThread::OnInvalidContent(CRemoteDataChunks& message)
{
    WriteLog2(g_logsServer, kLogError, CString(), L"Invalid content. Dropping connection. Data type:",
              static_cast<INT_PTR>(message.GetHeader().type));
    // Shut down, which the listener's read sees; the descriptor itself goes with the connection.
    m_socket.Shutdown();
}
