/*
 * Runs CUtilSmtp against a test server on the local host and checks both ends: the error code the
 * client throws, and the command lines and messages the server recorded. The fixture skips a test
 * when no server can run and otherwise fetches the certificates; Form builds the server's options,
 * ClientOf builds a client with a complete message, and a test then changes the part it is about.
 * SendMail connects by itself where EnsureConnected was not called before. Log output is gathered
 * in one process-wide text by TracedTexts, so that a test can search it for credentials.
 */
#include "publishing/smtp/UtilSmtp.h"

#include "foundation/log/UtilLog.h"
#include "foundation/log/UtilLogMessage.h"
#include "foundation/log/UtilLogs.h"
#include "publishing/smtp/Md5.h"
#include "publishing/smtp/SmtpBase64.h"
#include "tests/publishing/smtp/SmtpTestServer.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace {

using namespace std::chrono_literals;

constexpr const char* kBoundary = "__MESSAGE__ID__54yg6f6h6y456345";

// The code of the ECSmtp that the call throws, 0 when it throws none.
int FailureOf(const std::function<void()>& call)
{
    // An exception of another type is not caught here; it leaves the helper and fails the test
    // instead of being reported as a code.
    try {
        call();
    } catch (const ECSmtp& error) {
        return error.GetErrorCode();
    }
    return 0;
}

// Gives the digest in the form the server's summary uses, so that an attachment can be compared
// without printing its bytes.
std::string Md5Hex(const std::string& bytes)
{
    MD5 digest;
    digest.update(bytes.data(), bytes.size());
    digest.finalize();
    return digest.hex_digest();
}

bool HasLineStartingWith(const std::vector<std::string>& lines, const std::string& start)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(start); });
}

// All that the file log is given, in one text: a sink that joins the file log on first use.
class TracedTexts : public CUtilLog {
public:
    // The static flag makes the sink join the log once, on the first call, so entries written
    // before that call are missing. The text is handed out by reference and outlives a test:
    // whoever searches it has to empty it first.
    static CString& Joined()
    {
        static CString joined;
        [[maybe_unused]] static const bool joinsTheLog = g_logsFile.Add(new TracedTexts);
        return joined;
    }

private:
    TracedTexts() : CUtilLog(CString(), false, 2, nullptr, false) {}
    void WriteEntry(int, const CString&, const CUtilLogMessage& message) override { Joined() += message.GetText(); }
};

class UtilSmtpTest : public testing::Test {
protected:
    // GTEST_SKIP returns from SetUp and the test body is not run, so m_certificates is null just
    // where nobody reads it. Form and ClientOf dereference it without a check.
    void SetUp() override
    {
        if (const std::optional<std::string> why = SmtpTestServer::WhyUnavailable())
            GTEST_SKIP() << "No SMTP test server: " << *why;
        m_certificates = SmtpTestCertificates::Get();
    }

    // A server of the form, with the CA's certificate for "localhost" where it speaks TLS.
    SmtpServerOptions Form(const std::string& security) const
    {
        SmtpServerOptions options;
        options.security = security;
        if (security != "plain") {
            options.certificate = m_certificates->localhost;
            options.key = m_certificates->localhostKey;
        }
        return options;
    }

    // A client for the server that trusts the test's CA, its waits cut short.
    std::unique_ptr<CUtilSmtp> ClientOf(const SmtpTestServer& server, int mode) const
    {
        // The security mode is a parameter of its own, apart from the server's form, so that a
        // test can pair a client with a server that does not offer what it wants. The host is
        // given as "localhost" because the certificate is checked against that name. Recipient and
        // message line are added to lists, so further calls extend them rather than replace them.
        auto client = std::make_unique<CUtilSmtp>();
        client->SetServer("localhost", server.Port());
        client->SetSecurity(mode);
        client->SetLogin("user");
        client->SetPassword("secret");
        client->SetTrustedCertificatesFile(m_certificates->authority.string());
        client->SetWaitLimit(5s);
        client->SetSenderMail("office@school.example");
        client->AddMessageLine("Hello");
        client->AddRecipient("anna@school.example");
        return client;
    }

    std::string WriteFile(const std::string& name, const std::string& bytes) const
    {
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // the path is returned. Writing to a name already used replaces that file's content.
        std::ofstream(m_files.Path() / name, std::ios::binary) << bytes;
        return (m_files.Path() / name).string();
    }

    const SmtpTestCertificates* m_certificates = nullptr;
    ScratchFolder m_files;
};

// Bytes that are no text, the same in every run.
std::string Bytes(size_t count, unsigned seed)
{
    std::string bytes(count, '\0');
    for (size_t i = 0; i < count; ++i) {
        // Unsigned arithmetic wraps at 32 bits, which is well defined, so the sequence depends on
        // the seed alone. The byte is taken from bits 16 to 23, as the low bits of such a
        // generator repeat after a short period. Seed 1 becomes 1103527590, shifted 16838, and the
        // first byte is 0xC6. A longer result with the same seed starts with the shorter one.
        seed = seed * 1103515245u + 12345u;
        bytes[i] = static_cast<char>(seed >> 16);
    }
    return bytes;
}

TEST_F(UtilSmtpTest, MessageWithAttachmentsReachesEachServerForm)
{
    const std::string pdf = "%PDF-1.4\n" + Bytes(3000, 1);
    const std::string png = "\x89PNG\r\n\x1a\n" + Bytes(7000, 2);
    // 10800 bytes are a whole number of 54-byte blocks, while the two files above, of 3009 and
    // 7008 bytes, leave 39 and 42 over. That covers encoded data which ends on a full block as
    // well as data which ends inside one.
    const std::string multiple = Bytes(54 * 200, 3);
    const std::pair<std::string, int> forms[] = {
        {"plain", SMTP_SECURITY_NONE}, {"starttls", SMTP_SECURITY_STARTTLS}, {"tls", SMTP_SECURITY_SSL}};
    for (const auto& [security, mode] : forms) {
        SCOPED_TRACE(security);
        SmtpServerOptions options = Form(security);
        options.auth = "LOGIN";
        const SmtpTestServer server(options);
        std::unique_ptr<CUtilSmtp> client = ClientOf(server, mode);
        // The server asks for a log-in in each form, and over an unprotected connection the client
        // refuses to send the password unless this is set.
        client->SetAllowPlainLogin(security == "plain");
        client->SetSubject("Stundenplan f\xC3\xBCr Woche 2");
        client->SetSenderName("Schulb\xC3\xBCro");
        // Drops the recipient that ClientOf added; otherwise anna would be listed twice and the
        // expected list of recipients would not match.
        client->ClearRecipients();
        client->AddRecipient("anna@school.example", "Anna M\xC3\xBCller");
        client->AddRecipient("bob@school.example");
        // A line of a single dot ends the message in SMTP, so the client has to double it in
        // transit. The next call puts a second leading dot behind a line break inside one
        // argument, where a check at the start of the argument alone would miss it.
        client->AddMessageLine(".");
        // The literal is split before the "e" because that is a hexadecimal digit and would be
        // read as part of the escape \x9F.
        client->AddMessageLine("Gr\xC3\xBC\xC3\x9F" "e\r\n.dots");
        client->AddAttachment(CString(WriteFile("Week plan.pdf", pdf).c_str()));
        client->AddAttachment(CString(WriteFile("plan.png", png).c_str()));
        client->AddAttachment(CString(WriteFile("table.bin", multiple).c_str()));
        ASSERT_EQ(FailureOf([&] { client->SendMail(); }), 0) << client->GetLastReply();
        client->Disconnect(true);

        ASSERT_EQ(server.MessageCount(), 1);
        const std::string summary = server.Inspect(1);
        EXPECT_NE(summary.find("\"subject\": \"Stundenplan f\xC3\xBCr Woche 2\""), std::string::npos) << summary;
        EXPECT_NE(summary.find("\"from\": \"Schulb\xC3\xBCro <office@school.example>\""), std::string::npos) << summary;
        EXPECT_NE(summary.find("Anna M\xC3\xBCller <anna@school.example>, bob@school.example"), std::string::npos)
            << summary;
        EXPECT_NE(summary.find(std::string("\"boundary\": \"") + kBoundary + '"'), std::string::npos) << summary;
        // The summary is JSON, so the line breaks are searched for as the characters backslash, r,
        // backslash, n. The dots appear once each: the doubling done for the transfer has been
        // undone on the receiving side.
        EXPECT_NE(summary.find("\"text\": \"Hello\\r\\n.\\r\\nGr\xC3\xBC\xC3\x9F" "e\\r\\n.dots\""), std::string::npos)
            << summary;
        const std::tuple<std::string, const std::string*, std::string> parts[] = {
            {"Week plan.pdf", &pdf, "application/pdf"},
            {"plan.png", &png, "image/png"},
            {"table.bin", &multiple, "application/octet-stream"},
        };
        for (const auto& [name, bytes, type] : parts) {
            // The whole entry is compared as one piece of text, so the order and spacing of its
            // keys must match the summary's. The digest is that of the original file, which shows
            // that encoding and decoding lost nothing.
            const std::string part = "{\"filename\": \"" + name + "\", \"md5\": \"" + Md5Hex(*bytes) + "\", \"size\": "
                                     + std::to_string(bytes->size()) + ", \"type\": \"" + type + "\"}";
            EXPECT_NE(summary.find(part), std::string::npos) << part << "\n" << summary;
        }
    }
}

struct LogInCase {
    const char* name;
    std::string offered;
    bool oldForm;
    std::string user;
    std::string password;
    // Compared as a prefix of a recorded line. The blank after "AUTH PLAIN " demands that the
    // response follows on the same line.
    std::string method;  // the AUTH line's method
};

TEST_F(UtilSmtpTest, EachLogInMethodIsAccepted)
{
    const std::string longPassword(80, 'p');
    // Emptied once for all the cases, so the text grows from case to case and the searches below
    // also cover what earlier cases wrote.
    TracedTexts::Joined().Empty();
    // The first rows drop one method at a time from the front of the offer, which pins the
    // client's preference: LOGIN, then PLAIN, then CRAM-MD5, then DIGEST-MD5. The password of 80
    // characters is longer than the 64-byte block of HMAC-MD5, in which case the key is hashed
    // before use.
    const LogInCase cases[] = {
        {"login", "LOGIN PLAIN CRAM-MD5 DIGEST-MD5", false, "user", "secret", "AUTH LOGIN"},
        {"plain", "PLAIN CRAM-MD5 DIGEST-MD5", false, "user", "secret", "AUTH PLAIN "},
        {"cram-md5", "CRAM-MD5 DIGEST-MD5", false, "tim", "tanstaaftanstaaf", "AUTH CRAM-MD5"},
        {"cram-md5, long password", "CRAM-MD5", false, "tim", longPassword, "AUTH CRAM-MD5"},
        {"digest-md5", "DIGEST-MD5", false, "chris", "secret", "AUTH DIGEST-MD5"},
        {"older AUTH= form", "LOGIN PLAIN", true, "user", "secret", "AUTH LOGIN"},
    };
    for (const LogInCase& login : cases) {
        SCOPED_TRACE(login.name);
        SmtpServerOptions options = Form("tls");
        options.auth = login.offered;
        options.oldAuth = login.oldForm;
        options.user = login.user;
        options.password = login.password;
        const SmtpTestServer server(options);
        std::unique_ptr<CUtilSmtp> client = ClientOf(server, SMTP_SECURITY_SSL);
        client->SetLogin(login.user);
        client->SetPassword(login.password);
        // A fixed clock makes the digest log-in repeatable: the client nonce expected below,
        // 5a5a5a5a, is this time in hexadecimal.
        client->SetClock([] { return std::time_t(0x5A5A5A5A); });
        EXPECT_EQ(FailureOf([&] { client->EnsureConnected(); }), 0) << client->GetLastReply();
        EXPECT_EQ(FailureOf([&] { client->SendMail(); }), 0) << client->GetLastReply();
        client->Disconnect(true);
        const std::vector<std::string> lines = server.Lines();
        EXPECT_TRUE(HasLineStartingWith(lines, login.method));
        const auto isAuth = [](const std::string& line) { return line.starts_with("AUTH"); };
        // EnsureConnected has already logged in, so a second AUTH line would mean that SendMail
        // did not reuse the session.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), isAuth), 1);
        if (login.method == "AUTH DIGEST-MD5") {
            EXPECT_EQ(server.DigestRecord(), "cnonce=5a5a5a5a\ndigest-uri=smtp/127.0.0.1\n");
        }
        // The commands are traced, nothing of the log-in after its AUTH line, nor the message.
        const CString traced = TracedTexts::Joined();
        EXPECT_NE(traced.Find(L"MAIL FROM:<office@school.example>"), -1);
        EXPECT_EQ(traced.Find(L"X-Priority"), -1);
        EXPECT_EQ(traced.Find(CString(login.password.c_str())), -1);
        // LOGIN sends the password's base64 by itself. In a PLAIN response of NUL, "user", NUL and
        // the password, six bytes stand before the password; six divides by three, so the same
        // base64 text would appear there too.
        EXPECT_EQ(traced.Find(CString(EncodeBase64(login.password).c_str())), -1);
        EXPECT_EQ(traced.Find(CString(EncodeBase64(login.user).c_str())), -1);
        EXPECT_EQ(traced.Find(L"AUTH PLAIN "), -1);
    }
}

TEST_F(UtilSmtpTest, WrongPasswordIsAClearErrorWithoutThePassword)
{
    SmtpServerOptions options = Form("tls");
    options.auth = "LOGIN";
    const SmtpTestServer server(options);
    std::unique_ptr<CUtilSmtp> client = ClientOf(server, SMTP_SECURITY_SSL);
    client->SetPassword("wrong-secret");
    try {
        client->EnsureConnected();
        // FAIL returns from the test and throws nothing, so the handler below does not see it.
        FAIL() << "connected with a wrong password";
    } catch (const ECSmtp& error) {
        EXPECT_EQ(error.GetErrorCode(), 406);
        EXPECT_EQ(error.GetErrorText(), "Bad login or password");
        EXPECT_EQ(client->GetLastReply().find("wrong-secret"), std::string::npos);
        EXPECT_EQ(client->GetLastReply().find(EncodeBase64("wrong-secret")), std::string::npos);
    }
    // The failure closed the connection: the next attempt starts again.
    client->SetPassword("secret");
    EXPECT_EQ(FailureOf([&] { client->EnsureConnected(); }), 0);
}

// ClientOf sets a login and a password in both cases, yet no AUTH line may go out. 417 is the
// answer to an offer that names methods of which the client speaks none.
TEST_F(UtilSmtpTest, WhatTheServerOffersDecidesTheLogIn)
{
    const std::pair<std::string, int> cases[] = {{"", 0}, {"XOAUTH2 GSSAPI", 417}};
    for (const auto& [offered, failure] : cases) {
        SCOPED_TRACE(offered);
        SmtpServerOptions options = Form("tls");
        options.auth = offered;
        const SmtpTestServer server(options);
        std::unique_ptr<CUtilSmtp> client = ClientOf(server, SMTP_SECURITY_SSL);
        EXPECT_EQ(FailureOf([&] { client->EnsureConnected(); }), failure);
        EXPECT_FALSE(HasLineStartingWith(server.Lines(), "AUTH"));
    }
}

TEST_F(UtilSmtpTest, NoCredentialsCrossAPlainConnectionUnlessAllowed)
{
    SmtpServerOptions options = Form("plain");
    options.auth = "LOGIN PLAIN";
    const SmtpTestServer server(options);
    std::unique_ptr<CUtilSmtp> client = ClientOf(server, SMTP_SECURITY_NONE);
    try {
        client->EnsureConnected();
        FAIL() << "logged in over a plain connection";
    } catch (const ECSmtp& error) {
        EXPECT_EQ(error.GetErrorCode(), 418);
        EXPECT_EQ(error.GetErrorText(), "The server offers no protected connection; the password was not sent.");
    }
    // These checks have to come before the log-in is allowed below, because from then on the
    // server does record an AUTH line. The searched text for "secret" is c2VjcmV0.
    for (const std::string& line : server.Lines()) {
        EXPECT_FALSE(line.starts_with("AUTH")) << line;
        EXPECT_EQ(line.find(EncodeBase64("secret")), std::string::npos) << line;
    }
    client->SetAllowPlainLogin(true);
    EXPECT_EQ(FailureOf([&] { client->EnsureConnected(); }), 0);
    EXPECT_TRUE(HasLineStartingWith(server.Lines(), "AUTH LOGIN"));
}

TEST_F(UtilSmtpTest, ReplyInSlowPiecesIsReadWhole)
{
    SmtpServerOptions options = Form("plain");
    options.behaviour = "slow-ehlo";
    options.auth = "PLAIN";
    const SmtpTestServer server(options);
    std::unique_ptr<CUtilSmtp> client = ClientOf(server, SMTP_SECURITY_NONE);
    client->SetAllowPlainLogin(true);
    EXPECT_EQ(FailureOf([&] { client->SendMail(); }), 0) << client->GetLastReply();
    // The offer of PLAIN is part of the reply to EHLO. A client that took the first piece for the
    // whole reply could miss it and would then send no AUTH line.
    EXPECT_TRUE(HasLineStartingWith(server.Lines(), "AUTH PLAIN"));
}

TEST_F(UtilSmtpTest, ServerThatCannotBeReached)
{
    // A port that was just free: the loopback refuses the connect while it is in progress.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(probe, 0);
    // The port stays 0, so bind lets the system choose a free one and getsockname writes the
    // choice back into the same structure. It remains in network byte order, hence the ntohs
    // below.
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length), 0);
    close(probe);
    // The first host resolves and refuses the connection; the second fails at name resolution, as
    // names under "invalid" are reserved and do not exist.
    const std::pair<std::string, int> cases[] = {{"127.0.0.1", 109}, {"no-such-host.invalid", 105}};
    for (const auto& [host, failure] : cases) {
        SCOPED_TRACE(host);
        CUtilSmtp client;
        client.SetServer(host, ntohs(address.sin_port));
        client.SetWaitLimit(1s);
        EXPECT_EQ(FailureOf([&] { client.EnsureConnected(); }), failure);
    }
}

TEST_F(UtilSmtpTest, ServerThatClosesOrStaysSilent)
{
    const std::pair<std::string, int> cases[] = {{"close-at-greeting", 400}, {"silent", 402}};
    for (const auto& [behaviour, failure] : cases) {
        SCOPED_TRACE(behaviour);
        SmtpServerOptions options = Form("plain");
        options.behaviour = behaviour;
        const SmtpTestServer server(options);
        std::unique_ptr<CUtilSmtp> client = ClientOf(server, SMTP_SECURITY_NONE);
        // Replaces the five seconds set by ClientOf. The bound of three seconds below lies between
        // the two, so it would be broken if the old limit were still in force.
        client->SetWaitLimit(300ms);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(FailureOf([&] { client->EnsureConnected(); }), failure);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    }
}

TEST_F(UtilSmtpTest, CertificateThatDoesNotVerifyIsRefused)
{
    struct Case {
        const char* name;
        std::string security;
        int mode;
        std::filesystem::path certificate, key;
    };
    const Case cases[] = {
        {"another CA, TLS", "tls", SMTP_SECURITY_SSL, m_certificates->otherAuthorityLocalhost,
         m_certificates->otherAuthorityLocalhostKey},
        {"another CA, STARTTLS", "starttls", SMTP_SECURITY_STARTTLS, m_certificates->otherAuthorityLocalhost,
         m_certificates->otherAuthorityLocalhostKey},
        {"another host name", "tls", SMTP_SECURITY_SSL, m_certificates->otherHost, m_certificates->otherHostKey},
    };
    for (const Case& refused : cases) {
        SCOPED_TRACE(refused.name);
        SmtpServerOptions options = Form(refused.security);
        options.certificate = refused.certificate;
        options.key = refused.key;
        const SmtpTestServer server(options);
        std::unique_ptr<CUtilSmtp> client = ClientOf(server, refused.mode);
        EXPECT_EQ(FailureOf([&] { client->EnsureConnected(); }), 414);
        // Nothing of SMTP went out after the handshake began.
        const std::vector<std::string> lines = server.Lines();
        auto after = lines.begin();
        // With STARTTLS the greeting dialogue runs unencrypted, so the check begins behind that
        // command; with TLS from the start it covers the first line on. The assertion guards the
        // increment, which must not pass the end.
        if (refused.security == "starttls") {
            after = std::find(lines.begin(), lines.end(), "STARTTLS");
            ASSERT_NE(after, lines.end());
            ++after;
        }
        for (; after != lines.end(); ++after)
            EXPECT_EQ(*after, "<handshake failed>");
    }
}

TEST_F(UtilSmtpTest, TrustedCertificatesFileDecidesWhichAuthorityVerifies)
{
    SmtpServerOptions options = Form("tls");
    options.certificate = m_certificates->otherAuthorityLocalhost;
    options.key = m_certificates->otherAuthorityLocalhostKey;
    const SmtpTestServer server(options);
    std::unique_ptr<CUtilSmtp> client = ClientOf(server, SMTP_SECURITY_SSL);
    // Overrides the authority set by ClientOf. The same certificate ends in 414 above, so the file
    // given here is what makes the difference.
    client->SetTrustedCertificatesFile(m_certificates->otherAuthority.string());
    EXPECT_EQ(FailureOf([&] { client->SendMail(); }), 0) << client->GetLastReply();
}

TEST_F(UtilSmtpTest, StartTlsNotOfferedIsRefused)
{
    const SmtpTestServer server(Form("plain"));
    std::unique_ptr<CUtilSmtp> client = ClientOf(server, SMTP_SECURITY_STARTTLS);
    // The client neither tries the command anyway nor goes on unprotected: it stops with 416.
    EXPECT_EQ(FailureOf([&] { client->EnsureConnected(); }), 416);
    EXPECT_FALSE(HasLineStartingWith(server.Lines(), "STARTTLS"));
}

TEST_F(UtilSmtpTest, AttachmentsUpToTheSizeLimit)
{
    constexpr size_t kLimit = 26215423;
    const SmtpTestServer server(Form("plain"));
    std::unique_ptr<CUtilSmtp> client = ClientOf(server, SMTP_SECURITY_NONE);
    // The limit applies to the sum of the files: 26214423 + 1000 gives exactly 26215423 and is
    // accepted. With 1001 bytes in the second file the sum is one too many and the result is 405.
    const std::string first = WriteFile("first.bin", Bytes(kLimit - 1000, 4));
    const std::string second = WriteFile("second.bin", Bytes(1000, 5));
    client->AddAttachment(CString(first.c_str()));
    client->AddAttachment(CString(second.c_str()));
    EXPECT_EQ(FailureOf([&] { client->SendMail(); }), 0) << client->GetLastReply();
    EXPECT_EQ(server.MessageCount(), 1);

    // The attachment is not added again. The client keeps the path, and the new size counts
    // because the file is looked at when sending.
    WriteFile("second.bin", Bytes(1001, 5));
    const std::vector<std::string> before = server.Lines();
    EXPECT_EQ(FailureOf([&] { client->SendMail(); }), 405);
    // No further line reached the server, so the size is checked before a command of the second
    // message goes out.
    EXPECT_EQ(server.Lines(), before);
}

TEST_F(UtilSmtpTest, AddressThatWouldInjectIsRefused)
{
    const SmtpTestServer server(Form("plain"));
    std::unique_ptr<CUtilSmtp> client = ClientOf(server, SMTP_SECURITY_NONE);
    // Recipient and sender are refused by the setter itself with an exception, so the values from
    // ClientOf stay in use and SendMail below still succeeds. The reply address raises nothing;
    // its header is left out as a whole instead of being cut at the line break.
    EXPECT_EQ(FailureOf([&] { client->AddRecipient("x@school.example>\r\nRCPT TO:<evil@example.org"); }), 209);
    EXPECT_EQ(FailureOf([&] { client->SetSenderMail("office@school.example\r\nRCPT TO:<evil@example.org>"); }), 201);
    client->SetReplyTo("reply@school.example\r\nBcc: evil@example.org");
    EXPECT_TRUE(server.Lines().empty());
    EXPECT_EQ(FailureOf([&] { client->SendMail(); }), 0);
    for (const std::string& line : server.Lines()) {
        EXPECT_EQ(line.find("evil"), std::string::npos) << line;
        EXPECT_FALSE(line.starts_with("Reply-To")) << line;
    }
}

TEST_F(UtilSmtpTest, SecondMessageOfASessionStartsWithMailFrom)
{
    const SmtpTestServer server(Form("plain"));
    std::unique_ptr<CUtilSmtp> client = ClientOf(server, SMTP_SECURITY_NONE);
    EXPECT_EQ(FailureOf([&] { client->SendMail(); }), 0);
    EXPECT_EQ(FailureOf([&] { client->SendMail(); }), 0);
    client->Disconnect(true);
    const std::vector<std::string> lines = server.Lines();
    // The message text is just "Hello", so the first line holding a single dot is the end of the
    // first message. What follows directly must be MAIL FROM, without a new greeting or log-in.
    const auto end = std::find(lines.begin(), lines.end(), ".");
    ASSERT_NE(end, lines.end());
    ASSERT_NE(end + 1, lines.end());
    EXPECT_EQ(end[1], "MAIL FROM:<office@school.example>");
    EXPECT_EQ(server.MessageCount(), 2);
    EXPECT_EQ(lines.back(), "QUIT");
}

TEST_F(UtilSmtpTest, DisconnectAfterAFailedSendSendsNoQuit)
{
    SmtpServerOptions options = Form("plain");
    options.behaviour = "close-at-mail";
    const SmtpTestServer server(options);
    std::unique_ptr<CUtilSmtp> client = ClientOf(server, SMTP_SECURITY_NONE);
    // The server drops the connection at MAIL, which gives the same code as a drop at the
    // greeting. Disconnect is asked for a polite goodbye afterwards but has no session left to
    // send it in.
    EXPECT_EQ(FailureOf([&] { client->SendMail(); }), 400);
    EXPECT_NO_THROW(client->Disconnect(true));
    EXPECT_FALSE(HasLineStartingWith(server.Lines(), "QUIT"));
}

// Uses no fixture, so it also runs where the tests above are skipped for want of a server.
TEST(ECSmtpTest, TextsOfTheCodes)
{
    const std::pair<int, std::string> cases[] = {
        {0, ""},
        {403, "Server did not accept the connection in time"},
        {417, "AUTH LOGIN is not supported by the server"},
        {418, "The server offers no protected connection; the password was not sent."},
        {999, "Undefined error id"},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(ECSmtp(code).GetErrorText(), text) << code;
}

}  // namespace
