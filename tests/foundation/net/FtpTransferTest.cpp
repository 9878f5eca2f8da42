#include "foundation/net/HttpTransfer.h"

#include "platform/net/FtpConnection.h"
#include "platform/net/InternetRequest.h"
#include "platform/win/NativePath.h"

#include "tests/support/NetTestServer.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

constexpr char kFtpHost[] = "ftp.school.example";
constexpr DWORD kFtpTimeout = 5000;

class FtpTransferTest : public testing::Test {
protected:
    void SetUp() override
    {
        SKIP_UNLESS_NET_SERVERS_RUN("pyftpdlib", "python3-pyftpdlib");
        SKIP_UNLESS_NET_SERVERS_RUN("OpenSSL", "python3-openssl");
        m_file = m_folder.Path() / "plan.pdf";
        std::ofstream(m_file, std::ios::binary) << m_content;
    }

    void TearDown() override { CInternetRequest::MapConnection(CStringA(kFtpHost) + ":21", ""); }

    void StartServer(std::vector<std::string> arguments)
    {
        m_server = std::make_unique<NetTestServer>("ftp_test_server.py", arguments);
        CStringA target;
        target.Format("127.0.0.1:%d", m_server->Port());
        CInternetRequest::MapConnection(CStringA(kFtpHost) + ":21", target);
    }

    std::vector<std::string> TlsServer(const std::filesystem::path& certificate) const
    {
        return {"--cert", certificate.string()};
    }

    bool Upload(const CString& remote, CStringA* error, bool plainPermitted = false, bool passive = true,
                CFtpConnection* connection = nullptr) const
    {
        return FtpUploadFile(kFtpHost, CString(WindowsPathFromNative(m_file.string()).c_str()), remote, "anna", "secret",
            kFtpTimeout, connection, error, passive, plainPermitted);
    }

    size_t Count(const std::string& command) const
    {
        const std::string commands = m_server->Read("commands");
        size_t count = 0;
        for (size_t at = commands.find(command + "\n"); at != std::string::npos; at = commands.find(command + "\n", at + 1))
            count += at == 0 || commands[at - 1] == '\n';
        return count;
    }

    std::string Stored(const std::string& name) const
    {
        std::ifstream file(m_server->Folder() / "home" / name, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    ScratchFolder m_folder;
    std::filesystem::path m_file;
    const std::string m_content = std::string("%PDF-1.4\r\n\0\xff binary \n", 22) + std::string(70000, 'x');
    std::unique_ptr<NetTestServer> m_server;
};

TEST_F(FtpTransferTest, AFileArrivesOverTlsUnderTheUtf8BytesOfItsName)
{
    StartServer(TlsServer(NetTestCertificates::Get()->serverBoth));
    CStringA error;
    EXPECT_TRUE(Upload(L"Wochenpl\u00e4ne \u00dcbersicht.pdf", &error)) << error;
    EXPECT_TRUE(Stored("Wochenpl\xc3\xa4ne \xc3\x9c" "bersicht.pdf") == m_content);
    const std::string commands = m_server->Read("commands");
    EXPECT_EQ(commands.find("AUTH"), 0u) << commands;
    EXPECT_LT(commands.find("PROT"), commands.find("STOR")) << commands;
}

// The server requires TLS on its data connections, so a file that arrives whole went protected.
TEST_F(FtpTransferTest, AStoreAskedInActiveModeArrivesWholeOverTls)
{
    StartServer(TlsServer(NetTestCertificates::Get()->serverBoth));
    CStringA error;
    EXPECT_TRUE(Upload(L"active.pdf", &error, false, false)) << error;
    EXPECT_TRUE(Stored("active.pdf") == m_content);
}

TEST_F(FtpTransferTest, AConnectionStoresAFoldersFilesAfterOneLogInOverTls)
{
    StartServer(TlsServer(NetTestCertificates::Get()->serverBoth));
    CStringA error;
    const std::unique_ptr<CFtpConnection> connection = FtpConnect(kFtpHost, "anna", "secret", kFtpTimeout, &error);
    ASSERT_TRUE(connection) << error;
    // The call's own server and log-in give way to the connection's.
    EXPECT_TRUE(FtpUploadFile("elsewhere.example", CString(WindowsPathFromNative(m_file.string()).c_str()), L"a.pdf",
        "nobody", "wrong", kFtpTimeout, connection.get(), &error))
        << error;
    EXPECT_TRUE(Upload(L"/b \u00e4.pdf", &error, false, true, connection.get())) << error;
    EXPECT_TRUE(Stored("a.pdf") == m_content);
    EXPECT_TRUE(Stored("b \xc3\xa4.pdf") == m_content);
    EXPECT_EQ(Count("AUTH"), 1u);
    EXPECT_EQ(Count("USER"), 1u);
    EXPECT_EQ(Count("STOR"), 2u);
}

TEST_F(FtpTransferTest, AConnectionFailsBeforeTheLogInWithoutTlsOrWithAnotherAuthoritysCertificate)
{
    for (const bool plain : {true, false}) {
        SCOPED_TRACE(plain ? "plain server" : "certificate from another authority");
        StartServer(plain ? std::vector<std::string>{} : TlsServer(NetTestCertificates::Get()->otherServerBoth));
        CStringA error;
        EXPECT_FALSE(FtpConnect(kFtpHost, "anna", "secret", kFtpTimeout, &error));
        EXPECT_FALSE(error.IsEmpty());
        EXPECT_EQ(Count("USER"), 0u);
        EXPECT_EQ(Count("PASS"), 0u);
    }
    StartServer({});
    CStringA error;
    EXPECT_TRUE(FtpConnect(kFtpHost, "anna", "secret", kFtpTimeout, &error, true, true)) << error;
    EXPECT_EQ(Count("USER"), 1u);
}

TEST_F(FtpTransferTest, APermittedPlainServerStoresInEitherMode)
{
    StartServer({});
    for (const bool passive : {false, true}) {
        SCOPED_TRACE(passive ? "passive" : "active");
        const CString name = passive ? L"/Pl\u00e4ne.pdf" : L"/\u0423\u0440\u043e\u043a\u0438.pdf";
        CStringA error;
        EXPECT_TRUE(Upload(name, &error, true, passive)) << error;
        EXPECT_TRUE(Stored(passive ? "Pl\xc3\xa4ne.pdf" : "\xd0\xa3\xd1\x80\xd0\xbe\xd0\xba\xd0\xb8.pdf") == m_content);
    }
}

TEST_F(FtpTransferTest, ARefusedStoreGivesTheServersLastReply)
{
    StartServer({"--cert", NetTestCertificates::Get()->serverBoth.string(), "--read-only"});
    CStringA error;
    EXPECT_FALSE(Upload(L"plan.pdf", &error));
    EXPECT_EQ(std::string(error).substr(0, 4), "550 ") << error;
    EXPECT_EQ(std::string(error).find_first_of("\r\n"), std::string::npos);
}

TEST_F(FtpTransferTest, APlainServerGetsNoLogInUnlessPlainFtpIsPermitted)
{
    StartServer({});
    CStringA error;
    EXPECT_FALSE(Upload(L"plan.pdf", &error));
    EXPECT_EQ(std::string(error), "The FTP server offers no protected connection; nothing was sent.");
    const std::string commands = m_server->Read("commands");
    EXPECT_EQ(commands.find("USER"), std::string::npos) << commands;
    EXPECT_EQ(commands.find("PASS"), std::string::npos) << commands;
    EXPECT_TRUE(Stored("plan.pdf").empty());

    EXPECT_TRUE(Upload(L"plan.pdf", &error, true)) << error;
    EXPECT_TRUE(Stored("plan.pdf") == m_content);
}

TEST_F(FtpTransferTest, AStoreMakesTheFoldersOfItsPathThatAreMissing)
{
    StartServer(TlsServer(NetTestCertificates::Get()->serverBoth));
    CStringA error;
    const std::unique_ptr<CFtpConnection> connection = FtpConnect(kFtpHost, "anna", "secret", kFtpTimeout, &error);
    ASSERT_TRUE(connection) << error;
    for (const wchar_t* remote : {L"/web/2024/a.pdf", L"/web/2024/img/b.pdf", L"/web/c.pdf"})
        EXPECT_TRUE(Upload(remote, &error, false, true, connection.get())) << error;
    for (const char* stored : {"web/2024/a.pdf", "web/2024/img/b.pdf", "web/c.pdf"})
        EXPECT_TRUE(Stored(stored) == m_content) << stored;
}

TEST_F(FtpTransferTest, AServerCertificateFromAnotherAuthorityFailsBeforeTheLogIn)
{
    StartServer(TlsServer(NetTestCertificates::Get()->otherServerBoth));
    CStringA error;
    EXPECT_FALSE(Upload(L"plan.pdf", &error));
    EXPECT_NE(std::string(error).find("certificate"), std::string::npos) << error;
    EXPECT_EQ(m_server->Read("commands").find("USER"), std::string::npos);
}

}  // namespace
