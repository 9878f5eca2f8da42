#pragma once
// A listening stream socket with two threads: the accept thread hands each accepted socket to the I/O
// thread, which reads every peer in one poll loop (each into its own 2048-byte buffer) and tells the
// handler what arrived. A peer whose read ends or fails is removed and its socket closed, once.

#include "platform/net/SockAddrIn.h"
#include "platform/net/SocketHandle.h"

#include <atomic>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

class IASocketServerHandler;

class CSocketListener {
public:
    explicit CSocketListener(IASocketServerHandler& handler);
    ~CSocketListener();
    CSocketListener(const CSocketListener&) = delete;
    CSocketListener& operator=(const CSocketListener&) = delete;

    // Bound to the local host and service, listening, with both threads started; false when already
    // listening. With an address text, the numeric local address goes there.
    bool Start(const CString& localHost, const CString& service, int family, UINT options, CString* addressText);
    // Wakes and joins both threads, which close every peer's socket; then closes the listening one.
    // Threads are never killed: they may hold a lock.
    void Stop();

    CSocketHandle& GetSocket() { return m_listening; }
    // The peers the I/O thread reads.
    std::size_t GetPeerCount();

private:
    struct Peer {
        SOCKET socket;
        SockAddrIn address;
        std::vector<BYTE> buffer;
    };

    void AcceptLoop();
    void IoLoop();
    // Hands the accepted socket, or the quit, to the I/O thread.
    bool Wake();
    void AddAccepted();
    // False when the peer is gone: its entry is removed and its socket closed.
    bool Receive(Peer& peer);
    void ClosePeers();

    IASocketServerHandler& m_handler;
    CSocketHandle m_listening;
    std::atomic<bool> m_stopping{false};
    int m_wake = -1;
    std::thread m_acceptThread;
    std::thread m_ioThread;

    std::mutex m_handoverLock;
    std::vector<SOCKET> m_accepted;
    bool m_quit = false;

    std::mutex m_peersLock;
    std::list<Peer> m_peers;
};
