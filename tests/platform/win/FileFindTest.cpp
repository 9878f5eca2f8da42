/*
 * Checks FindFirstFile, FindNextFile and FindClose against a real folder on disk. The fixture
 * fills a FileTestFolder before each test; Listing walks a whole search and Find takes the first
 * entry of one, and both close the handle they open. The tests cover the order of names, the data
 * of an entry, the error left by a failed search and the handling of bad handles. Times are
 * compared as whole tick counts, through Ticks.
 */
#include "platform/win/ErrorCodes.h"
#include "platform/win/files/FileFind.h"
#include "platform/win/files/FileSystem.h"
#include "platform/win/SystemTime.h"
#include "tests/support/FileTestFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Collects the names of a search in the order they are delivered. A search that cannot start gives
// an empty list, which looks the same as a mismatch in the caller's comparison.
std::vector<std::wstring> Listing(const std::wstring& path)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATA data;
    const HANDLE search = FindFirstFile(path.c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do
        names.emplace_back(data.cFileName);
    while (FindNextFile(search, &data));
    // Read before FindClose, which might change the last error. It tells a normal end from a
    // search that broke off.
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindClose(search));
    return names;
}

// Puts the names into one string, so that a failed comparison prints the whole listing and shows a
// wrong order at once.
std::wstring Joined(const std::vector<std::wstring>& names)
{
    std::wstring text;
    for (const std::wstring& name : names)
        text += (text.empty() ? L"" : L" | ") + name;
    return text;
}

// Joins the two 32-bit halves into one count of 100-nanosecond units, which can be compared and
// shifted by plain arithmetic.
ULONGLONG Ticks(const FILETIME& time)
{
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

}  // namespace

// The names mix upper and lower case, a leading dot, and a file and a folder with the same
// extension, so that sorting, hiding and matching can each go wrong visibly.
class FileFind : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.WriteFile("b.txt", "abc");
        folder.WriteFile("A.txt", "");
        folder.WriteFile("c.langx", "");
        folder.WriteFile(".hidden", "");
        folder.MakeFolder("Sub");
        folder.WriteFile("Sub/d.txt", "");
        folder.MakeFolder("Folder.langx");
    }

    std::wstring Path(std::wstring_view relative) const { return folder.Path(relative); }

    // Returns the data of the first match only. For a path without wildcards that is the entry
    // itself, for "*" it is ".".
    WIN32_FIND_DATA Find(std::wstring_view relative) const
    {
        WIN32_FIND_DATA data;
        const HANDLE search = FindFirstFile(Path(relative).c_str(), &data);
        EXPECT_NE(search, INVALID_HANDLE_VALUE);
        if (search != INVALID_HANDLE_VALUE)
            FindClose(search);
        return data;
    }

    FileTestFolder folder;
};

TEST_F(FileFind, ListsMatchingNamesInWindowsOrder)
{
    // Order ignores case, so A.txt stands before b.txt and Sub comes last. "*." keeps names
    // without an extension, which drops .hidden but leaves the two dot entries. A plain "Sub"
    // yields the folder itself, not what is in it.
    const struct {
        const wchar_t* pattern;
        const wchar_t* names;
    } cases[] = {
        {L"*", L". | .. | .hidden | A.txt | b.txt | c.langx | Folder.langx | Sub"},
        {L"*.*", L". | .. | .hidden | A.txt | b.txt | c.langx | Folder.langx | Sub"},
        {L"*.txt", L"A.txt | b.txt"},
        {L"*.TXT", L"A.txt | b.txt"},
        {L"?.txt", L"A.txt | b.txt"},
        {L"*.langx", L"c.langx | Folder.langx"},
        {L"*.", L". | .. | Sub"},
        {L"Sub\\*", L". | .. | d.txt"},
        {L"Sub", L"Sub"},
        {L"b.txt", L"b.txt"},
        {L"Sub\\..\\b.txt", L"b.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Joined(Listing(Path(c.pattern))), c.names) << c.pattern;
}

TEST_F(FileFind, EntriesCarryAttributesSizesAndTimes)
{
    // Both fractions are multiples of 100 nanoseconds, the unit of FILETIME, so nothing is lost on
    // the way there and back.
    const timespec accessed{1'234'567'890, 100};
    const timespec written{-86'400, 999'999'900};  // before 1970 too
    // utimensat expects the access time first and the modification time second.
    const timespec times[2] = {accessed, written};
    ASSERT_EQ(utimensat(AT_FDCWD, folder.Native("b.txt").c_str(), times, 0), 0);

    const WIN32_FIND_DATA file = Find(L"b.txt");
    EXPECT_EQ(file.dwFileAttributes, FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_EQ(file.nFileSizeHigh, 0u);
    EXPECT_EQ(file.nFileSizeLow, 3u);
    EXPECT_EQ(Ticks(file.ftLastAccessTime), Ticks(FileTimeFromTimespec(accessed)));
    EXPECT_EQ(Ticks(file.ftLastWriteTime), Ticks(FileTimeFromTimespec(written)));
    // For a moment before 1970 the seconds are negative while the nanoseconds still count
    // forwards: -86400 s plus 0.9999999 s. The way back must give this same pair, not one with a
    // negative fraction.
    const timespec back = TimespecFromFileTime(file.ftLastWriteTime);
    EXPECT_EQ(back.tv_sec, written.tv_sec);
    EXPECT_EQ(back.tv_nsec, written.tv_nsec);

    const WIN32_FIND_DATA sub = Find(L"Sub");
    EXPECT_EQ(sub.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(sub.nFileSizeLow, 0u);
    EXPECT_EQ(Find(L".hidden").dwFileAttributes, FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(Find(L"*").dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);  // "." is not hidden
}

TEST_F(FileFind, ANewFileWasCreatedWhenItWasMade)
{
    // File systems stamp with a coarse clock, a little behind the precise one.
    constexpr ULONGLONG kSlack = 10'000'000;
    // The slack above is one second, as 10,000,000 units of 100 nanoseconds make 1 s.
    FILETIME before;
    GetSystemTimeAsFileTime(&before);
    folder.WriteFile("new.txt", "x");
    FILETIME after;
    GetSystemTimeAsFileTime(&after);

    const WIN32_FIND_DATA data = Find(L"new.txt");
    // The creation time has to lie between the two clock readings, widened by the slack on either
    // side.
    EXPECT_LE(Ticks(before) - kSlack, Ticks(data.ftCreationTime));
    EXPECT_LE(Ticks(data.ftCreationTime), Ticks(after) + kSlack);
}

TEST_F(FileFind, SizesAbove4GiBFillBothHalves)
{
    // 2^32 + 5 bytes split into a high half of 1 and a low half of 5; a size cut to 32 bits would
    // show up as 5 with a high half of 0.
    constexpr off_t kSize = (off_t{1} << 32) + 5;
    {
        const int fd = open(folder.Native("big.bin").c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate(fd, kSize), 0);  // sparse: takes no room
        close(fd);
    }
    const WIN32_FIND_DATA data = Find(L"big.bin");
    EXPECT_EQ(data.nFileSizeHigh, 1u);
    EXPECT_EQ(data.nFileSizeLow, 5u);
}

TEST_F(FileFind, SearchesThatFindNothingSayWhy)
{
    // A folder that is missing, or is really a file, gives ERROR_PATH_NOT_FOUND; a folder that
    // exists but holds no match gives ERROR_FILE_NOT_FOUND. B.TXT fails although "*.TXT" finds
    // b.txt: a name without wildcards has to match in case.
    const struct {
        const wchar_t* path;
        DWORD error;
    } cases[] = {
        {L"missing\\*", ERROR_PATH_NOT_FOUND},
        {L"missing\\b.txt", ERROR_PATH_NOT_FOUND},
        {L"b.txt\\*", ERROR_PATH_NOT_FOUND},
        {L"*.none", ERROR_FILE_NOT_FOUND},
        {L"missing.txt", ERROR_FILE_NOT_FOUND},
        {L"Sub\\", ERROR_FILE_NOT_FOUND},
        {L"B.TXT", ERROR_FILE_NOT_FOUND},
    };
    for (const auto& c : cases) {
        // Cleared so that the error of the previous row cannot satisfy this one.
        SetLastError(ERROR_SUCCESS);
        WIN32_FIND_DATA data;
        EXPECT_EQ(FindFirstFile(Path(c.path).c_str(), &data), INVALID_HANDLE_VALUE) << c.path;
        EXPECT_EQ(GetLastError(), c.error) << c.path;
    }
    WIN32_FIND_DATA data;
    // A drive letter has no counterpart here and counts as a missing path.
    EXPECT_EQ(FindFirstFile(L"C:\\*", &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(FindFirstFile(Path(L"*").c_str(), nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(FileFind, AnEntryThatVanishesIsPassedOver)
{
    WIN32_FIND_DATA data;
    const HANDLE search = FindFirstFile(Path(L"*.txt").c_str(), &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_STREQ(data.cFileName, L"A.txt");
    // b.txt would have been the second match. It goes after the search has begun, so the search
    // may already know its name and still must not report it.
    fs::remove(folder.Native("b.txt"));
    EXPECT_FALSE(FindNextFile(search, &data));
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    // Asking again after the end has to give the same answer rather than restart or fail
    // differently.
    EXPECT_FALSE(FindNextFile(search, &data));
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindClose(search));
}

TEST_F(FileFind, ClosedAndForeignHandlesAreRefused)
{
    WIN32_FIND_DATA data;
    const HANDLE search = FindFirstFile(Path(L"*").c_str(), &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    // A null buffer fails the call but leaves the search open, as the successful FindClose below
    // shows.
    EXPECT_FALSE(FindNextFile(search, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    ASSERT_TRUE(FindClose(search));

    // "foreign" is the address of a local variable: a valid pointer that no search returned. It
    // must be refused without being taken for a search.
    const struct {
        const char* what;
        HANDLE handle;
    } cases[] = {
        {"closed", search},
        {"invalid", INVALID_HANDLE_VALUE},
        {"null", nullptr},
        {"foreign", &data},
    };
    for (const auto& c : cases) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(FindNextFile(c.handle, &data)) << c.what;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE) << c.what;
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(FindClose(c.handle)) << c.what;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE) << c.what;
    }
}
