/*
 * Opens a socket, reads it on a thread of its own and tells a handler what arrives. Start connects
 * a stream socket, or binds one of another type, before it makes the thread. Run then blocks in
 * one read after another until a read fails or a stream ends. The loop only shuts the socket down;
 * Stop closes it, once the thread is joined.
 */
#include "platform/net/SocketReader.h"

#include "platform/net/SockAddrIn.h"
#include "platform/net/SocketClientHandler.h"
#include "platform/net/SocketErrors.h"
#include "platform/win/ErrorCodes.h"

#include <sys/socket.h>

#include <system_error>
#include <vector>

namespace {

// One system call hands over up to this much.
constexpr UINT kReceiveBuffer = 1024 * 1024;

}  // namespace

CSocketReader::~CSocketReader()
{
    Stop();
}

bool CSocketReader::Start(const CString& localHost, const CString& remoteHost, const CString& service, int family,
                          int type, UINT options, DWORD connectTimeout)
{
    if (m_socket.IsOpen())
        return false;
    // A reader that ended by itself is joined before the next one starts.
    if (m_thread.joinable())
        m_thread.join();
    // Only a stream is tied to one peer. Another type is bound to port 0, which lets the system
    // choose, and remoteHost and service go unused.
    const bool opened = type == SOCK_STREAM
                            ? m_socket.ConnectTo(localHost, remoteHost, service, family, type, options, connectTimeout)
                            : m_socket.CreateSocket(localHost, L"0", family, type, options);
    if (!opened)
        return false;
    try {
        m_thread = std::thread([this] { Run(); });
    } catch (const std::system_error& error) {
        m_socket.Close();
        SetLastError(SocketErrorFromErrno(error.code().value()));
        return false;
    }
    return true;
}

void CSocketReader::Stop()
{
    m_socket.Shutdown();
    if (!m_thread.joinable())
        return;
    // A thread cannot join itself, so the thread stays joinable and the socket held until Stop is
    // called from another thread.
    if (m_thread.get_id() == std::this_thread::get_id())
        return;
    m_thread.join();
    m_socket.Close();
}

void CSocketReader::Run()
{
    std::vector<BYTE> buffer(kReceiveBuffer);
    if (m_handler != nullptr)
        m_handler->OnReaderStarted(m_socket);
    const bool stream = m_socket.GetSocketType() == SOCK_STREAM;
    SockAddrIn peer;
    if (stream)
        m_socket.GetPeerName(peer);
    while (m_socket.IsOpen()) {
        const int received = m_socket.Read(buffer.data(), kReceiveBuffer, stream ? nullptr : &peer, static_cast<DWORD>(-1));
        if (received > 0) {
            if (m_handler != nullptr)
                m_handler->OnDataReceived(m_socket, buffer.data(), static_cast<UINT>(received), peer);
            continue;
        }
        // A datagram may be empty, so 0 ends only a stream, where it means that the peer closed
        // its end.
        if (received == 0 && !stream)
            continue;
        const DWORD error = received == 0 ? WSAECONNRESET : GetLastError();
        // These errors are told by OnConnectionDropped alone; any other reaches OnConnectionError
        // first.
        const bool dropped = (stream && IsConnectionDroppedError(error)) || error == WSAENOTSOCK || error == WSAENETDOWN;
        if (!dropped) {
            if (m_handler != nullptr)
                m_handler->OnConnectionError(m_socket, error);
            // Closed by Stop alone, so that no other thread ever shuts down a number reused meanwhile.
            m_socket.Shutdown();
        }
        if (m_handler != nullptr)
            m_handler->OnConnectionDropped(m_socket);
        break;
    }
    if (m_handler != nullptr)
        m_handler->OnReaderStopped(m_socket);
}
