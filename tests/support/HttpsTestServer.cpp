/*
 * Starts the test server with one file as both certificate and key and sends the host's port 443
 * to its local port.
 */
#include "tests/support/HttpsTestServer.h"

#include "platform/net/InternetRequest.h"

#include <vector>

HttpsTestServer::HttpsTestServer(const std::string& host, const std::filesystem::path& certificate)
    : NetTestServer("http_test_server.py",
                    std::vector<std::string>{"--cert", certificate.string(), "--key", certificate.string()}),
      m_host(host)
{
    CStringA target;
    target.Format("127.0.0.1:%d", Port());
    CInternetRequest::MapConnection(CStringA(m_host.c_str()) + ":443", target);
}

HttpsTestServer::~HttpsTestServer()
{
    // Has to name the same key as the constructor.
    CInternetRequest::MapConnection(CStringA(m_host.c_str()) + ":443", "");
}
