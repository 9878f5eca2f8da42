/*
 * Keeps the connections a listener accepts in a map keyed by the peer's address and passes each
 * peer's bytes to its receiver. The listener's I/O thread calls the accept, data and drop
 * handlers, while starts, stops and counts may come from other threads, so the map is used under
 * m_connectionsLock. A dropped connection leaves the map first and is then destroyed on a deleter
 * thread, which StopServer joins.
 */
#include "sharing/server/RemoteServerThread.h"

#include "foundation/threads/UtilWorkingThread.h"
#include "platform/win/processes/Thread.h"
#include "sharing/transport/ServerLog.h"

#include <netinet/in.h>
#include <sys/socket.h>

namespace {

// The receiver ends first: it calls the subclass's handlers, which go before the connection's base.
void Destroy(std::unique_ptr<CRemoteAppThread> connection)
{
    connection->GetReceiver().StopThreads(CUtilThreadSafeBase::kWaitInfinite);
}

}  // namespace

CRemoteServerThread::CRemoteServerThread() = default;

CRemoteServerThread::~CRemoteServerThread()
{
    StopServer();
}

bool CRemoteServerThread::StartServer(int port)
{
    WriteLog2(g_logsServer, kLogInfo, CString(), L"Starting server on port ", static_cast<INT_PTR>(port));
    {
        std::lock_guard lock(m_connectionsLock);
        m_connections.clear();
    }
    CString service;
    service.Format(L"%d", port);
    m_started = m_listener.Start(L"0.0.0.0", service, AF_INET, CSocketHandle::kNoDelay, &m_addressText);
    m_port = port;
    SockAddrIn local;
    local.ss_family = AF_INET;
    // With port 0 the system picks a free port, so the number asked for is replaced by the bound
    // one; asked for 8080, it stays 8080.
    if (m_started && m_listener.GetSocket().GetSockName(local))
        m_port = static_cast<int>(local.Port());
    if (m_started)
        WriteLog(g_logsServer, kLogInfo, CString(), L"Started server.");
    else
        WriteLog(g_logsServer, kLogError, CString(), L"Could not start server.");
    return m_started;
}

void CRemoteServerThread::StopServer()
{
    // The listener goes first: its Stop joins both threads, so none of its calls can add a
    // connection or a deleter while the rest is taken down.
    m_listener.Stop();
    m_started = false;
    std::unordered_map<SockAddrIn, std::unique_ptr<CRemoteAppThread>, SockAddrInHash, SockAddrInEqual> left;
    {
        std::lock_guard lock(m_connectionsLock);
        // Swapped out so that the waits for the receivers happen without the lock, which their
        // handlers may want.
        left.swap(m_connections);
    }
    for (auto& [peer, connection] : left)
        Destroy(std::move(connection));
    std::vector<std::thread> deleters;
    {
        std::lock_guard lock(m_deletersLock);
        deleters.swap(m_deleters);
    }
    for (std::thread& deleter : deleters)
        deleter.join();
}

std::size_t CRemoteServerThread::GetConnectionCount()
{
    std::lock_guard lock(m_connectionsLock);
    return m_connections.size();
}

void CRemoteServerThread::OnThreadStarted(CSocketHandle&)
{
    SetThreadName(GetCurrentThreadId(), "[Server] RemoteServerThread");
}

void CRemoteServerThread::OnAccept(CSocketHandle&, SOCKET accepted)
{
    std::unique_ptr<CRemoteAppThread> connection = CreateConnection();
    connection->Start(accepted);
    SockAddrIn peer;
    socklen_t length = sizeof(sockaddr_storage);
    // Read from the socket just as the listener reads it for its own peer entry, so both sides use
    // an equal key.
    getpeername(accepted, peer.Address(), &length);
    std::unique_lock lock(m_connectionsLock);
    if (m_connections.contains(peer)) {
        // OnConnectionDropped takes this same mutex, which is not recursive, so it must be free
        // during the call.
        lock.unlock();
        OnConnectionDropped(peer);
        lock.lock();
    }
    m_connections[peer] = std::move(connection);
}

void CRemoteServerThread::OnDataReceived(CSocketHandle&, const BYTE* bytes, UINT count, const SockAddrIn& peer)
{
    // Held over the queueing too, so the connection cannot be moved out of the map and destroyed
    // meanwhile.
    std::lock_guard lock(m_connectionsLock);
    const auto connection = m_connections.find(peer);
    if (connection != m_connections.end())
        connection->second->GetReceiver().QueueReceived(bytes, count, peer);
}

void CRemoteServerThread::OnConnectionFailure(CSocketHandle&, DWORD)
{
    WriteLog(g_logsServer, kLogError, CString(), L"Server connection failure.");
}

void CRemoteServerThread::OnConnectionDropped(const SockAddrIn& peer)
{
    std::unique_ptr<CRemoteAppThread> connection;
    {
        std::lock_guard lock(m_connectionsLock);
        const auto found = m_connections.find(peer);
        if (found == m_connections.end())
            return;
        connection = std::move(found->second);
        m_connections.erase(found);
    }
    connection->OnDisconnected();
    Delete(std::move(connection));
}

void CRemoteServerThread::OnConnectionError(DWORD error, const SockAddrIn&)
{
    WriteLog2(g_logsServer, kLogError, CString(), L"Server connection error: ", static_cast<UINT_PTR>(error));
}

void CRemoteServerThread::Delete(std::unique_ptr<CRemoteAppThread> connection)
{
    std::lock_guard lock(m_deletersLock);
    // The lambda is mutable because it moves the connection out of its capture.
    m_deleters.emplace_back([doomed = std::move(connection)]() mutable { Destroy(std::move(doomed)); });
}
