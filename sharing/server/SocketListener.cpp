/*
 * Accepts sockets on one thread and reads them all on another. Start launches AcceptLoop, which
 * launches IoLoop itself and joins it again at the end, so Stop has to join only the accept
 * thread. Sockets and the quit flag cross over under m_handoverLock, followed by a write to the
 * m_wake event descriptor that ends the poll. The peer list is changed by the I/O thread alone;
 * m_peersLock lets GetPeerCount look at it from elsewhere.
 */
#include "sharing/server/SocketListener.h"

#include "platform/net/SocketErrors.h"
#include "platform/win/ErrorCodes.h"
#include "sharing/server/SocketServerHandler.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <system_error>

namespace {

constexpr std::size_t kPeerBuffer = 2048;
// After an accept that failed while the socket still listens (no descriptors left, say): a pause, so
// that the accept thread does not spin.
constexpr auto kAcceptRetry = std::chrono::milliseconds(100);

}  // namespace

CSocketListener::CSocketListener(IASocketServerHandler& handler)
    : m_handler(handler)
{
}

CSocketListener::~CSocketListener()
{
    Stop();
}

bool CSocketListener::Start(const CString& localHost, const CString& service, int family, UINT options,
                            CString* addressText)
{
    if (m_listening.IsOpen() || !m_listening.CreateSocket(localHost, service, family, SOCK_STREAM, options))
        return false;
    m_wake = eventfd(0, EFD_CLOEXEC);
    if (m_wake < 0) {
        SetLastSocketErrorFromErrno();
        m_listening.Close();
        return false;
    }
    // Reset before the thread starts, so a listener that was stopped can be started again.
    m_stopping = false;
    m_quit = false;
    try {
        m_acceptThread = std::thread([this] { AcceptLoop(); });
    } catch (const std::system_error& error) {
        SetLastError(SocketErrorFromErrno(error.code().value()));
        m_listening.Close();
        close(m_wake);
        m_wake = -1;
        return false;
    }
    if (addressText != nullptr) {
        SockAddrIn local;
        local.ss_family = static_cast<sa_family_t>(family);
        if (m_listening.GetSockName(local))
            CSocketHandle::GetAddressText(local, *addressText);
    }
    return true;
}

void CSocketListener::Stop()
{
    // Set before the shutdown, so that the accept it wakes finds the flag and leaves the loop
    // instead of reporting a failure.
    m_stopping = true;
    // Wakes the blocked accept; the socket is closed only once no thread uses it.
    m_listening.Shutdown();
    if (m_acceptThread.joinable())
        m_acceptThread.join();
    m_listening.Close();
    if (m_wake >= 0) {
        close(m_wake);
        m_wake = -1;
    }
}

std::size_t CSocketListener::GetPeerCount()
{
    std::lock_guard lock(m_peersLock);
    return m_peers.size();
}

void CSocketListener::AcceptLoop()
{
    m_handler.OnThreadStarted(m_listening);
    try {
        m_ioThread = std::thread([this] { IoLoop(); });
    } catch (const std::system_error& error) {
        m_handler.OnConnectionError(SocketErrorFromErrno(error.code().value()), SockAddrIn());
    }
    while (!m_stopping && m_ioThread.joinable()) {
        const SOCKET accepted = CSocketHandle::Accept(m_listening.GetSocket());
        if (m_stopping) {
            // A socket accepted during the stop is not handed over, so it is closed here.
            if (accepted != INVALID_SOCKET)
                CSocketHandle::ShutdownAndClose(accepted);
            break;
        }
        if (accepted == INVALID_SOCKET) {
            m_handler.OnConnectionFailure(m_listening, GetLastError());
            std::this_thread::sleep_for(kAcceptRetry);
            continue;
        }
        {
            std::lock_guard lock(m_handoverLock);
            // Queued before the wake, so the I/O thread finds it when the poll returns.
            m_accepted.push_back(accepted);
        }
        if (!Wake())
            m_handler.OnConnectionFailure(m_listening, GetLastError());
    }
    if (m_ioThread.joinable()) {
        {
            std::lock_guard lock(m_handoverLock);
            m_quit = true;
        }
        Wake();
        m_ioThread.join();
    }
    m_handler.OnThreadStopped(m_listening);
}

bool CSocketListener::Wake()
{
    const std::uint64_t one = 1;
    if (write(m_wake, &one, sizeof(one)) == sizeof(one))
        return true;
    SetLastSocketErrorFromErrno();
    return false;
}

void CSocketListener::IoLoop()
{
    m_handler.OnIoThreadStarted(m_listening);
    std::vector<pollfd> polled;
    for (;;) {
        // Rebuilt each round: entry 0 is the wake descriptor and entry i the peer at position i -
        // 1 of the list.
        polled.assign(1, pollfd{m_wake, POLLIN, 0});
        for (const Peer& peer : m_peers)
            polled.push_back(pollfd{peer.socket, POLLIN, 0});
        if (poll(polled.data(), polled.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            m_handler.OnConnectionError(SetLastSocketErrorFromErrno(), SockAddrIn());
            break;
        }
        // The peers first, in the order polled: those accepted meanwhile are not among them yet.
        auto peer = m_peers.begin();
        for (std::size_t i = 1; i < polled.size(); ++i) {
            // Taken before a possible erase, which in a list invalidates only the erased element's
            // iterator.
            auto next = std::next(peer);
            // Hang-ups and errors count too, as poll reports them unasked; the recv then tells
            // what happened.
            if (polled[i].revents != 0 && !Receive(*peer)) {
                std::lock_guard lock(m_peersLock);
                m_peers.erase(peer);
            }
            peer = next;
        }
        if (polled[0].revents != 0) {
            std::uint64_t count = 0;
            // The read sets the counter back to 0. Three wakes before it give one round with a
            // count of 3, and AddAccepted takes all the queued sockets at once.
            [[maybe_unused]] const ssize_t read = ::read(m_wake, &count, sizeof(count));
            AddAccepted();
            std::lock_guard lock(m_handoverLock);
            if (m_quit)
                break;
        }
    }
    ClosePeers();
    m_handler.OnIoThreadStopped(m_listening);
}

void CSocketListener::AddAccepted()
{
    std::vector<SOCKET> accepted;
    {
        std::lock_guard lock(m_handoverLock);
        accepted.swap(m_accepted);
    }
    for (const SOCKET socket : accepted) {
        // The address is kept from here on because it can no longer be asked once the peer is
        // gone, and the handler finds the connection by it.
        Peer peer{socket, SockAddrIn(), std::vector<BYTE>(kPeerBuffer)};
        socklen_t length = sizeof(sockaddr_storage);
        getpeername(socket, peer.address.Address(), &length);
        {
            std::lock_guard lock(m_peersLock);
            m_peers.push_back(std::move(peer));
        }
        // Called before this thread polls the socket, so the handler knows the peer before its
        // first bytes.
        m_handler.OnAccept(m_listening, socket);
    }
}

bool CSocketListener::Receive(Peer& peer)
{
    ssize_t received = 0;
    do {
        received = recv(peer.socket, peer.buffer.data(), peer.buffer.size(), 0);
    } while (received < 0 && errno == EINTR);
    if (received > 0) {
        m_handler.OnDataReceived(m_listening, peer.buffer.data(), static_cast<UINT>(received), peer.address);
        return true;
    }
    if (received == 0) {
        m_handler.OnConnectionDropped(peer.address);
        m_handler.OnPeerClosed(m_listening, peer.socket);
    } else {
        const DWORD error = SocketErrorFromErrno(errno);
        // Errors that just mean a lost connection are not reported as errors, but the drop is told
        // either way.
        if (!IsConnectionDroppedError(error))
            m_handler.OnConnectionError(error, peer.address);
        m_handler.OnConnectionDropped(peer.address);
    }
    CSocketHandle::ShutdownAndClose(peer.socket);
    return false;
}

void CSocketListener::ClosePeers()
{
    std::lock_guard lock(m_peersLock);
    // No drop is told here; a handler that keeps connections clears them itself after Stop, as
    // StopServer does.
    for (const Peer& peer : m_peers)
        CSocketHandle::ShutdownAndClose(peer.socket);
    m_peers.clear();
}
