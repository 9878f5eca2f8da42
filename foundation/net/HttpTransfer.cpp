#include "foundation/net/HttpTransfer.h"

#include "foundation/files/InstallationSettings.h"
#include "foundation/text/UtilEscape.h"

#include "platform/mfc/runtime/Exception.h"
#include "platform/net/FtpConnection.h"
#include "platform/net/InternetRequest.h"
#include "platform/win/files/FileSystem.h"

#include <atomic>
#include <cstring>
#include <optional>
#include <unistd.h>

namespace {

constexpr int kErrorTextLimit = 1024;

CStringA ErrorText(CStringA text)
{
    text = text.Left(kErrorTextLimit);
    text.Trim("\r\n");
    return text;
}

void SetError(CStringA* out, const CStringA& text)
{
    if (out)
        *out = ErrorText(text);
}

CStringA StatusText(long status)
{
    CStringA text;
    text.Format("%d", static_cast<int>(status));
    return text;
}

CStringA TrustedCertificates()
{
    return CStringA(GetInstallationSetting(L"TrustedCertificatesFile", L""));
}

// A request to host on port 443 over TLS, or port 80, with the installation's trusted certificates.
class CTransfer : public CInternetRequest {
public:
    CTransfer(const CStringA& url, DWORD timeout) : CInternetRequest(url)
    {
        SetTimeout(timeout);
        SetTrustedCertificates(TrustedCertificates());
    }
};

CStringA HttpUrl(const CStringA& host, const CStringA& objectPath, bool secure)
{
    CStringA path = objectPath;
    if (path.Left(1) != "/")
        path = "/" + path;
    return (secure ? "https://" : "http://") + host + (secure ? ":443" : ":80") + path;
}

void AddHeaders(CInternetRequest& request, const HttpHeaderList* headers, bool replace)
{
    if (headers) {
        for (const CStringA& line : *headers)
            request.AddHeader(line, replace);
    }
}

// A piece of the transfer to the caller's callback, which may stop it.
bool Report(ProgressCallback callback, void* context, ULONGLONG done, long long total)
{
    return !callback || callback(done, total > 0 ? static_cast<ULONGLONG>(total) : 0, context);
}

// Exceptions must not cross libcurl, which calls these: a failed read or write stops the transfer.
UINT ReadPiece(CFile& file, char* buffer, size_t size, bool& stop)
{
    try {
        return file.Read(buffer, static_cast<UINT>(size));
    } catch (CException* exception) {
        exception->Delete();
        stop = true;
        return 0;
    }
}

bool WritePiece(CFile& file, const char* data, size_t size)
{
    try {
        file.Write(data, static_cast<UINT>(size));
        return true;
    } catch (CException* exception) {
        exception->Delete();
        return false;
    }
}

// The temporary file beside target that a download writes first.
CString TemporaryFileBeside(const CString& target)
{
    static std::atomic<unsigned> counter{0};
    CString name;
    name.Format(L"%s.%d-%u.part", static_cast<LPCWSTR>(target), static_cast<int>(getpid()), counter.fetch_add(1));
    return name;
}

}  // namespace

bool HttpPutStream(const CStringA& host, CFile& file, const CStringA& objectPath, DWORD timeout,
                   ProgressCallback callback, void* context, const HttpHeaderList* headers, bool secure,
                   CStringA* responseBody, CStringA* statusText)
{
    try {
        CTransfer request(HttpUrl(host, objectPath, secure), timeout);
        request.SetVerb("PUT");
        AddHeaders(request, headers, false);
        const ULONGLONG length = file.GetLength() - file.GetPosition();
        ULONGLONG sent = 0;
        request.SetSource(
            [&](char* buffer, size_t size, bool& stop) {
                const UINT read = ReadPiece(file, buffer, size, stop);
                sent += read;
                stop = stop || (read > 0 && !Report(callback, context, sent, static_cast<long long>(length)));
                return static_cast<size_t>(read);
            },
            length);
        CStringA error;
        const bool performed = request.Perform(error);
        const long status = request.GetStatus();
        if (statusText)
            *statusText = StatusText(status);
        if (!performed)
            return false;
        if (status == 200 || status == 201 || status == 204)
            return true;
        if (responseBody)
            *responseBody = HttpReadResponse(request);
        return false;
    } catch (CException* exception) {
        exception->Delete();
        return false;
    }
}

bool HttpPutFile(const CStringA& host, const CString& filePath, const CStringA& objectPath, DWORD timeout,
                 ProgressCallback callback, void* context, const HttpHeaderList* headers, bool secure,
                 CStringA* responseBody)
{
    CFile file;
    if (!file.Open(filePath, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
        return false;
    return HttpPutStream(host, file, objectPath, timeout, callback, context, headers, secure, responseBody, nullptr);
}

bool HttpDownloadFile(const CStringA& host, const CStringA& objectPath, const CString& filePath, DWORD timeout,
                      ProgressCallback callback, void* context, const HttpHeaderList* headers, bool secure)
{
    const CString temporary = TemporaryFileBeside(filePath);
    CFile file;
    bool created = false;
    bool whole = false;
    try {
        CTransfer request(HttpUrl(host, objectPath, secure), timeout);
        AddHeaders(request, headers, false);
        ULONGLONG received = 0;
        request.SetSink([&](const char* data, size_t size) {
            if (request.GetStatus() != 200)
                return false;
            if (!created) {
                if (!file.Open(temporary, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
                    return false;
                created = true;
            }
            received += size;
            return Report(callback, context, received, request.GetContentLength()) && WritePiece(file, data, size);
        });
        CStringA error;
        whole = request.Perform(error) && request.GetStatus() == 200;
        if (whole && !created) {
            // An empty body still makes the file.
            created = file.Open(temporary, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
            whole = created;
        }
        if (created)
            file.Close();
    } catch (CException* exception) {
        exception->Delete();
        whole = false;
        if (created)
            file.Abort();
    }
    if (whole && MoveFileEx(temporary, filePath, MOVEFILE_REPLACE_EXISTING))
        return true;
    if (created)
        DeleteFile(temporary);
    return false;
}

bool HttpRequest(const CStringA& host, const CStringA& objectPath, CArray<BYTE, BYTE>* body, DWORD timeout,
                 ProgressCallback callback, void* context, const HttpHeaderList* headers, bool secure,
                 CStringA* error, const CStringA* requestBody, CStringA* statusText, CStringA* rawHeaders,
                 bool head)
{
    if (error)
        error->Empty();
    try {
        CTransfer request(HttpUrl(host, objectPath, secure), timeout);
        request.SetVerb(requestBody ? "POST" : head ? "HEAD" : "GET");
        if (requestBody)
            request.SetBody(*requestBody);
        AddHeaders(request, headers, true);
        CStringA aside;
        ULONGLONG received = 0;
        request.SetSink([&](const char* data, size_t size) {
            if (request.GetStatus() != 200) {
                aside += CStringA(data, static_cast<int>(size));
                return true;
            }
            if (body) {
                const INT_PTR at = body->GetSize();
                body->SetSize(at + static_cast<INT_PTR>(size));
                std::memcpy(body->GetData() + at, data, size);
            }
            received += size;
            return Report(callback, context, received, request.GetContentLength());
        });
        CStringA failure;
        const bool performed = request.Perform(failure);
        const long status = request.GetStatus();
        if (statusText)
            *statusText = StatusText(status);
        if (!performed) {
            SetError(error, failure);
            return false;
        }
        if (status != 200) {
            if (error)
                *error = aside;
            return false;
        }
        if (rawHeaders)
            *rawHeaders = request.GetRawHeaders();
        return true;
    } catch (CException* exception) {
        exception->Delete();
        return false;
    }
}

CStringA HttpReadResponse(const CInternetRequest& request)
{
    return request.GetBody();
}

std::unique_ptr<CFtpConnection> FtpConnect(const CStringA& host, const CStringA& user, const CStringA& password,
                                           DWORD timeout, CStringA* error, bool passive, bool plainPermitted,
                                           unsigned short port)
{
    auto connection = std::make_unique<CFtpConnection>(host, user, password, timeout, TrustedCertificates(), passive,
                                                       plainPermitted, port);
    CStringA failure;
    if (connection->Connect(failure))
        return connection;
    SetError(error, failure);
    return nullptr;
}

bool FtpUploadFile(const CStringA& host, const CString& filePath, const CString& remotePath, const CStringA& user,
                   const CStringA& password, DWORD timeout, CFtpConnection* connection, CStringA* error, bool passive,
                   bool plainPermitted)
{
    CFile file;
    if (!file.Open(filePath, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary)) {
        SetError(error, "The file to upload cannot be read.");
        return false;
    }
    try {
        std::optional<CFtpConnection> own;
        if (!connection)
            connection = &own.emplace(host, user, password, timeout, TrustedCertificates(), passive, plainPermitted);
        CString path = remotePath;
        path.TrimLeft(L'/');
        CStringA failure;
        if (connection->Store(CStringA(UrlEscape(path, false, false)),
                [&](char* buffer, size_t size, bool& stop) {
                    return static_cast<size_t>(ReadPiece(file, buffer, size, stop));
                },
                file.GetLength(), failure))
            return true;
        SetError(error, failure);
        return false;
    } catch (CException* exception) {
        exception->Delete();
        SetError(error, "The file to upload cannot be read.");
        return false;
    }
}
