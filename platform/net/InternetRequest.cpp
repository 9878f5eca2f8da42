/*
 * Configures one libcurl handle per object and runs blocking transfers on it. The constructor sets
 * options that stay on the handle, the setters change them, and Perform adds the header and
 * connection lists, clears the last response and hands control to libcurl. While Perform runs,
 * libcurl calls OnHeader, OnWrite and OnRead, which fill the members that the getters read
 * afterwards. The connection map is shared by the whole process under its own mutex.
 */
#include "platform/net/InternetRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>

namespace {

std::mutex g_connectionsLock;
std::map<std::string, std::string> g_connections;  // the test seam's "host:port" to "address:port"

// curl_global_init has to run before the first handle is made, and call_once lets threads that
// build their first requests together run it a single time.
void InitializeCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// libcurl 7.87 and 7.88 send an active data connection without its TLS (curl issue 10666): the file
// would go out in the clear and the server store nothing.
bool ProtectsActiveData()
{
    // Asks the library loaded at run time, not the headers built against. The number holds one
    // byte each for major, minor and patch: 7.88.0 is 0x075800 and fails, 8.0.0 is 0x080000 and
    // passes.
    return curl_version_info(CURLVERSION_NOW)->version_num >= 0x080000;
}

// "Accept: text/html" gives "Accept"; a line without a colon is taken whole as the name.
CStringA NameOf(const CStringA& line)
{
    const int colon = line.Find(':');
    CStringA name = colon < 0 ? line : line.Left(colon);
    name.Trim();
    return name;
}

class CCurlList {
public:
    CCurlList() = default;
    ~CCurlList() { curl_slist_free_all(m_list); }
    CCurlList(const CCurlList&) = delete;
    CCurlList& operator=(const CCurlList&) = delete;

    void Append(const char* text) { m_list = curl_slist_append(m_list, text); }
    curl_slist* Get() const { return m_list; }

private:
    curl_slist* m_list = nullptr;
};

}  // namespace

CInternetRequest::CInternetRequest(const CStringA& url)
{
    InitializeCurlOnce();
    m_curl = curl_easy_init();
    SetUrl(url);
    curl_easy_setopt(m_curl, CURLOPT_USERAGENT, "Merova");
    curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(m_curl, CURLOPT_PROTOCOLS_STR, "http,https,ftp");
    curl_easy_setopt(m_curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(m_curl, CURLOPT_FTPPORT, "-");
    curl_easy_setopt(m_curl, CURLOPT_UPLOAD_BUFFERSIZE, static_cast<long>(kPieceSize));
    // The callbacks get this object's address as their last argument, so the object must stay
    // where it is while the handle lives.
    curl_easy_setopt(m_curl, CURLOPT_HEADERFUNCTION, &CInternetRequest::OnHeader);
    curl_easy_setopt(m_curl, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &CInternetRequest::OnWrite);
    curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(m_curl, CURLOPT_READFUNCTION, &CInternetRequest::OnRead);
    curl_easy_setopt(m_curl, CURLOPT_READDATA, this);
}

CInternetRequest::~CInternetRequest()
{
    curl_easy_cleanup(m_curl);
}

void CInternetRequest::SetUrl(const CStringA& url)
{
    m_url = url;
    curl_easy_setopt(m_curl, CURLOPT_URL, static_cast<const char*>(m_url));
}

void CInternetRequest::SetTimeout(DWORD milliseconds)
{
    curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(milliseconds));
    // Less than a byte a second for the whole time-out stands for WinInet's receive time-out.
    curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // libcurl counts this limit in whole seconds, so milliseconds are rounded up: 1500 gives 2. At
    // least 1 is kept because 0 would turn the speed check off.
    curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_TIME, std::max(1L, static_cast<long>((milliseconds + 999) / 1000)));
    curl_easy_setopt(m_curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, std::max(1L, static_cast<long>((milliseconds + 999) / 1000)));
}

void CInternetRequest::SetTrustedCertificates(const CStringA& path)
{
    if (!path.IsEmpty())
        curl_easy_setopt(m_curl, CURLOPT_CAINFO, static_cast<const char*>(path));
}

void CInternetRequest::SetVerb(const CStringA& verb)
{
    if (verb == "HEAD") {
        curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
    } else if (verb == "PUT") {
        curl_easy_setopt(m_curl, CURLOPT_UPLOAD, 1L);
    } else if (verb == "POST") {
        curl_easy_setopt(m_curl, CURLOPT_POST, 1L);
    } else if (verb != "GET") {
        curl_easy_setopt(m_curl, CURLOPT_CUSTOMREQUEST, static_cast<const char*>(verb));
    }
}

// Names are compared without regard to case: after "Accept: a", adding "accept: b" without replace
// changes nothing, and with replace it takes the first line's place. The lines stay for later
// transfers of this object.
void CInternetRequest::AddHeader(const CStringA& line, bool replace)
{
    CStringA header = line;
    header.TrimRight("\r\n");
    const CStringA name = NameOf(header);
    const auto same = std::find_if(m_headers.begin(), m_headers.end(),
        [&](const CStringA& other) { return NameOf(other).CompareNoCase(name) == 0; });
    if (same == m_headers.end())
        m_headers.push_back(header);
    else if (replace)
        *same = header;
}

void CInternetRequest::SetBody(const CStringA& body)
{
    // libcurl keeps only the pointer given as CURLOPT_POSTFIELDS, so the body is first copied into
    // a member that lives through Perform. The explicit length lets it hold zero bytes.
    m_requestBody = body;
    curl_easy_setopt(m_curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_requestBody.GetLength()));
    curl_easy_setopt(m_curl, CURLOPT_POSTFIELDS, static_cast<const char*>(m_requestBody));
}

void CInternetRequest::SetSource(Source source, ULONGLONG length)
{
    m_source = std::move(source);
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(m_curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(m_curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(length));
}

void CInternetRequest::SetSink(Sink sink)
{
    m_sink = std::move(sink);
}

void CInternetRequest::SetLogin(const CStringA& user, const CStringA& password)
{
    curl_easy_setopt(m_curl, CURLOPT_USERNAME, static_cast<const char*>(user));
    curl_easy_setopt(m_curl, CURLOPT_PASSWORD, static_cast<const char*>(password));
}

void CInternetRequest::SetFtpMode(bool passive, bool plainPermitted)
{
    // Active mode needs either permission for plain FTP or a library that can protect it: a
    // protected transfer with libcurl 7.88 goes passive even when passive is false. The null port
    // string below is what selects passive mode.
    const bool active = !passive && (plainPermitted || ProtectsActiveData());
    curl_easy_setopt(m_curl, CURLOPT_FTPPORT, active ? "-" : nullptr);
    curl_easy_setopt(m_curl, CURLOPT_USE_SSL, static_cast<long>(plainPermitted ? CURLUSESSL_NONE : CURLUSESSL_ALL));
    // A store into a folder that is not there yet makes it; one made meanwhile by another is taken.
    curl_easy_setopt(m_curl, CURLOPT_FTP_CREATE_MISSING_DIRS, static_cast<long>(CURLFTP_CREATE_DIR_RETRY));
}

bool CInternetRequest::Perform(CStringA& error)
{
    CCurlList headers;
    // A PUT goes out at once rather than after a wait for "100 Continue".
    headers.Append("Expect:");
    for (const CStringA& header : m_headers)
        headers.Append(header);
    // libcurl does not copy the two lists, so they are locals that outlive curl_easy_perform, and
    // each Perform sets them anew.
    curl_easy_setopt(m_curl, CURLOPT_HTTPHEADER, headers.Get());
    CCurlList connections;
    {
        // The lock covers the copying of the entries, not the transfer. "host:443" mapped to
        // "test:8443" becomes "host:443:test:8443"; an empty map leaves the list null, which turns
        // the redirection off.
        const std::lock_guard lock(g_connectionsLock);
        for (const auto& [from, to] : g_connections)
            connections.Append((from + ":" + to).c_str());
    }
    curl_easy_setopt(m_curl, CURLOPT_CONNECT_TO, connections.Get());
    char message[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, message);

    m_stopped = false;
    m_rawHeaders.Empty();
    m_body.Empty();
    m_lastResponse.Empty();
    // An HTTP status such as 404 still ends in CURLE_OK, so a caller checks GetStatus as well. The
    // error buffer is a local and is taken off the handle before it goes out of scope.
    const CURLcode code = curl_easy_perform(m_curl);
    curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, nullptr);
    if (code == CURLE_OK)
        return true;
    m_noProtection = code == CURLE_USE_SSL_FAILED;
    if (m_noProtection)
        error = "The FTP server offers no protected connection; nothing was sent.";
    else
        error = *message ? message : curl_easy_strerror(code);
    return false;
}

long CInternetRequest::GetStatus() const
{
    long status = 0;
    curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

long long CInternetRequest::GetContentLength() const
{
    curl_off_t length = -1;
    curl_easy_getinfo(m_curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    return length;
}

CStringA CInternetRequest::GetLastResponse() const
{
    CStringA response = m_lastResponse;
    response.TrimRight("\r\n");
    return response;
}

void CInternetRequest::MapConnection(const CStringA& hostAndPort, const CStringA& target)
{
    const std::lock_guard lock(g_connectionsLock);
    if (target.IsEmpty())
        g_connections.erase(std::string(hostAndPort));
    else
        g_connections[std::string(hostAndPort)] = std::string(target);
}

// libcurl passes one header line at a time without a terminating zero, hence the explicit length.
// Of an FTP reply, "230-Welcome" is passed over and "230 Logged in" is kept.
size_t CInternetRequest::OnHeader(char* data, size_t size, size_t count, void* self)
{
    auto& request = *static_cast<CInternetRequest*>(self);
    const CStringA line(data, static_cast<int>(size * count));
    // A new status line begins the headers of the final response, after any interim one.
    if (line.Left(5) == "HTTP/")
        request.m_rawHeaders.Empty();
    request.m_rawHeaders += line;
    // An FTP server's replies come here too: a line with a blank after its code ends a reply.
    if (line.GetLength() > 3 && line[3] == ' ')
        request.m_lastResponse = line;
    return size * count;
}

size_t CInternetRequest::OnWrite(char* data, size_t size, size_t count, void* self)
{
    auto& request = *static_cast<CInternetRequest*>(self);
    if (!request.m_sink) {
        request.m_body += CStringA(data, static_cast<int>(size * count));
    } else if (!request.m_sink(data, size * count)) {
        // A count other than the one received makes libcurl fail the transfer; this flag lets the
        // caller tell its own stop from a network error.
        request.m_stopped = true;
        return 0;
    }
    return size * count;
}

size_t CInternetRequest::OnRead(char* buffer, size_t size, size_t count, void* self)
{
    auto& request = *static_cast<CInternetRequest*>(self);
    if (!request.m_source)
        return 0;
    bool stop = false;
    // The source is offered at most kPieceSize bytes even when libcurl's buffer is larger: 65536
    // becomes 32768.
    const size_t read = request.m_source(buffer, std::min(size * count, kPieceSize), stop);
    if (stop) {
        request.m_stopped = true;
        return CURL_READFUNC_ABORT;
    }
    return read;
}
