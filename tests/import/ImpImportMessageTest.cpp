// The import message as the sharing server reads it: the items of two previewed sources sent by the
// real client to the test sharing server on 127.0.0.1, compared byte for byte with golden payloads
// (VANTOR_UPDATE_GOLDEN=1 writes them).

#include "foundation/data/UtilMessageDlg.h"
#include "foundation/threads/UtilWaitable.h"
#include "import/ImpFiles.h"
#include "sharing/client/VantorRemoteClientThread.h"
#include "tests/import/ImpSchoolTest.h"
#include "tests/sharing/TestSharingServer.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr LONG kServerCount = 3;

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Two sources named by paths relative to the test's folder, which is the working folder meanwhile,
// so that the payload is the same in every checkout.
class ImpImportMessageThreadTest : public ImpSchoolTest {
protected:
    ImpImportMessageThreadTest() : m_working(std::filesystem::current_path())
    {
        std::filesystem::current_path(m_folder.Native());
        m_tree.AddColumn(0, CDataStringID(L"Field"));
        SetDataMessageBox([](const CString&, const CDataStringID&, UINT) { return 1; });
        m_server.AddUser(L"ann", L"abc", L"wxyz", 1);
        m_server.SetImportCount(kServerCount);
    }
    ~ImpImportMessageThreadTest() override
    {
        SetDataMessageBox(nullptr);
        std::filesystem::current_path(m_working);
    }

    // The payload of the import message that the server received for the sources, cancelled or not.
    std::string SentPayload(bool cancel)
    {
        std::vector<CVantorImportItem> items;
        CString error;
        EXPECT_TRUE(m_files.BuildImportItems(cancel, items, error));
        const int sequence = m_session->SendImport(items, cancel);
        EXPECT_GT(sequence, 0);
        EXPECT_EQ(m_session->WaitForReply(CVantorRemoteConnection::kMessageImportResult, sequence, L"Wait", nullptr),
                  CWaitable::kDone);
        EXPECT_EQ(m_session->GetImportResult(), kServerCount);
        const test::TestSharingServer::Request sent = m_server.Requests().back();
        EXPECT_EQ(sent.type, CVantorRemoteConnection::kMessageImport);
        return sent.bytes;
    }

    static ::testing::AssertionResult MatchesGolden(const std::string& bytes, const char* name)
    {
        const std::filesystem::path golden = TestDataPath(std::string("import/") + name);
        if (const char* update = std::getenv("VANTOR_UPDATE_GOLDEN"); update != nullptr && std::string(update) == "1")
            std::ofstream(golden, std::ios::binary) << bytes;
        if (!std::filesystem::exists(golden))
            return ::testing::AssertionFailure() << "no golden " << golden << " (VANTOR_UPDATE_GOLDEN=1 writes it)";
        if (ReadBytes(golden) != bytes)
            return ::testing::AssertionFailure() << "the payload differs from " << golden;
        return ::testing::AssertionSuccess();
    }

    const std::filesystem::path m_working;
    CDataTree m_tree{nullptr, 0};
    CImpFiles m_files{m_tree, nullptr};
    test::TestSharingServer m_server;
    std::unique_ptr<CVantorRemoteClientThread> m_session = std::make_unique<CVantorRemoteClientThread>(nullptr);
};

TEST_F(ImpImportMessageThreadTest, TheServerReadsThePayloadOfTwoSourcesNormalAndCancelled)
{
    m_folder.WriteFile("staff.csv", "Supervisor:Name,Supervisor:Code,Shoe size\nAnna Berg,AB,38\n\"Cole, Ben\",BC,44\n");
    m_folder.WriteFile("rooms.csv", "Location:Name,Seats\r\nLab 1,24\r\n");
    m_files.m_template.m_settings.m_delimiter = L",";
    ASSERT_TRUE(m_files.Run(L"staff.csv|rooms.csv", kImpSourceText, RECT{}, false));
    ASSERT_EQ(m_files.GetCount(), 2);
    // The settings view shows the fields mapped by their headings as the source's fields.
    for (int i = 0; i < m_files.GetCount(); ++i) {
        CImpFields& fields = m_files[i].m_fields;
        CString name;
        CImpField* remembered = nullptr;
        for (POSITION at = fields.m_remembered.GetStartPosition(); at != nullptr;) {
            fields.m_remembered.GetNextAssoc(at, name, remembered);
            auto* field = new CImpField(remembered->m_strId, name, 0, 0);
            field->CopySettings(*remembered);
            fields.m_fields.SetAt(field->m_strId, field);
        }
    }
    m_files.SetSkipLines(1);
    ASSERT_TRUE(m_session->Connect(CVantorServerLogin{L"127.0.0.1", m_server.GetPort(), L"ann", L"abc"}, CString(),
                                   L"Connecting", nullptr, false));

    const std::string sent = SentPayload(false);
    EXPECT_TRUE(MatchesGolden(sent, "message-36.bin"));
    EXPECT_NE(sent.find("\"Cole, Ben\",BC,44"), std::string::npos) << "the file's bytes as they are";
    EXPECT_TRUE(MatchesGolden(SentPayload(true), "message-36-cancelled.bin"));
}

}  // namespace
