/*
 * Checks opening a file merely to read its times, the use of CreateFile that these tests expect to
 * work. One test sets a known time, opens the file, deletes it and reads the time through the
 * handle; the other lists requests that must fail, with their errors. OpenForTimes supplies the
 * arguments that both share.
 */
#include "platform/win/ErrorCodes.h"
#include "platform/win/files/FileHandle.h"
#include "platform/win/KernelObject.h"
#include "platform/win/SystemTime.h"
#include "tests/platform/win/ExactFileTimes.h"
#include "tests/support/FileTestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// The defaults, no access rights and OPEN_EXISTING, form the request that succeeds; the failing
// cases change one of them or the path.
HANDLE OpenForTimes(const std::wstring& path, DWORD access = 0, DWORD disposition = OPEN_EXISTING)
{
    return CreateFile(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        disposition, 0, nullptr);
}

}  // namespace

TEST(FileHandle, TimesOfAnOpenFileStayReadableAfterItIsDeleted)
{
    FileTestFolder folder;
    folder.WriteFile("a.txt");
    const timespec times[2] = {kWritten, kWritten};
    ASSERT_EQ(utimensat(AT_FDCWD, folder.Native("a.txt").c_str(), times, 0), 0);

    const HANDLE file = OpenForTimes(folder.Path(L"a.txt"));
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // With the name gone, the time can no longer be looked up by path and has to come from what
    // the handle holds.
    std::filesystem::remove(folder.Native("a.txt"));
    FILETIME written;
    ASSERT_TRUE(GetFileTime(file, nullptr, nullptr, &written));
    const timespec back = TimespecFromFileTime(written);
    EXPECT_EQ(back.tv_sec, kWritten.tv_sec);
    EXPECT_EQ(back.tv_nsec, kWritten.tv_nsec);
    EXPECT_TRUE(CloseHandle(file));
    // Once closed, the handle is refused instead of giving the old time again.
    EXPECT_FALSE(GetFileTime(file, nullptr, nullptr, &written));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(FileHandle, WhatCannotBeOpenedForTimes)
{
    FileTestFolder folder;
    folder.WriteFile("a.txt");
    folder.MakeFolder("sub");
    struct Case {
        const char* what;
        std::wstring path;
        DWORD access;
        DWORD disposition;
        DWORD error;
    };
    // The rows for reading and creating name a file that exists, so the refusal comes from the
    // access or the disposition asked for and not from the path.
    const Case cases[] = {
        {"a missing file", folder.Path(L"none.txt"), 0, OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
        {"a missing folder", folder.Path(L"none\\a.txt"), 0, OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
        {"a folder", folder.Path(L"sub"), 0, OPEN_EXISTING, ERROR_ACCESS_DENIED},
        {"reading", folder.Path(L"a.txt"), 0x80000000, OPEN_EXISTING, ERROR_NOT_SUPPORTED},
        {"creating", folder.Path(L"a.txt"), 0, 1, ERROR_NOT_SUPPORTED},
    };
    for (const Case& c : cases) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(OpenForTimes(c.path, c.access, c.disposition), INVALID_HANDLE_VALUE) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
}
