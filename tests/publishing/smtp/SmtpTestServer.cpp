/*
 * Runs a Python SMTP server for the client's tests and reads back what it recorded. The options
 * become the script's command line, and the script and this class share one scratch folder: the
 * script writes its log, the messages and the digest answer there, and the reading methods open
 * these files anew on each call. The certificates for TLS are made with openssl on first use and
 * shared by later callers. WhyUnavailable() should be asked before a server is built, as it tests
 * for both tools.
 */
#include "tests/publishing/smtp/SmtpTestServer.h"

#include "tests/support/CommandOutput.h"
#include "tests/support/TestData.h"


#include <fstream>
#include <memory>
#include <sstream>

namespace {

// A file that does not exist gives an empty string, so Lines() and DigestRecord() are empty until
// the script has written something.
std::string ReadWhole(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::filesystem::path Script()
{
    return TestDataPath("smtp/smtp_test_server.py");
}

// A key and a certificate for the name, signed by the authority or by itself when it is the authority.
bool MakeCertificate(const std::filesystem::path& folder, const std::string& stem, const std::string& name,
                     const std::string& authority)
{
    const std::string base = (folder / stem).string();
    // The key is stored without a passphrase, so the server can load it unattended.
    const std::string key = "-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout '" + base + ".key'";
    std::string command;
    // With no authority the certificate signs itself and is marked as a CA, so that it can sign
    // the others.
    if (authority.empty()) {
        command = "openssl req -x509 " + key + " -out '" + base + ".pem' -days 2 -subj '/CN=" + name
                  + "' -addext basicConstraints=critical,CA:TRUE -addext keyUsage=keyCertSign,cRLSign";
    } else {
        const std::string authorityBase = (folder / authority).string();
        // Written and closed before openssl reads it. The host name goes into subjectAltName,
        // which is where TLS clients look for it.
        std::ofstream(base + ".ext") << "subjectAltName=DNS:" << name << "\n";
        command = "openssl req " + key + " -out '" + base + ".csr' -subj '/CN=" + name + "' && openssl x509 -req -in '"
                  + base + ".csr' -CA '" + authorityBase + ".pem' -CAkey '" + authorityBase
                  + ".key' -CAcreateserial -days 2 -out '" + base + ".pem' -extfile '" + base + ".ext'";
    }
    // The parentheses make the redirection cover both openssl commands, and the exit code is 0
    // only if both succeeded.
    return RunShellCommand("(" + command + ") >/dev/null 2>&1").exitCode == 0;
}

// The script's command line for the options, its files in folder.
std::vector<std::string> ServerArguments(const SmtpServerOptions& options, const ScratchFolder& folder)
{
    std::vector<std::string> arguments = {"python3", Script().string(), "--folder", folder.Path().string(),
                                          "--security", options.security, "--user", options.user,
                                          "--password", options.password, "--behaviour", options.behaviour};
    // Empty options are left out, so the script falls back to its own handling of their absence.
    if (!options.auth.empty())
        arguments.insert(arguments.end(), {"--auth", options.auth});
    if (options.oldAuth)
        arguments.emplace_back("--old-auth");
    if (!options.certificate.empty())
        arguments.insert(arguments.end(), {"--cert", options.certificate.string(), "--key", options.key.string()});
    for (const std::string& refusal : options.refusals)
        arguments.insert(arguments.end(), {"--refuse", refusal});
    return arguments;
}

}  // namespace

const SmtpTestCertificates* SmtpTestCertificates::Get()
{
    // Declared before the certificates and thus destroyed after them, the folder keeps the files
    // in place until the program ends.
    static const ScratchFolder folder;
    // Runs once, on the first call. A failure is kept as well: later calls return nullptr without
    // trying again.
    static const std::unique_ptr<SmtpTestCertificates> certificates = [] {
        const std::filesystem::path& at = folder.Path();
        // The order counts: an authority must exist before it signs, and the first failure stops
        // the chain.
        const bool made = MakeCertificate(at, "authority", "Test Authority", "")
                          && MakeCertificate(at, "other-authority", "Other Authority", "")
                          && MakeCertificate(at, "localhost", "localhost", "authority")
                          && MakeCertificate(at, "other-localhost", "localhost", "other-authority")
                          && MakeCertificate(at, "other-host", "mail.example.org", "authority");
        if (!made)
            return std::unique_ptr<SmtpTestCertificates>();
        // The paths fill the struct by position, so they must stay in the order of its fields.
        return std::make_unique<SmtpTestCertificates>(SmtpTestCertificates {
            at / "authority.pem", at / "other-authority.pem", at / "localhost.pem", at / "localhost.key",
            at / "other-localhost.pem", at / "other-localhost.key", at / "other-host.pem", at / "other-host.key"});
    }();
    return certificates.get();
}

std::optional<std::string> SmtpTestServer::WhyUnavailable()
{
    if (RunShellCommand("python3 -c 'import email, hmac, ssl' >/dev/null 2>&1").exitCode != 0)
        return "python3 with its ssl module is not installed (tools/apt-packages.txt)";
    if (SmtpTestCertificates::Get() == nullptr)
        return "openssl could not make the test certificates (tools/apt-packages.txt)";
    return std::nullopt;
}

// The arguments need the folder's path, so m_folder has to be declared before m_process in the
// class. It also means that the process object is destroyed before its folder.
SmtpTestServer::SmtpTestServer(const SmtpServerOptions& options) : m_process(ServerArguments(options, m_folder))
{
}

std::vector<std::string> SmtpTestServer::Lines() const
{
    std::vector<std::string> lines;
    std::istringstream log(ReadWhole(m_folder.Path() / "lines.log"));
    for (std::string line; std::getline(log, line);)
        lines.push_back(line);
    return lines;
}

// Messages are numbered from 1 without gaps, and counting stops at the first number with no file:
// message-1 and message-2 give 2.
int SmtpTestServer::MessageCount() const
{
    int count = 0;
    while (std::filesystem::exists(m_folder.Path() / ("message-" + std::to_string(count + 1) + ".eml")))
        ++count;
    return count;
}

std::string SmtpTestServer::Inspect(int message) const
{
    const std::filesystem::path file = m_folder.Path() / ("message-" + std::to_string(message) + ".eml");
    return RunShellCommand("python3 '" + Script().string() + "' --inspect '" + file.string() + "'").output;
}

std::string SmtpTestServer::DigestRecord() const
{
    return ReadWhole(m_folder.Path() / "digest.txt");
}
