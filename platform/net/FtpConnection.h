#pragma once
// An FTP server's connection kept for several stores, in place of WinInet's FTP connection: one libcurl
// handle whose control connection stays logged in from one transfer to the next, over TLS verified as
// every request's unless plain FTP was permitted.

#include "platform/net/InternetRequest.h"

class CFtpConnection {
public:
    // The port of host; passive unless asked otherwise.
    CFtpConnection(const CStringA& host, const CStringA& user, const CStringA& password, DWORD timeout,
                   const CStringA& trustedCertificates, bool passive, bool plainPermitted,
                   unsigned short port = kDefaultPort);

    static constexpr unsigned short kDefaultPort = 21;

    // Logs in, false with the error text when the server cannot be reached, offers no TLS that is
    // required, or refuses the log-in; a store logs in by itself when this was not called.
    bool Connect(CStringA& error);
    // Stores the source's bytes in binary under the remote path, already escaped and relative to the
    // log-in folder; the folders of the path that are missing are made first. A refused store gives the server's last reply as the error text.
    bool Store(const CStringA& remotePath, CInternetRequest::Source source, ULONGLONG length, CStringA& error);

private:
    CStringA m_root;  // "ftp://host:port/"
    CInternetRequest m_request;
};
