/*
 * Checks how windows on different threads share, join and leave documents, and how a document
 * finds its windows. Each TestDocWindow opens a document for its own thread, the thread map holds
 * the registered threads, and the log collects the codes that the views and frames receive. The
 * fixture also installs the lookups by which model functions such as GetCurrentSchool and
 * NotifyViews reach the document of the calling thread. The windows are local to the tests, so
 * they are gone before the map and the log they refer to.
 */
#include "document/VantorDoc.h"
#include "document/VantorDocLookups.h"

#include "foundation/data/ObjKinds.h"
#include "model/seams/ViewOperationCodes.h"
#include "model/institution/ObjSchool.h"
#include "model/seams/ObjInstitution.h"
#include "model/seams/ObjViewsNotifier.h"
#include "tests/document/TestAppThreads.h"
#include "tests/document/TestDocWindows.h"
#include "tests/document/TestTimetableFiles.h"
#include "tests/support/FileTestFolder.h"
#include "vocabulary/KeywordTables.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

namespace test {
namespace {

// Looks only for the key and never touches the document, so it can be asked after the document has
// been deleted.
bool IsEntered(const CVantorFileDesc& desc)
{
    CUtilThreadSafeLock lock(g_OpenDocuments);
    void* found = nullptr;
    return g_OpenDocuments.Lookup(desc.GetKey(), found);
}

class DocWindowsTest : public testing::Test {
protected:
    DocWindowsTest()
    {
        // An EXPECT, since the ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(WriteTimetableFile(m_path, L"secret"));
        InstallDocumentLookups();
    }
    // The lookups are not part of the fixture object, so they have to be removed for the tests
    // that follow.
    ~DocWindowsTest() override { RemoveDocumentLookups(); }

    std::vector<HWND> WalkViews(CVantorDoc& document)
    {
        std::vector<HWND> views;
        // GetNextViewWnd moves pos on itself, so the loop has no step of its own. A document
        // without views starts at null and gives an empty list.
        for (POSITION pos = document.GetFirstViewPos(); pos != nullptr;)
            views.push_back(document.GetNextViewWnd(pos));
        return views;
    }

    FileTestFolder m_folder;
    // The initializers build on each other: the path needs the folder and the description needs
    // the path, so the order of these declarations matters.
    CString m_path = m_folder.Path(L"a.plorx8").c_str();
    CVantorFileDesc m_desc = TimetableDesc(m_path, L"secret");
    TestThreadMap m_map;
    TestViewLog m_log;
};

TEST_F(DocWindowsTest, TwoWindowsShareOneDocumentThatTheLastToCloseDeletes)
{
    TestDocWindow first(m_map, m_log);
    TestDocWindow second(m_map, m_log);
    CVantorDoc* document = first.Open(m_desc);
    ASSERT_EQ(document->GetOpenStatus(), CVantorDoc::kOpenLoaded);
    EXPECT_EQ(second.Open(m_desc), document);
    EXPECT_TRUE(document->HasAppThread(first.thread));
    EXPECT_TRUE(document->HasAppThread(second.thread));
    EXPECT_EQ(second.thread.GetDocument(), document);

    first.Close();
    EXPECT_EQ(first.thread.GetDocument(), nullptr);
    EXPECT_TRUE(IsEntered(m_desc));
    EXPECT_FALSE(document->HasAppThread(first.thread));
    EXPECT_EQ(document->CountViews(), 1);

    // The second window is the last, so closing it deletes the document. From here on the checks
    // go by the map and the thread, not by the pointer.
    second.Close();
    EXPECT_FALSE(IsEntered(m_desc));
    EXPECT_EQ(second.thread.GetDocument(), nullptr);
}

TEST_F(DocWindowsTest, AWindowThatJoinsAsTheLastOtherLeavesKeepsTheDocumentAlive)
{
    TestDocWindow joining(m_map, m_log);
    TestDocWindow leaving(m_map, m_log);
    CVantorDoc* document = leaving.Open(m_desc);
    std::thread leaver;
    bool started = false;
    // The hook runs inside Open, when the joining thread has just been given the document. Closing
    // the only other window at that moment is what could delete the document under the one that
    // joins.
    joining.thread.m_whenGivenDocument = [&] {
        // Only the first call may start the thread: assigning to a std::thread that is still
        // joinable ends the program.
        if (std::exchange(started, true))
            return;
        leaver = std::thread([&] { leaving.Close(); });
        // Long enough for the other window to leave, were it not held back.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    };
    EXPECT_EQ(joining.Open(m_desc), document);
    // Joined before the ASSERT below, which may return early; destroying a joinable thread would
    // end the program.
    leaver.join();
    ASSERT_TRUE(IsEntered(m_desc));
    EXPECT_TRUE(document->HasAppThread(joining.thread));
    EXPECT_FALSE(document->HasAppThread(leaving.thread));
    // The hook refers to locals that are destroyed before the joining window, so it is removed
    // while they still exist.
    joining.thread.m_whenGivenDocument = nullptr;
}

TEST_F(DocWindowsTest, AnotherPasswordDigestIsAnotherDocument)
{
    TestDocWindow first(m_map, m_log);
    TestDocWindow second(m_map, m_log);
    CVantorDoc* document = first.Open(m_desc);
    // The digest is part of the key, so the same path with another password does not find the open
    // document. The second one fails to load but still has its own window.
    CVantorDoc* other = second.Open(TimetableDesc(m_path, L"other"));
    EXPECT_NE(other, document);
    EXPECT_EQ(other->GetOpenStatus(), CVantorDoc::kOpenNotTimetable);
    EXPECT_EQ(document->CountViews(), 1);
    EXPECT_EQ(other->CountViews(), 1);
}

TEST_F(DocWindowsTest, TheWalksGiveEveryWindowOfTheDocumentAndEndWithANullPosition)
{
    TestDocWindow first(m_map, m_log);
    TestDocWindow second(m_map, m_log);
    TestDocWindow elsewhere(m_map, m_log);
    CVantorDoc* document = first.Open(m_desc);
    second.Open(m_desc);
    // This window shows another document: it must be missing from the walks below, yet it counts
    // among the three windows of CountAppThreadWindows.
    elsewhere.Open(TimetableDesc(m_folder.Path(L"b.plorx8").c_str(), L""));

    std::vector<HWND> views = WalkViews(*document);
    std::vector<HWND> expected = {first.thread.m_viewWnd, second.thread.m_viewWnd};
    // The walk goes by ascending thread id, and the system hands out the ids, so the expected
    // order is known only at run time.
    if (first.Id() > second.Id())
        std::swap(expected[0], expected[1]);
    EXPECT_EQ(views, expected);
    EXPECT_EQ(document->GetViewWindows(), expected);
    POSITION pos = document->GetFirstFramePos();
    EXPECT_NE(document->GetNextFrameWnd(pos), nullptr);
    EXPECT_NE(document->GetNextFrameWnd(pos), nullptr);
    EXPECT_EQ(pos, nullptr);
    EXPECT_EQ(document->CountFrames(), 2);
    EXPECT_EQ(CVantorDoc::CountAppThreadWindows(), 3);

    // Once the windows have left, no thread shows the document.
    TestAppThread bystander;
    // The bystander has no document and the third window shows another one, so the map still holds
    // threads while none of them matches.
    m_map.Enter(bystander);
    second.Close();
    m_map.Leave(first.thread);
    EXPECT_EQ(document->GetFirstViewPos(), nullptr);
    EXPECT_EQ(document->GetFirstFramePos(), nullptr);
    // The first window is still open, so its thread returns to the map.
    m_map.Enter(first.thread);
    m_map.Leave(bystander);
}

TEST_F(DocWindowsTest, WithoutAnyThreadThereIsNoFirstView)
{
    TestAppThread thread;
    m_map.Enter(thread);
    CVantorDoc* document = GetOrCreateDocument(m_desc, nullptr);
    // The document now exists while no thread is registered, so every walk and count has to cope
    // with an empty map.
    m_map.Leave(thread);
    EXPECT_EQ(document->GetFirstViewPos(), nullptr);
    EXPECT_EQ(document->CountViews(), 0);
    EXPECT_EQ(CVantorDoc::CountAppThreadWindows(), 0);
    // No window closes this document, so the thread leaves it by hand. That works although the
    // thread is no longer in the map.
    LeaveDocument(thread);
}

TEST_F(DocWindowsTest, TheModelReachesTheDocumentOfTheWindowsThreadAndEveryViewInTurn)
{
    TestDocWindow first(m_map, m_log);
    TestDocWindow second(m_map, m_log);
    CVantorDoc* document = first.Open(m_desc);
    second.Open(m_desc);
    CObjInstitution* school = nullptr;
    // The lambda runs on the window's thread, where the current document is the shared one. Its
    // result is read right after Run, which must have finished by then.
    first.Run([&school] {
        school = GetCurrentSchool();
        NotifyViews(kOpRefreshViews, {});
        CVantorDoc::UpdateViewsCommandState();
    });
    EXPECT_EQ(school, document->GetSchool());
    EXPECT_EQ(first.ViewCodes(), (std::vector<int>{kOpRefreshViews, kOpUpdateCommandState}));
    EXPECT_EQ(second.ViewCodes(), (std::vector<int>{kOpRefreshViews, kOpUpdateCommandState}));
    EXPECT_TRUE(first.FrameCodes().empty());
    // Each call reaches every view before the next call starts.
    const auto entries = m_log.Entries();
    // Two calls times two windows make four entries. The first two carry the same code but come
    // from different windows, so the second call did not start early.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].second, kOpRefreshViews);
    EXPECT_EQ(entries[1].second, kOpRefreshViews);
    EXPECT_NE(entries[0].first, entries[1].first);

    // A thread without a document reaches none.
    EXPECT_EQ(GetCurrentSchool(), nullptr);
    NotifyViews(kOpRefreshViews, {});
    EXPECT_EQ(m_log.Entries().size(), 4u);
}

TEST_F(DocWindowsTest, WalksStayWholeWhileWorkerThreadsRegisterAndLeave)
{
    TestDocWindow first(m_map, m_log);
    TestDocWindow second(m_map, m_log);
    CVantorDoc* document = first.Open(m_desc);
    second.Open(m_desc);
    std::atomic<bool> stop = false;
    std::atomic<int> wrongDocuments = 0;
    std::vector<std::thread> workers;
    for (int i = 0; i < 3; ++i) {
        workers.emplace_back([&] {
            while (!stop) {
                // Registers the worker for the first window's thread and removes it again at the
                // end of each pass, so the map keeps growing and shrinking during the walks.
                CVantorAppThreadAddRemoveToMap registered(&first.thread);
                if (GetCurrentDoc() != document)
                    ++wrongDocuments;
            }
        });
    }
    for (int i = 0; i < 200; ++i) {
        // Up to five threads may be in the map here, two windows and three workers, but a worker
        // must never be counted as a window.
        ASSERT_EQ(WalkViews(*document).size(), 2u);
        ASSERT_EQ(document->CountFrames(), 2);
    }
    stop = true;
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(wrongDocuments, 0);
    // The workers have left the map.
    EXPECT_EQ(m_map.m_map.size(), 2u);
}

TEST(DocKeywords, KindsAndReportTypesByTheirKeywords)
{
    EXPECT_EQ(ObjKindFromKeyword(L""), -1);
    // Keywords are matched by case: the teacher's keyword is t, so T gives -1, just as Conflicts2
    // does below.
    EXPECT_EQ(ObjKindFromKeyword(L"change-activity"), 8);
    EXPECT_EQ(ObjKindFromKeyword(L"T"), -1);
    EXPECT_EQ(ReportTypeFromKeyword(L"conflicts2"), 1);
    EXPECT_EQ(ReportTypeFromKeyword(L" "), 0);
    EXPECT_EQ(ReportTypeFromKeyword(L"Conflicts2"), -1);

    CDataArrMap<int> kinds(0, -1);
    kinds.Add(kKindTeacher);
    kinds.Add(kKindActivity);
    kinds.Add(kKindEndRoom);
    EXPECT_EQ(CVantorDoc::FormatTypeKeywords(kinds), CString(L"t, a, end-room"));
    const CDataArrMap<int> parsed = CVantorDoc::ParseTypeKeywords(L"t, a, nothing, end-room");
    // An unknown keyword keeps its place as -1 and is not dropped, so the kinds after it stay at
    // their positions: end-room is found at index 3.
    ASSERT_EQ(parsed.GetCount(), 4);
    EXPECT_EQ(parsed.GetAt(0), kKindTeacher);
    EXPECT_EQ(parsed.GetAt(2), -1);
    EXPECT_EQ(parsed.GetAt(3), kKindEndRoom);
}

}  // namespace
}  // namespace test
