#include "sharing/client/RemoteClientThread.h"

#include "foundation/log/UtilLogs.h"
#include "platform/net/SocketHandle.h"

#include <sys/socket.h>

CRemoteClientThread::CRemoteClientThread()
    : m_reader(this)
    , m_receiver(this)
{
}

CRemoteClientThread::~CRemoteClientThread()
{
    StopConnection();
}

void CRemoteClientThread::StopConnection()
{
    m_receiver.StopThreads(CUtilThreadSafeBase::kWaitInfinite);
    m_socketClosed = true;
    m_reader.Stop();
}

bool CRemoteClientThread::StartConnection(const CString& host, const CString& port, DWORD timeout)
{
    return !m_socketClosed && m_reader.Start(L"0.0.0.0", host, port, AF_INET, SOCK_STREAM, CSocketHandle::kNoDelay, timeout);
}

void CRemoteClientThread::CloseSocket()
{
    m_socketClosed = true;
    // A shutdown, not a close: it wakes the blocked read, and the number stays the reader's until
    // the reader is stopped.
    m_reader.GetSocket().Shutdown();
}

bool CRemoteClientThread::IsSocketOpen() const
{
    return !m_socketClosed && m_reader.GetSocket().IsOpen();
}

bool CRemoteClientThread::Send(CRemoteDataChunks& message)
{
    // A dropped connection ends the waits before its reader closes the socket: a request made once a
    // wait has ended sends nothing either.
    if (!IsSocketOpen() || AreRepliesEnded())
        return false;
    message.Send(m_reader.GetSocket(), true);
    return IsSocketOpen();
}

void CRemoteClientThread::OnReaderStopped(CSocketHandle&)
{
    m_socketClosed = true;
}

void CRemoteClientThread::OnDataReceived(CSocketHandle&, const BYTE* bytes, UINT count, const SockAddrIn& sender)
{
    m_receiver.QueueReceived(bytes, count, sender);
}

void CRemoteClientThread::OnConnectionDropped(CSocketHandle&)
{
    WriteLog(g_logsFile, kLogError, CString(), L"Client connection to server dropped");
}

void CRemoteClientThread::OnConnectionError(CSocketHandle&, DWORD error)
{
    WriteLog2(g_logsFile, kLogError, CString(), L"Client connection error number", static_cast<UINT_PTR>(error));
}

void CRemoteClientThread::OnInvalidContent(CRemoteDataChunks&)
{
    WriteLog(g_logsFile, kLogError, CString(), L"Invalid content received from server, dropping connection");
    CloseSocket();
}
