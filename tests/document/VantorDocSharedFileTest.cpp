#include "document/VantorDoc.h"
#include "document/VantorSharingClient.h"

#include "model/seams/ViewOperationCodes.h"
#include "tests/document/TestDocFileSchool.h"
#include "tests/document/TestDocWindows.h"
#include "tests/document/TestTimetableFiles.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

namespace test {
namespace {

// The share folder of the test's data folder (VANTOR_HOME). The documents of shared files are tested with
// the stand-in client and the program's in tests/sharing/share/, whose binary links the program's.
class DocSharedFileTest : public DocFileSchoolTest {};

TEST_F(DocSharedFileTest, TheShareFolderLiesInTheDataFolder)
{
    EXPECT_EQ(GetShareFolder(), Path(L"home\\Share\\"));
    EXPECT_EQ(GetShareFolder(L"C0DE"), Path(L"home\\Share\\C0DE\\"));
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
