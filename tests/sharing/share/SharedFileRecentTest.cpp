// A file shared for the first time takes its old place in the frame's recent files, on top.

#include "app/VantorMDIClient.h"
#include "document/VantorDoc.h"
#include "foundation/files/UtilRecentList.h"
#include "platform/win/NativePath.h"
#include "sharing/share/VantorSharedFileClient.h"
#include "tests/app/TestMainFrame.h"
#include "tests/document/TestTimetableFiles.h"
#include "tests/sharing/share/TestShareService.h"

namespace test {
namespace {

// Shares a file for the first time under a main frame and follows its path from the old place to
// the share folder, in the document and in the frame's recent files. The service is installed for
// the fixture's whole life, so it is there before the document starts its client.
class SharedFileRecentTest : public MainFrameTest {
protected:
    SharedFileRecentTest() { SetSharingClientFactory(&CVantorSharedFileClient::Make); }
    ~SharedFileRecentTest() override
    {
        // The document is left before the factory is reset and before the service, a member, is
        // destroyed.
        LeaveDocument(m_owner.m_thread);
        SetSharingClientFactory(nullptr);
    }

    TestShareService m_service{m_folder.Native("service")};
};

TEST_F(SharedFileRecentTest, TheNewlySharedFileTakesTheOldPathsEntryAndComesFirst)
{
    CVantorMainFrame& frame = BuildFrame();
    const CString path = m_folder.Path(L"plan.plorx8").c_str();
    ASSERT_TRUE(WriteTimetableParts(path, L"", {{L"school", L"<school/>"}}));
    CUtilRecentList& recent = frame.GetMDIClient().GetRecentFiles();
    // The shared file is added first and so lies second. Its later place on top therefore comes
    // from the sharing.
    recent.AddToTop(CUtilRecentFile(path, false));
    recent.AddToTop(CUtilRecentFile(m_folder.Path(L"other.plorx8").c_str(), false));
    CVantorDoc* const document = GetOrCreateDocument(TimetableDesc(path, CString()), nullptr);
    ASSERT_NE(document, nullptr);
    document->InitializeContents();

    ASSERT_TRUE(document->StartSharing(RECT{1, 2, 30, 40}));
    const CString shared = document->GetFileDesc().m_strPath;
    // The service numbers its codes from 1, which gives the GH1 of the first share.
    EXPECT_EQ(shared, GetShareFolder(L"AB3-DEF-GH1-JKL-MNO") + L"plan.plorx8");
    EXPECT_EQ(recent[0].m_path, shared);
    EXPECT_EQ(recent[1].m_path, CString(m_folder.Path(L"other.plorx8").c_str()));
    EXPECT_TRUE(recent[2].m_path.IsEmpty()) << "the old path's entry became the new one";
}

}  // namespace
}  // namespace test
