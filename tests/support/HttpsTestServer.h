#pragma once
// The HTTPS test server (http_test_server.py) with a certificate, reached as the host's port 443 for as
// long as it lives.

#include "tests/support/NetTestServer.h"

#include <filesystem>
#include <string>

class HttpsTestServer : public NetTestServer {
public:
    HttpsTestServer(const std::string& host, const std::filesystem::path& certificate);
    ~HttpsTestServer();
    HttpsTestServer(const HttpsTestServer&) = delete;
    HttpsTestServer& operator=(const HttpsTestServer&) = delete;

private:
    std::string m_host;
};
