/*
 * Runs CImpFiles against a vault service that answers from a second thread. A test calls
 * AnswerWith to prepare one reply, then Run, which blocks until the reply or the deadline, and
 * joins the thread before it looks at the request that arrived. Replies are either short codes
 * that end in a tip or a cabinet whose files become sources held in memory.
 */
#include "import/ImpExpVault.h"
#include "import/ImpFiles.h"
#include "platform/mfc/WinApp.h"
#include "tests/import/RecordingPreviewHost.h"
#include "tests/sharing/vault/VaultServiceTest.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using test::QueuedMessage;

// The vault service answers each import request as it comes, from a thread of its own, while the run
// waits on the test's thread.
class ImpFilesVaultThreadTest : public test::VaultServiceTest {
protected:
    void SetUp() override
    {
        VaultServiceTest::SetUp();
        m_tree.AddColumn(0, CDataStringID(L"Field"));
        m_definition.m_nKind = CImpExpVault::kVault;
        m_definition.m_strId = kVaultId;
        m_definition.m_strUserName = kUserId;
        m_definition.m_strPassword = kKeyText;
        // The blanks are there on purpose: the request is expected to carry the term without them.
        m_definition.m_strTerm = L" T1 ";
        m_files.m_selected = &m_definition;
        m_files.m_vaultSettings = Settings();
        m_files.m_vaultSettings.replyTimeout = 3'000;
    }
    void TearDown() override
    {
        // Needed for the tests that do not join by themselves, as destroying a joinable
        // std::thread ends the program. It comes before the base's TearDown because the thread
        // still uses the service.
        if (m_service.joinable())
            m_service.join();
        VaultServiceTest::TearDown();
    }
    // Answers the next request with the bytes, or not at all when there are none.
    void AnswerWith(std::string answer)
    {
        // The index is taken here, on the test's thread, so each call waits for the next request
        // in turn: 0, then 1. A thread started earlier must be joined first, since assigning over
        // a joinable std::thread ends the program.
        m_service = std::thread([this, answer, index = m_requests++] {
            // Written on the service's thread, so a test may read m_request only after the join.
            // An empty id means that no request arrived.
            m_request = WaitForMessage(index);
            if (!answer.empty() && !m_request.id.empty())
                Answer(m_request.id, answer);
        });
    }
    bool Run(const CString& names) { return m_files.Run(names, kImpSourceVault, RECT{}, false); }

    CWinApp m_app{L"ImpFilesVaultThreadTest"};
    // Built on m_app and therefore declared after it.
    test::EnglishVocabulary m_vocabulary{m_app};
    CDataTree m_tree{nullptr, 0};
    RecordingPreviewHost m_host;
    CImpFiles m_files{m_tree, &m_host};
    CImpExpVault m_definition;
    std::thread m_service;
    std::size_t m_requests = 0;
    QueuedMessage m_request;
};

TEST_F(ImpFilesVaultThreadTest, RepliesOfTheServiceEndInTheirTips)
{
    // The second line of a reply decides the tip: "upi" ends at the password's number 64033, "nf"
    // at the file names' number 64035.
    const struct {
        const char* answer;
        const wchar_t* report;
    } cases[] = {
        {"reply\nupi", L"64033: The password was incorrect. Please try again."},
        {"reply\nnf", L"64035: The server does not contain any of the selected files."},
    };
    for (const auto& c : cases) {
        m_host.m_reports.clear();
        AnswerWith(c.answer);
        EXPECT_FALSE(Run(L"Teachers|Rooms"));
        m_service.join();
        EXPECT_EQ(m_files.GetCount(), 0);
        EXPECT_EQ(m_host.m_reports, std::vector<CString>{c.report});
    }
    // The fourth line of the request is the term, sent without the blanks that SetUp put around
    // it.
    EXPECT_EQ(test::Lines(m_request.text)[3], "T1") << m_request.text;
}

TEST_F(ImpFilesVaultThreadTest, APasswordOfBlanksIsSentAsTyped)
{
    // Under any other key text than the service's the request does not decipher: a password trimmed to
    // the service's key would.
    m_definition.m_strPassword = CString(kKeyText) + L"  ";
    AnswerWith("reply\nupi");
    EXPECT_FALSE(Run(L"Teachers"));
    m_service.join();
    EXPECT_FALSE(m_request.id.empty()) << "the request went out";
    // The request arrived but cannot be read with the service's key, so the term is not found in
    // it.
    EXPECT_EQ(m_request.text.find("T1"), std::string::npos) << m_request.text;
    EXPECT_EQ(m_host.m_reports, std::vector<CString>{L"64033: The password was incorrect. Please try again."});
    EXPECT_EQ(m_definition.m_strPassword, CString(kKeyText) + L"  ");

    m_host.m_reports.clear();
    m_definition.m_strPassword = L"   ";
    // The first thread was joined above, so a new one can take its place. It overwrites m_request,
    // and the id checked below belongs to the second request.
    AnswerWith("reply\nupi");
    EXPECT_FALSE(Run(L"Teachers"));
    m_service.join();
    EXPECT_FALSE(m_request.id.empty()) << "a password of blanks is a password";
    EXPECT_EQ(m_host.m_reports, std::vector<CString>{L"64033: The password was incorrect. Please try again."});
}

TEST_F(ImpFilesVaultThreadTest, FetchedCabinetGivesItsSourcesFromMemory)
{
    const std::string cabinet = GcabCabinet({{"Teachers.csv", "name\nAnna\n"}, {"Rooms.csv", "room\nB12\n"}});
    if (cabinet.empty())
        GTEST_SKIP() << "gcab is not installed";
    AnswerWith(cabinet);
    ASSERT_TRUE(Run(L"Teachers|Rooms"));
    ASSERT_EQ(m_files.GetCount(), 2);
    std::vector<CString> columns;
    for (int i = 0; i < m_files.GetCount(); ++i) {
        // Unlike the files of a local definition, fetched ones keep the vault type.
        EXPECT_EQ(m_files[i].m_nType, kImpSourceVault);
        columns.push_back(m_files[i].GetRootItem()->GetFirstChild()->GetItem().GetText());
    }
    // The order of the sources is not part of this test, so the names are sorted before they are
    // compared.
    std::ranges::sort(columns, [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    EXPECT_EQ(columns, (std::vector<CString>{L"name (Column 1)", L"room (Column 1)"}));
}

TEST_F(ImpFilesVaultThreadTest, AFetchedFileNamedLikeALocalFileSendsItsOwnBytes)
{
    const std::string cabinet = GcabCabinet({{"staff.csv", "name\nAnna\n"}});
    if (cabinet.empty())
        GTEST_SKIP() << "gcab is not installed";
    // The name is the path of a file of the working folder as well.
    const FileTestFolder folder;
    folder.WriteFile("staff.csv", "PRIVATE KEY");
    const std::filesystem::path working = std::filesystem::current_path();
    // From here on the relative name "staff.csv" also finds the file on the disk, whose content
    // differs from the fetched one.
    std::filesystem::current_path(folder.Native());
    AnswerWith(cabinet);
    const bool fetched = Run(L"staff.csv");
    std::vector<CVantorImportItem> items;
    CString error;
    // Items are built while the working folder is still the changed one, because that is when a
    // read from the disk would pick up the wrong file.
    const bool built = fetched && m_files.BuildImportItems(false, items, error);
    // Set back before the first ASSERT, which leaves the function when it fails and would keep the
    // changed folder for the tests that follow.
    std::filesystem::current_path(working);
    ASSERT_TRUE(built);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].path, CString(L"staff.csv"));
    ASSERT_TRUE(items[0].data);
    EXPECT_EQ(std::string(items[0].data->begin(), items[0].data->end()), "name\nAnna\n") << "never the disk's file";
}

TEST_F(ImpFilesVaultThreadTest, ServiceThatNeverAnswersEndsAtTheDeadline)
{
    m_files.m_vaultSettings.replyTimeout = 1'000;
    // The thread takes the request but sends nothing, so Run can end only at the shortened
    // deadline. TearDown joins the thread.
    AnswerWith("");
    EXPECT_FALSE(Run(L"Teachers"));
    EXPECT_EQ(m_files.GetCount(), 0);
    // No number in front: the problem belongs to none of the login's values.
    EXPECT_EQ(m_host.m_reports, std::vector<CString>{L"There was a problem while importing data from the server."});
}

}  // namespace
