#pragma once
// The SMTP client's connection: an IPv4 TCP socket of the platform's socket layer that stays
// non-blocking, optionally protected by TLS, with every wait bounded by the caller's time-out. Failures
// are thrown as ECSmtp.

#include "platform/net/SocketHandle.h"

#include <openssl/ssl.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class CSmtpTransport {
public:
    using Timeout = std::chrono::milliseconds;
    // The most that one reply may hold, the room of the client's receive buffer without its NUL.
    static constexpr size_t kReplyLimit = 10239;

    CSmtpTransport() = default;
    ~CSmtpTransport();
    CSmtpTransport(const CSmtpTransport&) = delete;
    CSmtpTransport& operator=(const CSmtpTransport&) = delete;

    bool IsOpen() const { return m_socket.IsOpen(); }
    bool IsProtected() const { return m_tls != nullptr; }

    // Port 0 is the services database's "mail" port, or 25 without one; 403 when the server does not
    // accept within the time-out.
    void Connect(const std::string& host, unsigned short port, Timeout timeout);
    // Takes over a connected stream socket; for the reply reader's fuzz target.
    void Adopt(int socket);
    // Verifies the server's chain against the system's trusted certificates, or those of the file when
    // one is named, and that the certificate names host.
    void StartTls(const std::string& host, const std::string& trustedCertificatesFile, Timeout timeout);
    void Send(std::string_view bytes, Timeout timeout);
    // One chunk of what has arrived, at most maxBytes long; never empty.
    std::string Receive(size_t maxBytes, Timeout timeout);
    // Chunks up to a reply's final line, each wait bounded by the time-out; 408 when the reply would
    // not fit kReplyLimit. What has arrived so far is in received when a wait fails.
    void ReceiveReply(std::string& received, Timeout timeout);
    // The server's dotted IPv4 address, none when the socket cannot tell.
    std::optional<std::string> PeerAddress() const;
    // Frees this connection's own TLS state only: other threads may be using OpenSSL.
    void Close();

private:
    struct SslFree {
        void operator()(SSL* ssl) const { SSL_free(ssl); }
        void operator()(SSL_CTX* context) const { SSL_CTX_free(context); }
    };

    // Waits for the events (POLLIN, POLLOUT); 109 when the wait fails, 402 when it times out.
    void Wait(short events, Timeout timeout) const;
    // The poll events that the TLS error asks for before a retry; throws 414 for any other error.
    short TlsWish(int result) const;

    CSocketHandle m_socket;
    std::unique_ptr<SSL_CTX, SslFree> m_context;
    std::unique_ptr<SSL, SslFree> m_tls;
};
