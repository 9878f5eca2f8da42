/*
 * Carries the SMTP client's bytes over one socket, plain at first and through OpenSSL once
 * StartTls has set m_tls. Connect or Adopt comes first, then StartTls if wanted; Send and Receive
 * choose their path by whether m_tls is set. The socket does not block, so a step that cannot go
 * on passes through Wait, which polls with the time-out and throws when it runs out. ReceiveReply
 * gathers chunks from Receive until FinalReplyCode finds a finished reply.
 */
#include "publishing/smtp/SmtpTransport.h"

#include "platform/net/SockAddrIn.h"
#include "platform/win/NativeText.h"
#include "publishing/smtp/SmtpError.h"
#include "publishing/smtp/SmtpReplies.h"

#include <netdb.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>

#include <cerrno>

namespace {

constexpr unsigned short kDefaultPort = 25;

unsigned short MailPort(unsigned short port)
{
    if (port != 0)
        return port;
    // The database holds the port in network byte order: on a little-endian machine port 25 reads
    // as 6400 before ntohs and as 25 after it.
    if (const servent* service = getservbyname("mail", "tcp"))
        return ntohs(static_cast<unsigned short>(service->s_port));
    return kDefaultPort;
}

DWORD Milliseconds(CSmtpTransport::Timeout timeout)
{
    return static_cast<DWORD>(timeout.count());
}

// OpenSSL writes to the socket without MSG_NOSIGNAL: a server gone away would end the program with
// SIGPIPE. The signal is held back on this thread while the guard lives, and one it raised is taken away.
class BrokenPipeHeldBack {
public:
    BrokenPipeHeldBack()
    {
        sigemptyset(&m_brokenPipe);
        sigaddset(&m_brokenPipe, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        // A SIGPIPE already waiting was not raised under this guard; it is noted here so that the
        // destructor leaves it pending.
        m_pendingBefore = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &m_brokenPipe, &m_previous);
    }
    ~BrokenPipeHeldBack()
    {
        sigset_t pending;
        sigpending(&pending);
        // The signal is taken while it is still blocked; restoring the mask first would deliver
        // it. The zero time-out makes sigtimedwait return at once.
        if (!m_pendingBefore && sigismember(&pending, SIGPIPE) == 1) {
            const timespec noWait {};
            sigtimedwait(&m_brokenPipe, nullptr, &noWait);
        }
        pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
    }
    BrokenPipeHeldBack(const BrokenPipeHeldBack&) = delete;
    BrokenPipeHeldBack& operator=(const BrokenPipeHeldBack&) = delete;

private:
    sigset_t m_brokenPipe;
    sigset_t m_previous;
    bool m_pendingBefore = false;
};

}  // namespace

CSmtpTransport::~CSmtpTransport()
{
    Close();
}

void CSmtpTransport::Connect(const std::string& host, unsigned short port, Timeout timeout)
{
    // The former connection goes with its TLS state: with a leftover m_tls, Receive would look for
    // the new server's greeting in the old session.
    Close();
    CString service;
    service.Format(L"%u", static_cast<unsigned>(MailPort(port)));
    SockAddrIn server;
    // An empty name would resolve to this computer.
    if (host.empty() || !server.Resolve(CString(Utf8ToWide(host).c_str()), service, AF_INET))
        throw ECSmtp(105);
    switch (m_socket.ConnectWithin(server, Milliseconds(timeout))) {
    case CSocketHandle::ConnectOutcome::Connected:
        return;
    case CSocketHandle::ConnectOutcome::Failed:
        throw ECSmtp(104);
    case CSocketHandle::ConnectOutcome::FailedInProgress:
        throw ECSmtp(109);
    case CSocketHandle::ConnectOutcome::TimedOut:
        throw ECSmtp(403);
    }
}

void CSmtpTransport::Adopt(int socket)
{
    Close();
    m_socket.Attach(socket);
}

void CSmtpTransport::StartTls(const std::string& host, const std::string& trustedCertificatesFile, Timeout timeout)
{
    m_context.reset(SSL_CTX_new(TLS_client_method()));
    if (!m_context)
        throw ECSmtp(414);
    const int loaded = trustedCertificatesFile.empty()
                           ? SSL_CTX_set_default_verify_paths(m_context.get())
                           : SSL_CTX_load_verify_locations(m_context.get(), trustedCertificatesFile.c_str(), nullptr);
    if (loaded != 1)
        throw ECSmtp(414);
    // Without this, a client handshake succeeds even when the certificate fails verification. With
    // it, SSL_connect fails and TlsWish throws 414.
    SSL_CTX_set_verify(m_context.get(), SSL_VERIFY_PEER, nullptr);
    // A server that drops the connection reads as closed, as it does without TLS.
    SSL_CTX_set_options(m_context.get(), SSL_OP_IGNORE_UNEXPECTED_EOF);
    m_tls.reset(SSL_new(m_context.get()));
    // The host name is set for two ends: to tell the server which name is wanted, and to be
    // checked against its certificate.
    if (!m_tls || SSL_set_fd(m_tls.get(), m_socket.GetSocket()) != 1 || SSL_set_tlsext_host_name(m_tls.get(), host.c_str()) != 1
        || SSL_set1_host(m_tls.get(), host.c_str()) != 1)
        throw ECSmtp(414);
    SSL_set_mode(m_tls.get(), SSL_MODE_AUTO_RETRY);
    // On the non-blocking socket the handshake can take several rounds. Each waits for the
    // direction OpenSSL asks for, with the full time-out again, so the whole may last longer than
    // one time-out.
    for (;;) {
        const BrokenPipeHeldBack heldBack;
        const int result = SSL_connect(m_tls.get());
        if (result == 1)
            return;
        Wait(TlsWish(result), timeout);
    }
}

// Must follow the failed call directly, on the same thread: SSL_get_error judges by that call's
// result and the thread's OpenSSL error queue.
short CSmtpTransport::TlsWish(int result) const
{
    switch (SSL_get_error(m_tls.get(), result)) {
    case SSL_ERROR_WANT_READ:
        return POLLIN;
    case SSL_ERROR_WANT_WRITE:
        return POLLOUT;
    default:
        throw ECSmtp(414);
    }
}

void CSmtpTransport::Wait(short events, Timeout timeout) const
{
    pollfd entry {m_socket.GetSocket(), events, 0};
    int ready = 0;
    // A signal restarts the poll with the full time-out. The returned events are not examined:
    // poll also counts an error or hang-up as ready, and the read or write that follows meets it.
    do
        ready = poll(&entry, 1, static_cast<int>(timeout.count()));
    while (ready < 0 && errno == EINTR);
    if (ready < 0)
        throw ECSmtp(109);
    if (ready == 0)
        throw ECSmtp(402);
}

void CSmtpTransport::Send(std::string_view bytes, Timeout timeout)
{
    while (!bytes.empty()) {
        if (m_tls) {
            const BrokenPipeHeldBack heldBack;
            const int written = SSL_write(m_tls.get(), bytes.data(), static_cast<int>(bytes.size()));
            if (written > 0) {
                bytes.remove_prefix(static_cast<size_t>(written));
                continue;
            }
            // bytes is unchanged here, so the next round repeats the same write, as OpenSSL
            // requires after an unfinished one.
            Wait(TlsWish(written), timeout);
            continue;
        }
        Wait(POLLOUT, timeout);
        // A send may be partial: if 400 of 1000 bytes go, the next round sends the other 600.
        // MSG_NOSIGNAL makes a broken connection an error result, so this path needs no signal
        // guard.
        const ssize_t sent = send(m_socket.GetSocket(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (sent <= 0)
            throw ECSmtp(102);
        bytes.remove_prefix(static_cast<size_t>(sent));
    }
}

std::string CSmtpTransport::Receive(size_t maxBytes, Timeout timeout)
{
    std::string chunk(maxBytes, '\0');
    if (!m_tls) {
        for (;;) {
            Wait(POLLIN, timeout);
            const ssize_t received = recv(m_socket.GetSocket(), chunk.data(), chunk.size(), 0);
            if (received < 0 && (errno == EAGAIN || errno == EINTR))
                continue;
            if (received < 0)
                throw ECSmtp(103);
            if (received == 0)
                throw ECSmtp(400);
            chunk.resize(static_cast<size_t>(received));
            return chunk;
        }
    }
    constexpr size_t kTlsPiece = 1024;
    size_t filled = 0;
    for (;;) {
        // With maxBytes 1500 the pieces are at most 1024, then 476, then 0, which ends the loop.
        const size_t piece = std::min(kTlsPiece, maxBytes - filled);
        if (piece == 0)
            break;
        // The read comes before any wait, unlike on the plain path: OpenSSL may already hold
        // decrypted bytes, which poll on the socket cannot see.
        const int received = SSL_read(m_tls.get(), chunk.data() + filled, static_cast<int>(piece));
        if (received > 0) {
            filled += static_cast<size_t>(received);
            if (SSL_pending(m_tls.get()) > 0)
                continue;
            break;
        }
        const int error = SSL_get_error(m_tls.get(), received);
        if (error == SSL_ERROR_ZERO_RETURN)
            break;
        // What has been read is handed over at once; waiting for more could time out and lose it.
        if (filled > 0 && error == SSL_ERROR_WANT_READ)
            break;
        Wait(TlsWish(received), timeout);
    }
    if (filled == 0)
        throw ECSmtp(400);
    chunk.resize(filled);
    return chunk;
}

void CSmtpTransport::ReceiveReply(std::string& received, Timeout timeout)
{
    received.clear();
    while (!FinalReplyCode(received)) {
        // Checked before Receive, so the room passed on is at least 1: after 10000 bytes it is
        // 239.
        if (received.size() >= kReplyLimit)
            throw ECSmtp(408);
        received += Receive(kReplyLimit - received.size(), timeout);
    }
}

std::optional<std::string> CSmtpTransport::PeerAddress() const
{
    SockAddrIn peer;
    CString text;
    if (!m_socket.GetPeerName(peer) || peer.ss_family != AF_INET || !CSocketHandle::GetAddressText(peer, text))
        return std::nullopt;
    return WideToUtf8(static_cast<LPCTSTR>(text));
}

void CSmtpTransport::Close()
{
    // The TLS closing notice must go out while the socket is open, and writing it can raise
    // SIGPIPE.
    if (m_tls) {
        const BrokenPipeHeldBack heldBack;
        SSL_shutdown(m_tls.get());
    }
    m_tls.reset();
    m_context.reset();
    m_socket.Close();
}
