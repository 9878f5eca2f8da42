#pragma once
// The program's HTTP(S) and FTP client: blocking calls, each a transfer of its own on the calling
// thread. They throw nothing and report by their result and outputs, which may be null; error texts
// are at most 1,024 characters without CR or LF at their ends. Bodies to and from files move in pieces
// of at most 32,768 bytes with the progress callback after each. Secure requests go to port 443 over
// TLS with the server's certificate verified, the others to port 80; the trusted certificates are the
// system's, or those of the file that the installation setting "TrustedCertificatesFile" names.

#include "platform/mfc/files/File.h"
#include "platform/mfc/values/Array.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <memory>
#include <vector>

class CFtpConnection;
class CInternetRequest;

// (bytes so far, total bytes or 0 when unknown, the caller's context): false stops the transfer.
using ProgressCallback = bool (*)(ULONGLONG done, ULONGLONG total, void* context);
// Header lines "name: value", with or without CR LF.
using HttpHeaderList = std::vector<CStringA>;

// A PUT of the file's bytes, successful with status 200, 201 or 204; on another status the response
// body goes to responseBody. Headers are added when their name is new. A stopped upload fails.
bool HttpPutStream(const CStringA& host, CFile& file, const CStringA& objectPath, DWORD timeout,
                   ProgressCallback callback, void* context, const HttpHeaderList* headers, bool secure,
                   CStringA* responseBody, CStringA* statusText);
bool HttpPutFile(const CStringA& host, const CString& filePath, const CStringA& objectPath, DWORD timeout,
                 ProgressCallback callback, void* context, const HttpHeaderList* headers, bool secure,
                 CStringA* responseBody);
// A GET into the file, which only a whole body with status 200 replaces: the body goes into a file
// beside it first, which any failure or stop removes.
bool HttpDownloadFile(const CStringA& host, const CStringA& objectPath, const CString& filePath, DWORD timeout,
                      ProgressCallback callback, void* context, const HttpHeaderList* headers, bool secure);
// A POST of requestBody when there is one, else a HEAD or GET, successful with status 200 and the body
// read to its end, appended to body with the callback after each piece. Headers replace earlier ones
// of their name. On another status the response body goes to error; on success the raw response headers,
// CR LF separated, go to rawHeaders.
bool HttpRequest(const CStringA& host, const CStringA& objectPath, CArray<BYTE, BYTE>* body, DWORD timeout,
                 ProgressCallback callback, void* context, const HttpHeaderList* headers, bool secure,
                 CStringA* error, const CStringA* requestBody, CStringA* statusText, CStringA* rawHeaders,
                 bool head);
// The whole body of a request that was performed without a sink, zero bytes included.
CStringA HttpReadResponse(const CInternetRequest& request);
// A logged-in connection to the port of host for several uploads, asking for TLS as FtpUploadFile
// does; null with the error text when the server cannot be reached, offers no TLS that is required, or
// refuses the log-in.
std::unique_ptr<CFtpConnection> FtpConnect(const CStringA& host, const CStringA& user, const CStringA& password,
                                           DWORD timeout, CStringA* error, bool passive = true,
                                           bool plainPermitted = false, unsigned short port = 21);
// Stores the file in binary under the remote path, sent as UTF-8, its missing folders made, over the
// connection when one is given, which stays open and whose own server, log-in and modes are used. Without one the call connects by
// itself with explicit TLS on the control and data connections; a server without TLS fails the call
// before the user name is sent, unless plainPermitted. Passive unless asked otherwise: libcurl 7.88
// leaves an active data connection without its TLS, which a server that requires it refuses. A refused
// store gives the server's last reply as the error text.
bool FtpUploadFile(const CStringA& host, const CString& filePath, const CString& remotePath, const CStringA& user,
                   const CStringA& password, DWORD timeout, CFtpConnection* connection, CStringA* error,
                   bool passive = true, bool plainPermitted = false);
