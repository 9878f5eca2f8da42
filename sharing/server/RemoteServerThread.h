#pragma once
// The server side of the sharing transport: a listener on a port, and the connections it accepted,
// found by the peer's address. The application supplies the connections; the program never starts
// a server itself.

#include "platform/net/SockAddrIn.h"
#include "sharing/server/RemoteAppThread.h"
#include "sharing/server/SocketListener.h"
#include "sharing/server/SocketServerHandler.h"

#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

class CRemoteServerThread : public IASocketServerHandler {
public:
    CRemoteServerThread();
    // Stops the listener; waits for the connections being deleted. A subclass whose handlers the
    // listener's threads call stops the server in its own destructor, before those handlers go.
    virtual ~CRemoteServerThread();
    CRemoteServerThread(const CRemoteServerThread&) = delete;
    CRemoteServerThread& operator=(const CRemoteServerThread&) = delete;

    // On every address of this computer; false, logged, when the port cannot be listened on.
    bool StartServer(int port);
    void StopServer();
    bool IsStarted() const { return m_started; }
    const CString& GetAddressText() const { return m_addressText; }
    // The port listened on, the one the system chose for port 0.
    int GetPort() const { return m_port; }
    std::size_t GetConnectionCount();

    void OnThreadStarted(CSocketHandle& listening) override;
    // A second connection from a registered address drops the first.
    void OnAccept(CSocketHandle& listening, SOCKET accepted) override;
    // Bytes of a peer not in the map are ignored.
    void OnDataReceived(CSocketHandle& listening, const BYTE* bytes, UINT count, const SockAddrIn& peer) override;
    void OnConnectionFailure(CSocketHandle& listening, DWORD error) override;
    // Out of the map, told, and deleted on a thread of its own: the thread that drops a connection
    // never waits for the connection's own work.
    void OnConnectionDropped(const SockAddrIn& peer) override;
    void OnConnectionError(DWORD error, const SockAddrIn& peer) override;

    CSocketListener& GetListener() { return m_listener; }

protected:
    virtual std::unique_ptr<CRemoteAppThread> CreateConnection() = 0;

private:
    void Delete(std::unique_ptr<CRemoteAppThread> connection);

    CSocketListener m_listener{*this};
    std::mutex m_connectionsLock;
    std::unordered_map<SockAddrIn, std::unique_ptr<CRemoteAppThread>, SockAddrInHash, SockAddrInEqual> m_connections;
    bool m_started = false;
    CString m_addressText;
    int m_port = 0;

    std::mutex m_deletersLock;
    std::vector<std::thread> m_deleters;
};
