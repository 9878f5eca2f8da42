/*
 * Redirects three cloud host names to a local fake server for the length of a test and lets the
 * test play the vault service. Requests are read back from the server's message listing and
 * deciphered, and answers go into the bucket as objects. One pass phrase, derived from the
 * settings, covers queue texts, cabinets and loose buffers, so what one helper enciphers another
 * can decipher. SetUp has to start the server before messages or objects are touched.
 */
#include "tests/sharing/vault/VaultServiceTest.h"

#include "sharing/vault/VantorVaultExchange.h"

#include "foundation/cabinet/UtilCabinetCompress.h"
#include "foundation/crypto/DataCrypt.h"
#include "foundation/files/DataMemoryFiles.h"
#include "foundation/net/AwsSigning.h"
#include "platform/net/InternetRequest.h"
#include "platform/win/processes/Thread.h"

#include "tests/support/FileTestFolder.h"

#include <cstdlib>
#include <sstream>

namespace test {

namespace {

constexpr const char* kBucket = "plans.s3.eu-west-1.amazonaws.com";
constexpr const char* kAlias = "vault.school.example";
constexpr const char* kQueueHost = "sqs.eu-west-1.amazonaws.com";

std::string Text(const CArray<BYTE, BYTE>& bytes)
{
    return std::string(reinterpret_cast<const char*>(bytes.GetData()), static_cast<std::size_t>(bytes.GetSize()));
}

CArray<BYTE, BYTE> Bytes(const std::string& text)
{
    CArray<BYTE, BYTE> bytes;
    bytes.SetSize(static_cast<INT_PTR>(text.size()));
    std::copy(text.begin(), text.end(), bytes.GetData());
    return bytes;
}

}  // namespace

void VaultServiceTest::SetUp()
{
    SKIP_UNLESS_NET_SERVERS_RUN("botocore", "python3-botocore");
    m_server = std::make_unique<NetTestServer>("fake_cloud.py",
        std::vector<std::string>{"--cert", NetTestCertificates::Get()->serverBoth.string()});
    // The port comes from the running server, so the mapping has to follow its start. The three
    // names share that server, each under a key such as "vault.school.example:443".
    for (const char* host : {kBucket, kAlias, kQueueHost}) {
        CStringA target;
        target.Format("127.0.0.1:%d", m_server->Port());
        CInternetRequest::MapConnection(CStringA(host) + ":443", target);
    }
}

void VaultServiceTest::TearDown()
{
    // GoogleTest calls TearDown even when SetUp skipped or failed, so this may clear names that
    // were never mapped and must not rely on m_server.
    for (const char* host : {kBucket, kAlias, kQueueHost})
        CInternetRequest::MapConnection(CStringA(host) + ":443", "");
}

CVantorVaultSettings VaultServiceTest::Settings()
{
    CVantorVaultSettings settings;
    // The host part has to stay kQueueHost, or queue requests would miss the mapping made in
    // SetUp.
    settings.queueAddress = CStringA(kQueueHost) + "/123456789012/vault.fifo";
    settings.bucketHost = kBucket;
    settings.bucketAliasHost = kAlias;
    settings.accessKeyId = "AK";
    settings.secretKey = "secret";
    settings.keyPhrase = "k5key";
    return settings;
}

CString VaultServiceTest::PassPhrase()
{
    return DeriveVaultPassPhrase(kKeyText, Settings().keyPhrase);
}

std::vector<QueuedMessage> VaultServiceTest::Messages() const
{
    const CDataCrypt cipher(PassPhrase(), CString());
    std::vector<QueuedMessage> messages;
    const std::string listing = m_server->Read("messages");
    // Keeps whole lines only, in case the last one is still being written: "a v u X\nb v" is cut
    // after the first line. Without an LF, rfind gives npos, and npos + 1 wraps to 0, which leaves
    // an empty listing.
    std::istringstream lines(listing.substr(0, listing.rfind('\n') + 1));
    QueuedMessage message;
    std::string body;
    while (lines >> message.id >> message.vaultId >> message.userId >> body) {
        message.text = std::string(CStringA(cipher.DecryptText(CString(body.c_str()))));
        messages.push_back(message);
    }
    return messages;
}

QueuedMessage VaultServiceTest::WaitForMessage(std::size_t index) const
{
    // 500 tries with 20 ms between them make the 10 s. The index counts from zero, so index 2
    // needs three messages.
    for (int tries = 0; tries < 500; ++tries) {
        const std::vector<QueuedMessage> messages = Messages();
        if (messages.size() > index)
            return messages[index];
        Sleep(20);
    }
    return {};
}

std::string VaultServiceTest::ObjectPath(const char* area, const std::string& messageId)
{
    return std::string("/") + area + "/" + kVaultId + "/" + kUserId + "/" + messageId;
}

bool VaultServiceTest::PutObject(const std::string& path, const std::string& bytes) const
{
    CDataMemoryFile file(L"object", 4096);
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CStringA body;
    const CVantorVaultSettings settings = Settings();
    return S3PutStream(settings.bucketAliasHost, settings.accessKeyId, settings.secretKey, settings.bucketHost,
        path.c_str(), file, 0, nullptr, nullptr, &body, nullptr, nullptr);
}

std::optional<std::string> VaultServiceTest::GetObject(const std::string& path) const
{
    const CVantorVaultSettings settings = Settings();
    CArray<BYTE, BYTE> body;
    CStringA error;
    // A missing object and a failed request both end as nullopt, while an empty object comes back
    // as an empty string.
    if (!AwsGetVia(settings.bucketAliasHost, settings.accessKeyId, settings.secretKey, settings.bucketHost, path.c_str(),
            &body, &error, nullptr, false, nullptr))
        return std::nullopt;
    return Text(body);
}

std::string VaultServiceTest::LandedCabinet(const std::map<std::string, std::string>& files)
{
    CDataMemoryFiles memoryFiles;
    {
        // The writer is handed a pointer to memoryFiles, so it has to go first; the block ends its
        // life before the buffer is read.
        CUtilCabinetCompress cabinet(L"reply.cab", PassPhrase(), true, true, &memoryFiles);
        for (const auto& [name, content] : files) {
            EXPECT_TRUE(cabinet.AddMemoryFile(reinterpret_cast<const BYTE*>(content.data()),
                static_cast<UINT>(content.size()), CString(name.c_str()), true)) << name;
        }
        EXPECT_TRUE(cabinet.CloseCabinet());
    }
    UINT length = 0;
    const BYTE* bytes = memoryFiles.GetFile(L"reply.cab")->GetBuffer(length);
    return std::string(reinterpret_cast<const char*>(bytes), length);
}

std::string VaultServiceTest::GcabCabinet(const std::map<std::string, std::string>& files)
{
    if (std::system("command -v gcab >/dev/null 2>&1") != 0)
        return {};
    FileTestFolder folder;
    std::string names;
    for (const auto& [name, content] : files) {
        folder.WriteFile(name, content);
        // Quoted for the shell, so names may hold spaces but no single quote. WriteFile makes no
        // folders, so they have to be plain names.
        names += " '" + name + "'";
    }
    const std::string command = "cd '" + folder.Native().string() + "' && gcab -c -z made.cab" + names + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        return {};
    return Enciphered(folder.ReadFile("made.cab"));
}

std::string VaultServiceTest::Enciphered(const std::string& bytes)
{
    CArray<BYTE, BYTE> buffer = Bytes(bytes);
    // EXPECT_TRUE records a failure without leaving the function, so the buffer is returned even
    // then.
    EXPECT_TRUE(CDataCrypt(PassPhrase(), CString()).EncryptBuffer(buffer, true));
    return Text(buffer);
}

std::string VaultServiceTest::Deciphered(const std::string& bytes)
{
    CArray<BYTE, BYTE> buffer = Bytes(bytes);
    EXPECT_TRUE(CDataCrypt(PassPhrase(), CString()).DecryptBuffer(buffer, true));
    return Text(buffer);
}

std::vector<std::string> Lines(const std::string& text)
{
    // Starting with one line makes an empty text one empty line; "a\n\nb" gives "a", "" and "b".
    std::vector<std::string> lines(1);
    for (const char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

}  // namespace test
