#pragma once
// The transfer tests' servers: the scripts of tests/support/net run on 127.0.0.1 by the python3 that
// holds Debian's modules (found at configure time), each printing its port; and the certificates that
// the scripts' TLS uses, made by openssl once per run, whose authority the installation's
// "TrustedCertificatesFile" names beside the test binary.

#include "tests/support/OutsideTool.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ServerProcess.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct NetTestCertificates {
    std::filesystem::path authority;
    std::filesystem::path server, serverKey, serverBoth;  // from the authority
    std::filesystem::path otherServer, otherServerKey, otherServerBoth;  // from another authority

    // The host names that the server certificates name.
    static constexpr const char* kHosts[] = {"files.school.example", "ftp.school.example", "logs3.s3.eu-west-1.amazonaws.com",
        "plans.s3.eu-west-1.amazonaws.com", "vault.school.example", "sqs.eu-west-1.amazonaws.com",
        "api.telegram.org", "telegram.merova.example"};

    // None when openssl could not make them.
    static const NetTestCertificates* Get();
};

class NetTestServer {
public:
    // Why the python modules cannot be used here, naming the Debian package; none when they can. With
    // CI=true the caller fails instead of skipping.
    static std::optional<std::string> WhyUnavailable(const std::string& module, const std::string& package);

    // The script of tests/support/net with its arguments; "--folder" and the scratch folder go first.
    NetTestServer(const std::string& script, const std::vector<std::string>& arguments);

    unsigned short Port() const { return m_process.Port(); }
    const std::filesystem::path& Folder() const { return m_folder.Path(); }
    // A file the server wrote into its folder, empty when there is none.
    std::string Read(const std::string& name) const;

private:
    ScratchFolder m_folder;
    ServerProcess m_process;
};

// Skips the test, or with CI=true fails it, when the servers cannot run here.
#define SKIP_UNLESS_NET_SERVERS_RUN(module, package)                                               \
    if (const std::optional<std::string> why = NetTestServer::WhyUnavailable(module, package)) { \
        if (UnderCi())                                                                             \
            FAIL() << *why;                                                                        \
        GTEST_SKIP() << *why;                                                                      \
    }
