/*
 * Checks what happens to the options when a document is shared or shown in several windows. A
 * change marked for sending at once is written into the container's part and sent through the
 * relay, while the views learn of it through an options-changed entry in the log. The documents
 * belong to window threads, so the tests make their changes inside Run and look at the messages
 * and the log afterwards.
 */
#include "options/Opts.h"

#include "options/dialog/OptDlg.h"

#include "document/VantorDoc.h"
#include "document/VantorDocLookups.h"
#include "document/VantorRemoteConnection.h"
#include "foundation/container/DataContainerFile.h"
#include "model/seams/ViewOperationCodes.h"
#include "tests/document/TestDocFileSchool.h"
#include "tests/document/TestDocWindows.h"
#include "tests/document/TestSharingRelay.h"
#include "tests/document/TestTimetableFiles.h"
#include "tests/support/FileTestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace test {
namespace {

// Meant as the first member of a fixture: members are made in order and destroyed in reverse, so
// the factories are in place before a later member opens a document and are taken back after the
// windows are gone.
struct OptsInstalled {
    OptsInstalled() { SetDocPartFactories({nullptr, &COpts::MakeForDocument, nullptr}); }
    ~OptsInstalled() { SetDocPartFactories({}); }
};

// A window of the user Ann, connected to the sharing server of a file.
class OptsSharingTest : public DocFileSchoolTest {
protected:
    OptsInstalled m_installed;
    TestViewLog m_log;
    TestDocWindow m_window{m_map, m_log};
    TestSharingRelay m_relay{L"Plans\\Term\\shared.plorx8"};
    // Each of these members is initialized from the one before it: the client connects the window,
    // opens the document and gives its options. Reordering them would use a member before it is
    // made.
    TestSharingClient& m_client = m_relay.Connect(m_window, L"Ann");
    CVantorDoc* m_shown = m_client.Open();
    COpts& m_options = dynamic_cast<COpts&>(*m_shown->GetOptions());
};

TEST_F(OptsSharingTest, AChangeSentAtOnceWritesThePartAndSendsItOnce)
{
    m_window.Run([&] {
        m_options.GetView(0).m_miscOptions.m_splitCells = true;
        // The setting has to be changed before this call, which writes and sends the options as
        // they are at that moment.
        m_options.SetModified(true, true);
    });
    const std::vector<TestSharedMessage> sent = m_relay.Messages(CVantorRemoteConnection::kMessageOptions);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(std::wstring(sent[0].text).find(L"<split-cells>1</split-cells>"), std::wstring::npos);
    // Writing the part cleared the mark, so the same change is not pending again.
    EXPECT_FALSE(m_options.IsModified());
    CDataMemoryXml xml;
    // Reads the part back from the container, which shows that the change was stored there as well
    // as sent.
    const CDataXml::xml_node root = COpts::GetOptionsNode(*m_shown->GetContainer(), true, xml);
    EXPECT_TRUE(root.name_equals(L"options"));
    EXPECT_GE(root.find_child_index(L"misc-options"), 0);

    // Without the connection nothing is written or sent.
    m_client.m_open = false;
    m_window.Run([&] { m_options.SetModified(true, true); });
    EXPECT_EQ(m_relay.Messages(CVantorRemoteConnection::kMessageOptions).size(), 1u);
    // The mark stays, so the change that could not be sent still counts as unsaved.
    EXPECT_TRUE(m_options.IsModified());
}

// The Settings dialog's Save without its window: what OK copies back, on the document window's thread.
class SavingDialog : public COptDlg {
public:
    SavingDialog()
        : COptDlg(COptView::kTypeTimetable, nullptr)
    {
    }
    using COptDlg::OnSave;
};

TEST_F(OptsSharingTest, TheSettingsDialogsSaveSendsTheOptionsOnceAndTheViewReadsThem)
{
    // Opening the document may already have left entries in the log, so only those after this
    // point are counted.
    const std::size_t before = m_log.Entries().size();
    m_window.Run([&] {
        SavingDialog dialog;
        // The dialog edits its own copy. The document's options change only when OnSave copies the
        // result back.
        dialog.GetWorkingOptions().Copy(m_options);
        dialog.GetWorkingOptions().GetView(0).m_miscOptions.m_splitCells = true;
        dialog.OnSave();
    });
    const std::vector<TestSharedMessage> sent = m_relay.Messages(CVantorRemoteConnection::kMessageOptions);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(std::wstring(sent[0].text).find(L"<split-cells>1</split-cells>"), std::wstring::npos);
    EXPECT_TRUE(m_options.GetView(0).m_miscOptions.m_splitCells);
    // The send's undo step updates the command bars on the way; the view reads the options once, last.
    const auto entries = m_log.Entries();
    ASSERT_GT(entries.size(), before);
    EXPECT_EQ(std::ranges::count(entries.begin() + static_cast<std::ptrdiff_t>(before), entries.end(), kOpOptionsChanged,
                                 [](const auto& entry) { return entry.second; }),
              1);
    // Were the view told before the last step, it could read options that are not yet final.
    EXPECT_EQ(entries.back().second, kOpOptionsChanged);
}

// A timetable file shown in the windows of two threads, its contents built.
class OptsViewsTest : public testing::Test {
protected:
    OptsViewsTest()
    {
        const CString path = m_folder.Path(L"a.plorx8").c_str();
        EXPECT_TRUE(WriteTimetableFile(path, L"secret"));
        // The lookups are installed before either window opens the file and removed only after
        // both have closed.
        InstallDocumentLookups();
        m_document = m_first.Open(TimetableDesc(path, L"secret"));
        m_second.Open(TimetableDesc(path, L"secret"));
        // The contents are built inside the first window's Run, and only once, through the
        // document that window returned.
        m_first.Run([this] { EXPECT_TRUE(m_document->InitializeContents()); });
    }
    ~OptsViewsTest() override
    {
        // Runs before the members are destroyed, so the windows close while the folder, the map
        // and the log still exist.
        m_first.Close();
        m_second.Close();
        RemoveDocumentLookups();
    }

    OptsInstalled m_installed;
    FileTestFolder m_folder;
    TestThreadMap m_map;
    TestViewLog m_log;
    // Both windows refer to the map and the log, which are therefore declared above them and
    // outlive them.
    TestDocWindow m_first{m_map, m_log};
    TestDocWindow m_second{m_map, m_log};
    CVantorDoc* m_document = nullptr;
};

TEST_F(OptsViewsTest, UpdateViewsReachesTheViewsOfBothThreadsBeforeItReturns)
{
    const std::size_t before = m_log.Entries().size();
    m_first.Run([this] { dynamic_cast<COpts&>(*m_document->GetOptions()).UpdateViews(); });
    const auto entries = m_log.Entries();
    // Nothing waits between Run and this snapshot, so both views must have been told by the time
    // UpdateViews returned. The exact size also makes the two indexes below valid.
    ASSERT_EQ(entries.size(), before + 2);
    EXPECT_EQ(entries[before].second, kOpOptionsChanged);
    EXPECT_EQ(entries[before + 1].second, kOpOptionsChanged);
    // The two entries come from different places, so it is not one view told twice.
    EXPECT_NE(entries[before].first, entries[before + 1].first);
}

}  // namespace
}  // namespace test
