#pragma once
// One HTTP(S) or FTP transfer over libcurl, in place of WinInet's session, connection and request: it
// blocks on the calling thread, sends the user agent "Merova" through the system's proxy settings, and
// always verifies a TLS server's certificate and name, against the system's trusted certificates or a
// file of them. FTP asks for TLS on the control and data connections and fails before the log-in when
// the server offers none, unless plain FTP was permitted.

#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <functional>
#include <vector>

using CURL = void;

class CInternetRequest {
public:
    // Fills up to size bytes and returns their count, 0 at the end; false in stop ends the transfer.
    using Source = std::function<size_t(char* buffer, size_t size, bool& stop)>;
    // Takes a received piece; false stops the transfer.
    using Sink = std::function<bool(const char* data, size_t size)>;

    static constexpr size_t kPieceSize = 32768;

    // url as "https://host/path"; host and path are the caller's, already escaped.
    explicit CInternetRequest(const CStringA& url);
    ~CInternetRequest();
    CInternetRequest(const CInternetRequest&) = delete;
    CInternetRequest& operator=(const CInternetRequest&) = delete;

    // The next transfer's url; the handle keeps its open connection to the server for it.
    void SetUrl(const CStringA& url);
    // The connect time-out, and the time without any byte received that ends the transfer.
    void SetTimeout(DWORD milliseconds);
    // A file of trusted certificates instead of the system's; empty for the system's.
    void SetTrustedCertificates(const CStringA& path);
    // "GET" unless set; "HEAD" reads no body, "PUT" sends the source's bytes, "POST" the body.
    void SetVerb(const CStringA& verb);
    // A header line, with or without its CR LF; replace says whether it takes the place of an earlier
    // line of that name, which otherwise keeps it.
    void AddHeader(const CStringA& line, bool replace);
    void SetBody(const CStringA& body);
    void SetSource(Source source, ULONGLONG length);
    // Without a sink the response body is kept, for GetBody.
    void SetSink(Sink sink);
    void SetLogin(const CStringA& user, const CStringA& password);
    // FTP stores also make the missing folders of their path. A protected store goes passive where the
    // library cannot protect an active data connection.
    void SetFtpMode(bool passive, bool plainPermitted);

    // False with the error text on a failure of the transfer, or when the source or sink stopped it.
    bool Perform(CStringA& error);
    bool WasStopped() const { return m_stopped; }
    // The FTP server offered no TLS that was required: nothing was sent.
    bool FoundNoProtection() const { return m_noProtection; }
    long GetStatus() const;
    // -1 when the response named no length.
    long long GetContentLength() const;
    // The response's header lines, each ended by CR LF.
    const CStringA& GetRawHeaders() const { return m_rawHeaders; }
    // All bytes of the last response body, zero bytes included, when no sink took them.
    const CStringA& GetBody() const { return m_body; }
    // The text of the FTP server's last reply.
    CStringA GetLastResponse() const;

    // The test seam: connections to "host:port" go to "127.0.0.1:port" instead; an empty target removes
    // the entry. Empty in the program.
    static void MapConnection(const CStringA& hostAndPort, const CStringA& target);

private:
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    static size_t OnWrite(char* data, size_t size, size_t count, void* self);
    static size_t OnRead(char* buffer, size_t size, size_t count, void* self);

    CURL* m_curl = nullptr;
    CStringA m_url;
    std::vector<CStringA> m_headers;
    CStringA m_requestBody;
    Source m_source;
    Sink m_sink;
    bool m_stopped = false;
    bool m_noProtection = false;
    CStringA m_rawHeaders;
    CStringA m_body;
    CStringA m_lastResponse;
};
