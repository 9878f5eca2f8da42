#pragma once
// The SMTP server of the client's tests: tests/data/smtp/smtp_test_server.py run by python3 on the
// loopback address, with certificates made by openssl for the test run.

#include "tests/support/OutsideTool.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ServerProcess.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A CA, a certificate for "localhost" from it, one for "localhost" from another CA and one for another
// host name from the first CA; made once per run.
struct SmtpTestCertificates {
    std::filesystem::path authority;
    std::filesystem::path otherAuthority;
    std::filesystem::path localhost, localhostKey;
    std::filesystem::path otherAuthorityLocalhost, otherAuthorityLocalhostKey;
    std::filesystem::path otherHost, otherHostKey;

    // None when openssl could not make them.
    static const SmtpTestCertificates* Get();
};

struct SmtpServerOptions {
    std::string security = "plain";  // plain, starttls or tls
    std::string auth;                // the methods offered, none without
    bool oldAuth = false;            // "AUTH=" rather than "AUTH "
    std::string user = "user";
    std::string password = "secret";
    std::string behaviour = "normal";  // or close-at-greeting, silent, slow-ehlo, close-at-mail
    std::filesystem::path certificate, key;
    // "address=code" refuses that recipient with the code, "address=code*n" only the first n times.
    std::vector<std::string> refusals;
};

class SmtpTestServer {
public:
    // Why the server cannot run here; none when it can.
    static std::optional<std::string> WhyUnavailable();

    explicit SmtpTestServer(const SmtpServerOptions& options);
    SmtpTestServer(const SmtpTestServer&) = delete;
    SmtpTestServer& operator=(const SmtpTestServer&) = delete;

    unsigned short Port() const { return m_process.Port(); }
    // Every line received, with "<protected>" or "<handshake failed>" where TLS began or failed.
    std::vector<std::string> Lines() const;
    int MessageCount() const;
    // What Python's email module reads in message n (from 1), as JSON.
    std::string Inspect(int message) const;
    // What the client answered to DIGEST-MD5.
    std::string DigestRecord() const;

private:
    ScratchFolder m_folder;
    ServerProcess m_process;
};

// Skips the test, or with CI=true fails it, when the server cannot run here.
#define SKIP_WITHOUT_SMTP_SERVER()                                                  \
    if (const std::optional<std::string> why = SmtpTestServer::WhyUnavailable()) { \
        if (UnderCi())                                                              \
            FAIL() << *why;                                                         \
        GTEST_SKIP() << *why;                                                       \
    }
