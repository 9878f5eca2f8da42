#include "publishing/smtp/SmtpTransport.h"

#include "publishing/smtp/SmtpError.h"
#include "publishing/smtp/SmtpReplies.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr unsigned short kDefaultPort = 25;

unsigned short MailPort(unsigned short port)
{
    if (port != 0)
        return port;
    if (const servent* service = getservbyname("mail", "tcp"))
        return ntohs(static_cast<unsigned short>(service->s_port));
    return kDefaultPort;
}

std::optional<in_addr> ResolveIpv4(const std::string& host)
{
    in_addr address {};
    if (inet_pton(AF_INET, host.c_str(), &address) == 1)
        return address;
    addrinfo hints {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr)
        return std::nullopt;
    address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    return address;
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
        m_pendingBefore = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &m_brokenPipe, &m_previous);
    }
    ~BrokenPipeHeldBack()
    {
        sigset_t pending;
        sigpending(&pending);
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
    Close();
    m_socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_socket < 0)
        throw ECSmtp(106);
    sockaddr_in server {};
    server.sin_family = AF_INET;
    server.sin_port = htons(MailPort(port));
    const std::optional<in_addr> address = ResolveIpv4(host);
    if (!address) {
        Close();
        throw ECSmtp(105);
    }
    server.sin_addr = *address;
    const int flags = fcntl(m_socket, F_GETFL);
    if (flags < 0 || fcntl(m_socket, F_SETFL, flags | O_NONBLOCK) < 0)
        throw ECSmtp(108);
    if (connect(m_socket, reinterpret_cast<const sockaddr*>(&server), sizeof server) == 0)
        return;
    if (errno != EINPROGRESS)
        throw ECSmtp(104);
    pollfd entry {m_socket, POLLOUT, 0};
    const int ready = poll(&entry, 1, static_cast<int>(timeout.count()));
    if (ready < 0)
        throw ECSmtp(109);
    if (ready == 0)
        throw ECSmtp(403);
    int error = 0;
    socklen_t length = sizeof error;
    if ((entry.revents & (POLLERR | POLLHUP)) != 0 || getsockopt(m_socket, SOL_SOCKET, SO_ERROR, &error, &length) != 0
        || error != 0)
        throw ECSmtp(109);
}

void CSmtpTransport::Adopt(int socket)
{
    Close();
    m_socket = socket;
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
    SSL_CTX_set_verify(m_context.get(), SSL_VERIFY_PEER, nullptr);
    // A server that drops the connection reads as closed, as it does without TLS.
    SSL_CTX_set_options(m_context.get(), SSL_OP_IGNORE_UNEXPECTED_EOF);
    m_tls.reset(SSL_new(m_context.get()));
    if (!m_tls || SSL_set_fd(m_tls.get(), m_socket) != 1 || SSL_set_tlsext_host_name(m_tls.get(), host.c_str()) != 1
        || SSL_set1_host(m_tls.get(), host.c_str()) != 1)
        throw ECSmtp(414);
    SSL_set_mode(m_tls.get(), SSL_MODE_AUTO_RETRY);
    for (;;) {
        const BrokenPipeHeldBack heldBack;
        const int result = SSL_connect(m_tls.get());
        if (result == 1)
            return;
        Wait(TlsWish(result), timeout);
    }
}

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
    pollfd entry {m_socket, events, 0};
    int ready = 0;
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
            Wait(TlsWish(written), timeout);
            continue;
        }
        Wait(POLLOUT, timeout);
        const ssize_t sent = send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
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
            const ssize_t received = recv(m_socket, chunk.data(), chunk.size(), 0);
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
        const size_t piece = std::min(kTlsPiece, maxBytes - filled);
        if (piece == 0)
            break;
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
        if (received.size() >= kReplyLimit)
            throw ECSmtp(408);
        received += Receive(kReplyLimit - received.size(), timeout);
    }
}

std::optional<std::string> CSmtpTransport::PeerAddress() const
{
    sockaddr_in peer {};
    socklen_t length = sizeof peer;
    char text[INET_ADDRSTRLEN] = {};
    if (getpeername(m_socket, reinterpret_cast<sockaddr*>(&peer), &length) != 0 || peer.sin_family != AF_INET
        || inet_ntop(AF_INET, &peer.sin_addr, text, sizeof text) == nullptr)
        return std::nullopt;
    return std::string(text);
}

void CSmtpTransport::Close()
{
    if (m_tls) {
        const BrokenPipeHeldBack heldBack;
        SSL_shutdown(m_tls.get());
    }
    m_tls.reset();
    m_context.reset();
    if (m_socket >= 0)
        close(m_socket);
    m_socket = -1;
}
