#include "platform/net/FtpConnection.h"

#include <string>

CFtpConnection::CFtpConnection(const CStringA& host, const CStringA& user, const CStringA& password, DWORD timeout,
                               const CStringA& trustedCertificates, bool passive, bool plainPermitted,
                               unsigned short port)
    : m_root("ftp://" + host + ":" + CStringA(std::to_string(port).c_str()) + "/"), m_request(m_root)
{
    m_request.SetTimeout(timeout);
    m_request.SetTrustedCertificates(trustedCertificates);
    m_request.SetLogin(user, password);
    m_request.SetFtpMode(passive, plainPermitted);
}

bool CFtpConnection::Connect(CStringA& error)
{
    // The log-in folder without a transfer: libcurl logs in and keeps the connection for the stores.
    m_request.SetUrl(m_root);
    m_request.SetVerb("HEAD");
    return m_request.Perform(error);
}

bool CFtpConnection::Store(const CStringA& remotePath, CInternetRequest::Source source, ULONGLONG length,
                           CStringA& error)
{
    m_request.SetUrl(m_root + remotePath);
    m_request.SetSource(std::move(source), length);
    if (m_request.Perform(error))
        return true;
    const CStringA response = m_request.GetLastResponse();
    // A refusal is the server's own reply; anything else is the transfer's failure.
    if (!m_request.FoundNoProtection() && (response.Left(1) == "4" || response.Left(1) == "5"))
        error = response;
    return false;
}
