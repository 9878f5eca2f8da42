#include "foundation/threads/UtilFileChangeEvent.h"

#include "platform/win/SystemTime.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/LocalTimeZone.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Calls = std::vector<std::pair<int, CString>>;

class RecordingOwner final : public CUtilFileChangeOwner {
public:
    void OnFileChanged(int change, const CString& path) override
    {
        std::lock_guard guard(m_lock);
        m_calls.emplace_back(change, path);
    }

    Calls Seen()
    {
        std::lock_guard guard(m_lock);
        return m_calls;
    }

    // True once that many calls came; the watcher looks once a second.
    bool WaitForCalls(std::size_t count)
    {
        for (int wait = 0; wait < 50; ++wait) {
            if (Seen().size() >= count)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

private:
    std::mutex m_lock;
    Calls m_calls;
};

// Rewrites the file with a last-write time some seconds on, so no test waits for the clock.
void Rewrite(const FileTestFolder& folder, const char* name, int secondsOn)
{
    const fs::path path = folder.Native(name);
    const bool existed = fs::exists(path);
    const auto before = existed ? fs::last_write_time(path) : fs::file_time_type::clock::now();
    folder.WriteFile(name, "new");
    fs::last_write_time(path, before + std::chrono::seconds(secondsOn));
}

// Longer than a look at the files, so that a call that is not there would have come.
void LetTheWatcherLook()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
}

}  // namespace

TEST(UtilFileChangeEvent, FileRewrittenDeletedAndRecreatedGivesEachCodeOnce)
{
    FileTestFolder folder;
    folder.WriteFile("a.txt");
    const CString path = folder.Path(L"a.txt").c_str();
    RecordingOwner owner;
    CUtilFileChangeEvent watcher(&owner);
    watcher.Watch(path, COleDateTime());

    Rewrite(folder, "a.txt", 5);
    ASSERT_TRUE(owner.WaitForCalls(1));
    fs::remove(folder.Native("a.txt"));
    ASSERT_TRUE(owner.WaitForCalls(2));
    Rewrite(folder, "a.txt", 10);
    ASSERT_TRUE(owner.WaitForCalls(3));
    LetTheWatcherLook();
    watcher.Stop();
    const Calls expected = {{CUtilFileChangeOwner::kChanged, path}, {CUtilFileChangeOwner::kGone, path},
        {CUtilFileChangeOwner::kBack, path}};
    EXPECT_EQ(owner.Seen(), expected);
}

TEST(UtilFileChangeEvent, FileMissingAtFirstIsReportedOnlyWhenItAppears)
{
    FileTestFolder folder;
    const CString path = folder.Path(L"late.txt").c_str();
    RecordingOwner owner;
    CUtilFileChangeEvent watcher(&owner);
    watcher.Watch(path, COleDateTime());
    LetTheWatcherLook();
    EXPECT_TRUE(owner.Seen().empty());
    folder.WriteFile("late.txt");
    ASSERT_TRUE(owner.WaitForCalls(1));
    LetTheWatcherLook();
    const Calls expected = {{CUtilFileChangeOwner::kBack, path}};
    EXPECT_EQ(owner.Seen(), expected);
}

TEST(UtilFileChangeEvent, ChangeAwayFromTheExpectedTimeIsNotReported)
{
    FileTestFolder folder;
    folder.WriteFile("a.txt");
    folder.WriteFile("b.txt");
    const CString expectedPath = folder.Path(L"a.txt").c_str();
    const CString otherPath = folder.Path(L"b.txt").c_str();
    const CUtilFileInfo now(expectedPath);
    ASSERT_TRUE(now.m_present);
    RecordingOwner owner;
    CUtilFileChangeEvent watcher(&owner);
    watcher.Watch(expectedPath, now.m_recorded);
    watcher.AddFile(otherPath, COleDateTime());
    watcher.AddFile(expectedPath, COleDateTime());  // already watched: its expected time stays

    Rewrite(folder, "a.txt", 5);
    Rewrite(folder, "b.txt", 5);
    ASSERT_TRUE(owner.WaitForCalls(1));
    Rewrite(folder, "a.txt", 5);
    ASSERT_TRUE(owner.WaitForCalls(2));
    LetTheWatcherLook();
    const Calls expected = {{CUtilFileChangeOwner::kChanged, otherPath}, {CUtilFileChangeOwner::kChanged, expectedPath}};
    EXPECT_EQ(owner.Seen(), expected);
}

TEST(UtilFileChangeEvent, StopOnAnIdleWatcherAndTwiceIsHarmless)
{
    RecordingOwner owner;
    CUtilFileChangeEvent watcher(&owner);
    watcher.Stop();
    watcher.Start();
    watcher.Stop();
    watcher.Stop();
    EXPECT_TRUE(owner.Seen().empty());
}

TEST(UtilFileChangeEvent, FileTimesBecomeLocalDatesOfWholeSeconds)
{
    LocalTimeZone zone(LocalTimeZone::kCentralEurope);
    // 3 February 2001 04:05:06.789 UTC is 05:05:06 in Central Europe.
    const FILETIME time = FileTimeFromTimespec(timespec{981'173'106, 789'000'000});
    const COleDateTime date = FileTimeToLocalDate(time);
    EXPECT_EQ(date, COleDateTime(2001, 2, 3, 5, 5, 6));
    // Past the years an OLE date holds.
    EXPECT_EQ(FileTimeToLocalDate(FILETIME{0xFFFFFFFF, 0x7FFFFFFF}).GetStatus(), COleDateTime::invalid);
}
