// The exchange's single steps against the fake cloud, the test reading the queue and answering in
// the vault service's place.

#include "sharing/vault/VantorVaultExchange.h"

#include "foundation/files/DataMemoryFiles.h"

#include "tests/sharing/vault/VaultServiceTest.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

using test::Lines;
using test::QueuedMessage;

// Released by the test's own reference.
struct ExchangeRelease {
    // unique_ptr calls its deleter only for a pointer that is not null, so no check is needed.
    void operator()(CVantorVaultExchange* exchange) const { exchange->Release(); }
};
using HeldExchange = std::unique_ptr<CVantorVaultExchange, ExchangeRelease>;

// A new exchange counts no references, so this AddRef takes the first one and the deleter's
// Release brings the count back to zero. Without it the Release would have no reference to give
// up.
HeldExchange Hold(CVantorVaultExchange* exchange)
{
    exchange->AddRef();
    return HeldExchange(exchange);
}

TEST(VantorVaultExchangeTest, ThePassPhraseIsTheKeysHmacUnderTheKeyPhrase)
{
    // Python's hmac over the UTF-16LE bytes of the key text.
    EXPECT_EQ(std::string(CStringA(DeriveVaultPassPhrase(L"Anna Ölm", "k5key"))), "xa1bkM4Jm2FpQ7vO8JD/Du4BZLz=");
    EXPECT_EQ(std::string(CStringA(DeriveVaultPassPhrase(CString(), "k5key"))), "K34KqAtwGxeK1gcM+FoZmd0zcEE=");
    // The second argument is the HMAC's key and the first its message; the same key text under
    // another phrase has to give another result.
    EXPECT_NE(DeriveVaultPassPhrase(L"Anna Ölm", "k6key"), DeriveVaultPassPhrase(L"Anna Ölm", "k5key"));
}

TEST(VantorVaultExchangeTest, WithoutAQueueOrBucketEverySendAndFetchFailsAtOnce)
{
    // Declared before the exchange, which is given its address, so that it is destroyed after it.
    CDataMemoryFiles files;
    CVantorVaultSettings settings;
    // A bucket host alone does not make the exchange configured.
    settings.bucketHost = "plans.s3.eu-west-1.amazonaws.com";
    const HeldExchange exchange = Hold(new CVantorVaultExchange(L"vault", L"user", L"key", &files, settings));
    EXPECT_FALSE(exchange->IsConfigured());
    EXPECT_FALSE(exchange->SendExportRequest(L"Teachers"));
    // Starts as true so that the false below shows FetchReply setting it on failure too.
    bool isData = true;
    EXPECT_FALSE(exchange->FetchReply(isData));
    EXPECT_FALSE(isData);
    EXPECT_FALSE(exchange->UploadPackage());
}

TEST(VantorVaultExchangeTest, TheLastReleaseDeletesTheExchange)
{
    CDataMemoryFiles files;
    auto* exchange = new CVantorVaultExchange(L"vault", L"user", L"key", &files, CVantorVaultSettings());
    // AddRef and Release both return the count after the call, and the first AddRef gives 1
    // because the constructor takes no reference.
    EXPECT_EQ(exchange->AddRef(), 1);
    EXPECT_EQ(exchange->AddRef(), 2);
    EXPECT_EQ(exchange->Release(), 1);
    // At zero the exchange is gone, so the pointer must not be used after this line.
    EXPECT_EQ(exchange->Release(), 0);
}

class VantorVaultExchangeCloudTest : public test::VaultServiceTest {
protected:
    // The exchange gets the address of the fixture's files, which outlive the one a test holds as
    // a local. A test that needs other limits passes a changed copy of the settings.
    HeldExchange Exchange(const CVantorVaultSettings& settings = Settings())
    {
        return Hold(new CVantorVaultExchange(kVaultId, kUserId, kKeyText, &m_files, settings));
    }

    CDataMemoryFiles m_files;
};

TEST_F(VantorVaultExchangeCloudTest, RequestsAreEncipheredLinesWithTheVaultAndUser)
{
    const HeldExchange exchange = Exchange();
    ASSERT_TRUE(exchange->SendExportRequest(L"Teachers, Rooms")) << exchange->GetLastErrorText();
    ASSERT_TRUE(exchange->SendImportRequest(L"imp-7", CString())) << exchange->GetLastErrorText();
    const std::vector<QueuedMessage> messages = Messages();
    ASSERT_EQ(messages.size(), 2U) << m_server->Read("faults");
    EXPECT_EQ(messages[0].vaultId, "vault");
    EXPECT_EQ(messages[0].userId, "user");
    // The exchange keeps only the id of its last message, here the import request's; the export
    // request's id has been replaced.
    EXPECT_EQ(std::string(CStringA(exchange->GetMessageId())), messages[1].id);

    const std::vector<std::string> exportLines = Lines(messages[0].text);
    // An export request is the line "v", a stamp, the letter "e", the number of items and one line
    // for each item. "Teachers, Rooms" is split at the comma and loses its space, which gives 2,
    // Teachers, Rooms: six lines.
    ASSERT_EQ(exportLines.size(), 6U) << messages[0].text;
    EXPECT_EQ(exportLines[0], "v");
    // Fourteen digits that differ from run to run, so only their form can be checked.
    EXPECT_TRUE(std::regex_match(exportLines[1], std::regex("20[0-9]{12}"))) << exportLines[1];
    EXPECT_EQ(std::vector<std::string>(exportLines.begin() + 2, exportLines.end()),
        (std::vector<std::string>{"e", "2", "Teachers", "Rooms"}));
    // The stamp is taken from the message itself, since it can't be foretold. The rest is exact:
    // the import id, then 0 items for the empty list, with a line end after the last line too.
    EXPECT_EQ(messages[1].text, "v\n" + Lines(messages[1].text)[1] + "\ni\nimp-7\n0\n");
}

TEST_F(VantorVaultExchangeCloudTest, TheNoticesNameTheRequestNotThemselves)
{
    const HeldExchange exchange = Exchange();
    ASSERT_TRUE(exchange->SendExportRequest(L"Teachers")) << exchange->GetLastErrorText();
    // Copied before the notice goes out, because sending it replaces the exchange's message id.
    const CString request = exchange->GetMessageId();
    ASSERT_TRUE(exchange->SendUploadNotice()) << exchange->GetLastErrorText();
    EXPECT_TRUE(exchange->GetLastNoticeResult());
    const CString upload = exchange->GetMessageId();
    EXPECT_NE(upload, request);
    ASSERT_TRUE(exchange->SendFetchNotice());
    const std::vector<QueuedMessage> messages = Messages();
    ASSERT_EQ(messages.size(), 3U);
    const std::vector<std::string> uploadLines = Lines(messages[1].text);
    ASSERT_EQ(uploadLines.size(), 4U) << messages[1].text;
    EXPECT_EQ(uploadLines[2], "u");
    EXPECT_EQ(uploadLines[3], std::string(CStringA(request)));
    const std::vector<std::string> fetchLines = Lines(messages[2].text);
    ASSERT_EQ(fetchLines.size(), 4U) << messages[2].text;
    EXPECT_EQ(fetchLines[2], "f");
    // A notice names the message sent just before it, here the upload notice. In a run the request
    // comes directly before the notice, so there the notice names the request.
    EXPECT_EQ(fetchLines[3], std::string(CStringA(upload)));
}

TEST_F(VantorVaultExchangeCloudTest, AReplyIsATextAfterItsMarkOrElseACabinet)
{
    struct Case {
        std::string body;
        bool isData;
        const char* replyText;
    };
    // The mark is "reply" with a bare line feed. Without the line feed, or with a carriage return
    // before it, the body counts as data although it is no cabinet.
    const Case cases[] = {
        {"reply\n", false, ""},
        {"reply\nupi", false, "upi"},
        {"reply\nnf", false, "nf"},
        {"reply", true, ""},
        {"reply\r\nupi", true, ""},
    };
    // One exchange serves all cases, which also shows that a data reply clears the earlier text:
    // "nf" from the third case must be gone in the fourth.
    const HeldExchange exchange = Exchange();
    int number = 0;
    for (const Case& c : cases) {
        // A request of its own names each reply.
        ASSERT_TRUE(exchange->SendExportRequest(CString(std::to_string(++number).c_str())));
        ASSERT_TRUE(Answer(std::string(CStringA(exchange->GetMessageId())), c.body));
        // Starts as the opposite of the expected value, so a flag left unset fails the check.
        bool isData = !c.isData;
        EXPECT_TRUE(exchange->FetchReply(isData)) << c.body << exchange->GetLastErrorText();
        EXPECT_EQ(isData, c.isData) << c.body;
        EXPECT_EQ(std::string(exchange->GetReplyText()), c.replyText) << c.body;
    }
    EXPECT_TRUE(m_files.IsEmpty()) << CStringA(m_files.JoinNames(L' '));

    ASSERT_TRUE(exchange->SendExportRequest(L"unanswered"));
    bool isData = true;
    EXPECT_FALSE(exchange->FetchReply(isData));
    // A reply that is not there yet shows as the storage's own error for a missing object.
    EXPECT_NE(std::string(exchange->GetLastErrorText()).find("<Code>NoSuchKey</Code>"), std::string::npos)
        << exchange->GetLastErrorText();
}

TEST_F(VantorVaultExchangeCloudTest, AReplyCabinetGivesAllItsFilesOrNone)
{
    struct Case {
        std::map<std::string, std::string> files;
        const char* received;
    };
    // With the limit of 100, a file of exactly 100 bytes passes and one of 101 does not. One bad
    // name or size drops the whole cabinet, even files that would pass alone.
    const Case cases[] = {
        {{{"Teachers.csv", std::string(100, 't')}, {"Rooms.csv", "r"}}, "Rooms.csv Teachers.csv"},
        {{{"Teachers.csv", "a;b"}, {"..\\outside.csv", "c;d"}}, ""},
        {{{"Teachers.csv", std::string(101, 't')}, {"Rooms.csv", "r"}}, ""},
    };
    CVantorVaultSettings settings = Settings();
    settings.replyFileLimit = 100;
    const HeldExchange exchange = Exchange(settings);
    int number = 0;
    for (const Case& c : cases) {
        // Otherwise the files of the first case would still be there and look received in the next
        // two.
        m_files.RemoveAll();
        ASSERT_TRUE(exchange->SendImportRequest(L"imp-7", CString(std::to_string(++number).c_str())));
        ASSERT_TRUE(Answer(std::string(CStringA(exchange->GetMessageId())), LandedCabinet(c.files)));
        bool isData = false;
        // A refused cabinet still counts as a fetched data reply, so only the files tell whether
        // anything was received.
        EXPECT_TRUE(exchange->FetchReply(isData)) << number;
        EXPECT_TRUE(isData) << number;
        EXPECT_EQ(std::string(CStringA(m_files.JoinNames(L' '))), c.received) << number;
    }
}

}  // namespace
