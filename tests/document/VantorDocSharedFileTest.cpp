#include "document/VantorDoc.h"
#include "document/VantorSharingClient.h"

#include "model/seams/ViewOperationCodes.h"
#include "model/institution/ObjSchool.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "schedule/seams/SchedMessageWindow.h"
#include "tests/document/TestAnsweringMessageWindow.h"
#include "tests/document/TestDocFileSchool.h"
#include "tests/document/TestDocFrame.h"
#include "tests/document/TestDocWindows.h"
#include "tests/document/TestSharedFileClients.h"
#include "tests/document/TestTimetableFiles.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace test {
namespace {

constexpr UINT kSharedFileSaveCommand = 3908;
constexpr RECT kSharedFileSaveButtonRect{3908, 10, 3928, 30};
constexpr int kLockNoticeReleaseAnswer = 6618;
constexpr int kLockNoticeOkAnswer = 1;

// The institution part of a file shared under the code as the file name.
std::wstring SharedSchoolPart(const wchar_t* shareFile, const wchar_t* shareCode, bool stopped = false)
{
    return std::wstring(L"<school share-file=\"") + shareFile + L"\" share-code=\"" + shareCode +
           L"\" share-version=\"3\" share-stop=\"" + (stopped ? L"1" : L"0") + L"\"/>";
}

// Documents of files in and beside the share folder of the test's data folder (VANTOR_HOME), with
// the shared-file clients of the user Ann.
class DocSharedFileTest : public DocFileSchoolTest {
protected:
    DocSharedFileTest() { m_folder.MakeFolder("home/Share/C0DE"); }

    CString SharePath(const wchar_t* name) const { return Path((std::wstring(L"home\\Share\\C0DE\\") + name).c_str()); }
    static void WriteShared(const CString& path, const std::wstring& schoolPart)
    {
        ASSERT_TRUE(WriteTimetableParts(path, L"", {{L"school", schoolPart.c_str()}}));
    }
    // The file's document on the test's own thread, loaded.
    CVantorDoc& Load(const CString& path)
    {
        LeaveDocument(m_thread);
        m_document = GetOrCreateDocument(TimetableDesc(path, CString()), nullptr);
        EXPECT_EQ(m_document->GetOpenStatus(), CVantorDoc::kOpenLoaded);
        m_document->InitializeContents();
        return *m_document;
    }

    TestSharedFileClients m_clients{L"Ann"};
};

TEST_F(DocSharedFileTest, TheShareFolderLiesInTheDataFolder)
{
    EXPECT_EQ(GetShareFolder(), Path(L"home\\Share\\"));
    EXPECT_EQ(GetShareFolder(L"C0DE"), Path(L"home\\Share\\C0DE\\"));
}

TEST_F(DocSharedFileTest, OnlyTheFileSharingWasSetUpForIsSharedAndGetsAClient)
{
    const struct SharedFileCase {
        const char* label;
        CString path;
        std::wstring school;
        bool shared;
    } cases[] = {
        {"the shared file", SharePath(L"plan.plorx8"), SharedSchoolPart(L"plan.plorx8", L"C0DE"), true},
        {"its name in other letters", SharePath(L"plan.plorx8"), SharedSchoolPart(L"PLAN.PLORX8", L"C0DE"), true},
        {"a copy under another name", SharePath(L"copy.plorx8"), SharedSchoolPart(L"plan.plorx8", L"C0DE"), false},
        {"outside the share folder", Path(L"home\\plan.plorx8"), SharedSchoolPart(L"plan.plorx8", L"C0DE"), false},
        {"without a share code", SharePath(L"plan.plorx8"), SharedSchoolPart(L"plan.plorx8", L""), false},
        {"sharing stopped", SharePath(L"plan.plorx8"), SharedSchoolPart(L"plan.plorx8", L"C0DE", true), false},
    };
    for (const SharedFileCase& c : cases) {
        WriteShared(c.path, c.school);
        const int made = m_clients.m_made;
        const int watching = m_clients.m_watching;
        CVantorDoc& document = Load(c.path);
        EXPECT_EQ(document.IsSharedFile(), c.shared) << c.label;
        EXPECT_EQ(m_clients.m_made - made, c.shared ? 1 : 0) << c.label;
        EXPECT_EQ(m_clients.m_watching - watching, c.shared ? 1 : 0) << c.label;
    }
    LeaveDocument(m_thread);
    EXPECT_EQ(m_clients.m_live, 0);
}

TEST_F(DocSharedFileTest, AStoppedSharingStartsNoClientAtTheNextLoad)
{
    WriteShared(SharePath(L"plan.plorx8"), SharedSchoolPart(L"plan.plorx8", L"C0DE"));
    CVantorDoc& document = Load(SharePath(L"plan.plorx8"));
    // Each load replaces the client.
    document.ReloadFromContainer();
    EXPECT_EQ(m_clients.m_made, 2);
    EXPECT_EQ(m_clients.m_live, 1);

    document.MarkModified(CVantorDoc::kPartReportRows);
    EXPECT_TRUE(document.StopSharing());
    EXPECT_EQ(m_clients.m_live, 0);
    EXPECT_TRUE(School().m_shareStop);
    EXPECT_FALSE(document.IsSharedFile());
    EXPECT_EQ(document.IsModified(CVantorDoc::kAllParts), 0);

    // The file as a save stores it, the institution's element written back.
    School().m_modified = true;
    School().SaveXml(*document.GetContainer());
    document.ReloadFromContainer();
    EXPECT_TRUE(School().m_shareStop);
    EXPECT_EQ(m_clients.m_made, 2);
    EXPECT_EQ(m_clients.m_live, 0);
}

TEST_F(DocSharedFileTest, StartingToShareSavesFirstAndHandsTheFileToANewClient)
{
    WriteShared(SharePath(L"plan.plorx8"), SharedSchoolPart(L"plan.plorx8", L"C0DE", true));
    CVantorDoc& document = Load(SharePath(L"plan.plorx8"));
    ASSERT_EQ(m_clients.m_made, 0);
    document.MarkModified(CVantorDoc::kPartReportRows);

    const RECT anchor{5, 6, 7, 8};
    EXPECT_TRUE(document.StartSharing(anchor));
    EXPECT_FALSE(School().m_shareStop);
    EXPECT_EQ(document.IsModified(CVantorDoc::kAllParts), 0);
    EXPECT_EQ(m_clients.m_live, 1);
    EXPECT_EQ(m_clients.m_watching, 1);
    ASSERT_EQ(m_clients.m_shareAnchors.size(), 1u);
    EXPECT_EQ(m_clients.m_shareAnchors[0], anchor);

    m_clients.m_shareAnswer = false;
    EXPECT_FALSE(document.StartSharing(anchor));
}

// A shared file's document shown in a test window whose frame has toolbar buttons.
class DocSharedFileWindowTest : public DocSharedFileTest {
protected:
    DocSharedFileWindowTest()
    {
        m_window.thread.m_frame = &m_frame;
        m_window.thread.m_buttonRects[kSharedFileSaveCommand] = kSharedFileSaveButtonRect;
        WriteShared(m_path, SharedSchoolPart(L"plan.plorx8", L"C0DE"));
        m_shown = m_window.Open(TimetableDesc(m_path, CString()));
        m_window.Run([this] { m_shown->InitializeContents(); });
    }

    // Runs on the window's thread.
    bool RequestSaveThere()
    {
        bool saved = false;
        m_window.Run([this, &saved] { saved = m_shown->RequestSave(CString(), false); });
        return saved;
    }

    CString m_path = SharePath(L"plan.plorx8");
    TestViewLog m_log;
    TestDocFrame m_frame;
    TestDocWindow m_window{m_map, m_log};
    CVantorDoc* m_shown = nullptr;
};

TEST_F(DocSharedFileWindowTest, ASaveTakesTheSharedFilesLockFirst)
{
    TestSharedFileClients::WriteLock(m_path, L"Bob", std::nullopt);
    m_shown->MarkModified(CVantorDoc::kPartReportRows);
    EXPECT_FALSE(RequestSaveThere());
    EXPECT_NE(m_shown->IsModified(CVantorDoc::kAllParts), 0);
    EXPECT_EQ(TestSharedFileClients::ReadLockHolder(m_path), CString(L"Bob"));
    ASSERT_EQ(m_clients.m_lockButtons.size(), 1u);
    EXPECT_EQ(m_clients.m_lockButtons[0], kSharedFileSaveButtonRect);

    std::filesystem::remove(TestSharedFileClients::LockFile(m_path));
    EXPECT_TRUE(RequestSaveThere());
    EXPECT_EQ(m_shown->IsModified(CVantorDoc::kAllParts), 0);
    EXPECT_EQ(TestSharedFileClients::ReadLockHolder(m_path), CString(L"Ann"));

    // Closing the last window gives the lock up.
    m_window.Close();
    EXPECT_FALSE(std::filesystem::exists(TestSharedFileClients::LockFile(m_path)));
    EXPECT_EQ(m_clients.m_live, 0);
}

TEST_F(DocSharedFileWindowTest, SharingDoesNotStartWhileAnotherUserKeepsTheSaveBeforeItFromHappening)
{
    TestSharedFileClients::WriteLock(m_path, L"Bob", std::nullopt);
    bool shared = true;
    m_window.Run([this, &shared] { shared = m_shown->StartSharing(RECT{1, 2, 3, 4}); });
    EXPECT_FALSE(shared);
    EXPECT_TRUE(m_clients.m_shareAnchors.empty());
    EXPECT_EQ(m_clients.m_made, 1);
}

TEST_F(DocSharedFileTest, TheLockFailureNoticeIsQuietedOnlyThroughAClient)
{
    WriteShared(SharePath(L"plan.plorx8"), SharedSchoolPart(L"plan.plorx8", L"C0DE"));
    CVantorDoc& document = Load(SharePath(L"plan.plorx8"));
    document.QuietLockFailureNotice();
    EXPECT_EQ(m_clients.m_quieted, 1);
    document.StopSharingClient();
    document.QuietLockFailureNotice();
    EXPECT_EQ(m_clients.m_quieted, 1);
}

TEST_F(DocSharedFileTest, WithoutAMainWindowASaveAsksForNoLock)
{
    WriteShared(SharePath(L"plan.plorx8"), SharedSchoolPart(L"plan.plorx8", L"C0DE"));
    CVantorDoc& document = Load(SharePath(L"plan.plorx8"));
    TestSharedFileClients::WriteLock(SharePath(L"plan.plorx8"), L"Bob", std::nullopt);
    EXPECT_TRUE(document.RequestSave(CString(), false));
    EXPECT_TRUE(m_clients.m_lockButtons.empty());
}

TEST_F(DocSharedFileWindowTest, TheLockNoticeNamesTheHolderAndMayReleaseTheLockByForce)
{
    const CString locked = L"The shared file is locked by another user. The other user needs to save the file in "
                           L"order to release the lock.";
    const CString forced = L"It is possible to forcefully release the lock, but if the other user is still working, "
                           L"their data may overwrite your data.";
    {
        TestSharedFileClients::WriteLock(m_path, L"Bob", std::nullopt);
        AnsweringMessageWindow notice(kLockNoticeOkAnswer);
        m_window.Run([this] { m_shown->ShowLockNotice(); });
        ASSERT_EQ(notice.shown.size(), 1u);
        EXPECT_EQ(notice.shown[0].m_text, L"|{[]}+{Bob}+{" + locked + L"}@{}+{[]> OK}+{2}|{[]}+{Release Lock}+{" +
                                              forced + L"}@{}+{[]>Release Lock}+{6618}");
        EXPECT_EQ(notice.shown[0].m_caption, CString(L"Sharing"));
        EXPECT_EQ(notice.shown[0].m_buttons, (std::array{4, 6, 6, 6, 6}));
        RECT frame{};
        GetWindowRect(m_window.thread.m_mainWnd, &frame);
        EXPECT_EQ(notice.shown[0].m_anchor, frame);
        EXPECT_EQ(TestSharedFileClients::ReadLockHolder(m_path), CString(L"Bob"));
    }
    {
        TestSharedFileClients::WriteLock(m_path, L"Bob", COleDateTime(2024, 9, 2, 8, 30, 0));
        AnsweringMessageWindow notice(kLockNoticeReleaseAnswer);
        m_window.Run([this] { m_shown->ShowLockNotice(); });
        ASSERT_EQ(notice.shown.size(), 1u);
        const CString& text = notice.shown[0].m_text;
        const int lines = text.Find(L"\nTime of lock:\n");
        EXPECT_EQ(text.Left(lines), L"|{[]}+{Bob}+{" + locked) << testing::PrintToString(text);
        EXPECT_NE(text.Find(L"2024, 08:30}@{}"), -1) << testing::PrintToString(text);
        EXPECT_NE(text.Find(L"September"), -1) << testing::PrintToString(text);
        EXPECT_FALSE(std::filesystem::exists(TestSharedFileClients::LockFile(m_path)));
    }
}

TEST_F(DocSharedFileWindowTest, AKeptShareVersionIsWrittenBackAndSavedAsTheClientStarts)
{
    bool watching = false;
    m_window.Run([this, &watching] {
        m_shown->KeepShareVersion(7);
        watching = m_shown->StartSharingClient();
    });
    EXPECT_TRUE(watching);
    EXPECT_EQ(m_shown->GetSchool()->m_shareVersion, 7);
    // Saved, which took the shared file's lock.
    EXPECT_EQ(TestSharedFileClients::ReadLockHolder(m_path), CString(L"Ann"));

    // The version the file has already asks for no save.
    std::filesystem::remove(TestSharedFileClients::LockFile(m_path));
    m_window.Run([this] { m_shown->StartSharingClient(); });
    EXPECT_FALSE(std::filesystem::exists(TestSharedFileClients::LockFile(m_path)));
}

// Two windows on one local file, which is rewritten and removed on the disk.
class DocFileWatchTest : public DocFileSchoolTest {
protected:
    // Whether each window's view was posted the code before the time ran out.
    static bool EachViewIsPosted(std::initializer_list<TestDocWindow*> windows, int code)
    {
        return Eventually([&windows, code] {
            return std::ranges::all_of(windows, [code](TestDocWindow* window) {
                window->Flush();
                return std::ranges::any_of(window->ViewCalls(), [code](const TestViewCall& call) {
                    return call.code == code && call.posted;
                });
            });
        });
    }

    TestViewLog m_log;
};

TEST_F(DocFileWatchTest, TheViewsHearOfTheFileRewrittenAndRemovedOnTheDisk)
{
    const CString path = Path(L"watched.plorx8");
    ASSERT_TRUE(WriteTimetableFile(path, L""));
    TestDocWindow first(m_map, m_log);
    TestDocWindow second(m_map, m_log);
    CVantorDoc* document = first.Open(TimetableDesc(path, CString()));
    ASSERT_EQ(second.Open(TimetableDesc(path, CString())), document);
    EXPECT_FALSE(document->IsChangedOnDisk());

    ASSERT_TRUE(WriteTimetableFile(path, L"other"));
    const std::filesystem::path native = m_folder.Native("watched.plorx8");
    std::filesystem::last_write_time(native, std::filesystem::last_write_time(native) + std::chrono::seconds(5));
    EXPECT_TRUE(EachViewIsPosted({&first, &second}, kOpFileChangedOnDisk));
    EXPECT_TRUE(document->IsChangedOnDisk());
    EXPECT_TRUE(std::ranges::none_of(first.ViewCalls(), [](const TestViewCall& call) {
        return call.code == kOpFilePresenceChanged;
    }));

    std::filesystem::remove(native);
    EXPECT_TRUE(EachViewIsPosted({&first, &second}, kOpFilePresenceChanged));
}

TEST_F(DocFileWatchTest, TheWatcherThreadsChangedFlagMeetsTheWindowThreadsReads)
{
    const CString path = Path(L"watched.plorx8");
    ASSERT_TRUE(WriteTimetableFile(path, L""));
    TestDocWindow window(m_map, m_log);
    CVantorDoc* document = window.Open(TimetableDesc(path, CString()));
    window.Run([document] { document->InitializeContents(); });

    // The watcher marks the file while the window reads it again, which clears the mark.
    std::thread watcher([document, path] {
        for (int round = 0; round < 200; ++round)
            document->OnFileChanged(CUtilFileChangeOwner::kChanged, path);
    });
    bool restored = true;
    window.Run([document, &restored] {
        for (int round = 0; round < 20; ++round)
            restored = document->Restore() && restored;
    });
    watcher.join();
    EXPECT_TRUE(restored);
    document->OnFileChanged(CUtilFileChangeOwner::kChanged, path);
    EXPECT_TRUE(document->IsChangedOnDisk());
    window.Run([document] { document->Restore(); });
    EXPECT_FALSE(document->IsChangedOnDisk());
}

}  // namespace
}  // namespace test
