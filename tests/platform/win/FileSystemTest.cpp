/*
 * Checks the calls that create, remove, copy, move and describe files and folders, on a real
 * folder that is filled anew for each test. A typical test first makes the calls that must
 * succeed, then hands a table of failing calls to ExpectFailures, and finally looks at the disk to
 * see that the failures changed nothing. Results are mostly verified through std::filesystem or
 * the FileTestFolder, not through the functions under test. Since the tables run after the
 * successful calls, their rows depend on the state those left behind.
 */
#include "platform/win/ErrorCodes.h"
#include "platform/win/files/FileFind.h"
#include "platform/win/files/FileSystem.h"
#include "platform/win/SystemTime.h"
#include "tests/platform/win/ExactFileTimes.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// One call that must fail, kept as a function so that it runs inside ExpectFailures, after the
// last error has been cleared.
struct FailingCall {
    const char* what;
    std::function<BOOL()> call;
    DWORD error;
};

// Runs the calls in the order given and compares both the result and the error. A failed
// expectation does not stop the loop, so one bad row does not hide the others.
void ExpectFailures(const std::vector<FailingCall>& cases)
{
    for (const FailingCall& c : cases) {
        // Without this a call that fails but sets no error could pass on the error of the row
        // before.
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(c.call()) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
}

// Gives a file known times with the native call, independent of the code under test. It returns
// void because ASSERT_EQ can only be used in such a function.
void SetTimes(const fs::path& path, const timespec& accessed, const timespec& written)
{
    const timespec times[2] = {accessed, written};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Gets the entry of a path through a search, which delivers times and attributes together without
// opening the file.
WIN32_FIND_DATA FindData(const std::wstring& path)
{
    WIN32_FIND_DATA data;
    const HANDLE search = FindFirstFile(path.c_str(), &data);
    EXPECT_NE(search, INVALID_HANDLE_VALUE) << path;
    if (search != INVALID_HANDLE_VALUE)
        FindClose(search);
    return data;
}

// CompareFileTime gives 0 for equal times; wrapping it here lets callers pass temporaries, whose
// address could not be taken.
bool SameTime(const FILETIME& first, const FILETIME& second)
{
    return CompareFileTime(&first, &second) == 0;
}

}  // namespace

// Provides a file, an empty folder, a folder with content and a read-only file, which together
// cover the kinds of source and target that the calls tell apart. The contents differ, so a wrong
// overwrite can be seen.
class FileSystem : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.WriteFile("file.txt", "content");
        folder.MakeFolder("folder");
        folder.MakeFolder("full");
        folder.WriteFile("full/inner.txt", "inner");
        folder.WriteFile("readonly.txt", "keep");
        folder.MakeReadOnly("readonly.txt");
    }

    std::wstring Path(std::wstring_view relative) const { return folder.Path(relative); }

    FileTestFolder folder;
};

TEST_F(FileSystem, CreateDirectoryMakesOneFolder)
{
    EXPECT_TRUE(CreateDirectory(Path(L"new").c_str(), nullptr));
    EXPECT_TRUE(fs::is_directory(folder.Native("new")));
    // Needs the folder made just above, since one call makes one level only. The backslash at the
    // end is accepted and does not become part of the name.
    EXPECT_TRUE(CreateDirectory(Path(L"new\\with backslash\\").c_str(), nullptr));
    EXPECT_TRUE(fs::is_directory(folder.Native("new/with backslash")));

    // A name already in use gives the same error for a file and a folder. A parent that is missing
    // or is a file counts as a path that was not found.
    ExpectFailures({
        {"existing folder", [&] { return CreateDirectory(Path(L"folder").c_str(), nullptr); }, ERROR_ALREADY_EXISTS},
        {"existing file", [&] { return CreateDirectory(Path(L"file.txt").c_str(), nullptr); }, ERROR_ALREADY_EXISTS},
        {"missing parent", [&] { return CreateDirectory(Path(L"missing\\new").c_str(), nullptr); },
            ERROR_PATH_NOT_FOUND},
        {"file as parent", [&] { return CreateDirectory(Path(L"file.txt\\new").c_str(), nullptr); },
            ERROR_PATH_NOT_FOUND},
        {"drive", [] { return CreateDirectory(L"C:\\Vantor", nullptr); }, ERROR_PATH_NOT_FOUND},
    });
}

TEST_F(FileSystem, RemoveDirectoryRemovesOnlyEmptyFolders)
{
    EXPECT_TRUE(RemoveDirectory(Path(L"folder").c_str()));
    EXPECT_FALSE(fs::exists(folder.Native("folder")));

    // The error tells which part is missing: the last name gives ERROR_FILE_NOT_FOUND, a folder
    // before it ERROR_PATH_NOT_FOUND. Giving a file has an error of its own, ERROR_DIRECTORY.
    ExpectFailures({
        {"folder with a file", [&] { return RemoveDirectory(Path(L"full").c_str()); }, ERROR_DIR_NOT_EMPTY},
        {"missing folder", [&] { return RemoveDirectory(Path(L"missing").c_str()); }, ERROR_FILE_NOT_FOUND},
        {"missing parent", [&] { return RemoveDirectory(Path(L"missing\\inner").c_str()); }, ERROR_PATH_NOT_FOUND},
        {"a file", [&] { return RemoveDirectory(Path(L"file.txt").c_str()); }, ERROR_DIRECTORY},
    });
    // The refused removal must not have emptied the folder first.
    EXPECT_TRUE(fs::exists(folder.Native("full/inner.txt")));
}

TEST_F(FileSystem, DeleteFileKeepsFoldersAndReadOnlyFiles)
{
    EXPECT_TRUE(DeleteFile(Path(L"file.txt").c_str()));
    EXPECT_FALSE(fs::exists(folder.Native("file.txt")));

    // The first row names the file that was deleted above, so it is missing by now. The last row
    // needs a check of its own: on Linux, deleting depends on the rights of the folder, not on
    // those of the file.
    ExpectFailures({
        {"missing file", [&] { return DeleteFile(Path(L"file.txt").c_str()); }, ERROR_FILE_NOT_FOUND},
        {"missing folder", [&] { return DeleteFile(Path(L"missing\\file.txt").c_str()); }, ERROR_PATH_NOT_FOUND},
        {"a folder", [&] { return DeleteFile(Path(L"folder").c_str()); }, ERROR_ACCESS_DENIED},
        {"read-only file", [&] { return DeleteFile(Path(L"readonly.txt").c_str()); }, ERROR_ACCESS_DENIED},
    });
    EXPECT_EQ(folder.ReadFile("readonly.txt"), "keep");
    EXPECT_TRUE(fs::is_directory(folder.Native("folder")));
}

TEST_F(FileSystem, DeleteFileRemovesALinkWhoseTargetIsGone)
{
    fs::create_symlink(folder.Native("gone.txt"), folder.Native("link.txt"));
    // The target does not exist, so looking through the link finds nothing; the link must then be
    // described as a file itself.
    EXPECT_EQ(GetFileAttributes(Path(L"link.txt").c_str()), FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_TRUE(DeleteFile(Path(L"link.txt").c_str()));
    // exists() would follow the link and say no even if it were still there, so the link itself is
    // asked for.
    EXPECT_FALSE(fs::is_symlink(folder.Native("link.txt")));
}

TEST_F(FileSystem, CopyFileCopiesContentPermissionsAndTimes)
{
    // Works on a read-only file, as setting times needs ownership and not the right to write. The
    // two times differ, so a swap of access and write time would be noticed.
    SetTimes(folder.Native("readonly.txt"), kAccessed, kWritten);
    // TRUE forbids replacing a target; there is none yet, so the copy goes through.
    ASSERT_TRUE(CopyFile(Path(L"readonly.txt").c_str(), Path(L"folder\\copy.txt").c_str(), TRUE));

    // Times first: reading the copy may touch its access time.
    const WIN32_FIND_DATA copy = FindData(Path(L"folder\\copy.txt"));
    EXPECT_TRUE(SameTime(copy.ftLastWriteTime, FileTimeFromTimespec(kWritten)));
    EXPECT_TRUE(SameTime(copy.ftLastAccessTime, FileTimeFromTimespec(kAccessed)));
    // The read-only state has to reach the copy, but only after its content is written and in
    // spite of which the times must be right as well.
    EXPECT_EQ(copy.dwFileAttributes, FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(folder.ReadFile("folder/copy.txt"), "keep");
}

TEST_F(FileSystem, CopyFileReplacesTheWholeTargetWhenAllowed)
{
    // The old text is longer than the 7 characters of "content", so a copy that does not cut the
    // target would leave a tail behind.
    folder.WriteFile("long.txt", "a much longer text than the source");
    EXPECT_TRUE(CopyFile(Path(L"file.txt").c_str(), Path(L"long.txt").c_str(), FALSE));
    EXPECT_EQ(folder.ReadFile("long.txt"), "content");
}

TEST_F(FileSystem, CopyFileRefusesWithoutLosingData)
{
    // The same read-only target gives two errors: ERROR_FILE_EXISTS when replacing is forbidden
    // and ERROR_ACCESS_DENIED when it is allowed. Copying onto itself must be noticed before the
    // target is emptied, and also when the path is spelled differently, so comparing the strings
    // is not enough.
    ExpectFailures({
        {"target exists", [&] { return CopyFile(Path(L"file.txt").c_str(), Path(L"readonly.txt").c_str(), TRUE); },
            ERROR_FILE_EXISTS},
        {"read-only target",
            [&] { return CopyFile(Path(L"file.txt").c_str(), Path(L"readonly.txt").c_str(), FALSE); },
            ERROR_ACCESS_DENIED},
        {"onto itself", [&] { return CopyFile(Path(L"file.txt").c_str(), Path(L"file.txt").c_str(), FALSE); },
            ERROR_SHARING_VIOLATION},
        {"onto itself by another name",
            [&] { return CopyFile(Path(L"file.txt").c_str(), Path(L"folder\\..\\file.txt").c_str(), FALSE); },
            ERROR_SHARING_VIOLATION},
        {"missing source", [&] { return CopyFile(Path(L"missing.txt").c_str(), Path(L"new.txt").c_str(), FALSE); },
            ERROR_FILE_NOT_FOUND},
        {"missing source folder",
            [&] { return CopyFile(Path(L"missing\\a.txt").c_str(), Path(L"new.txt").c_str(), FALSE); },
            ERROR_PATH_NOT_FOUND},
        {"missing target folder",
            [&] { return CopyFile(Path(L"file.txt").c_str(), Path(L"missing\\new.txt").c_str(), FALSE); },
            ERROR_PATH_NOT_FOUND},
        {"folder as source", [&] { return CopyFile(Path(L"folder").c_str(), Path(L"new.txt").c_str(), FALSE); },
            ERROR_ACCESS_DENIED},
        {"folder as target", [&] { return CopyFile(Path(L"file.txt").c_str(), Path(L"folder").c_str(), FALSE); },
            ERROR_ACCESS_DENIED},
        {"drive as target", [&] { return CopyFile(Path(L"file.txt").c_str(), L"C:\\copy.txt", FALSE); },
            ERROR_PATH_NOT_FOUND},
    });
    // As the source of many rows and the target of two, file.txt would be empty if a copy onto
    // itself had cut it.
    EXPECT_EQ(folder.ReadFile("file.txt"), "content");
    EXPECT_EQ(folder.ReadFile("readonly.txt"), "keep");
    // Several rows with a bad source aim at new.txt; a target created before the source was
    // checked would be left over here.
    EXPECT_FALSE(fs::exists(folder.Native("new.txt")));
}

TEST_F(FileSystem, MoveFileMovesFilesAndFolders)
{
    EXPECT_TRUE(MoveFile(Path(L"file.txt").c_str(), Path(L"folder\\moved.txt").c_str()));
    EXPECT_FALSE(fs::exists(folder.Native("file.txt")));
    EXPECT_EQ(folder.ReadFile("folder/moved.txt"), "content");

    // A folder moves together with what is in it.
    EXPECT_TRUE(MoveFile(Path(L"full").c_str(), Path(L"folder\\full").c_str()));
    EXPECT_EQ(folder.ReadFile("folder/full/inner.txt"), "inner");

    // Read-only protects a file from being deleted or replaced, not from being renamed.
    EXPECT_TRUE(MoveFile(Path(L"readonly.txt").c_str(), Path(L"still read-only.txt").c_str()));
    EXPECT_EQ(folder.ReadFile("still read-only.txt"), "keep");
}

TEST_F(FileSystem, MoveFileNeverReplaces)
{
    // An empty folder is the tricky target: the POSIX rename replaces it without complaint,
    // whereas MoveFile has to refuse.
    folder.MakeFolder("empty");
    ExpectFailures({
        {"file onto file", [&] { return MoveFile(Path(L"file.txt").c_str(), Path(L"readonly.txt").c_str()); },
            ERROR_ALREADY_EXISTS},
        {"folder onto empty folder", [&] { return MoveFile(Path(L"full").c_str(), Path(L"empty").c_str()); },
            ERROR_ALREADY_EXISTS},
        {"missing source", [&] { return MoveFile(Path(L"missing.txt").c_str(), Path(L"new.txt").c_str()); },
            ERROR_FILE_NOT_FOUND},
        {"missing source folder", [&] { return MoveFile(Path(L"missing\\a.txt").c_str(), Path(L"new.txt").c_str()); },
            ERROR_PATH_NOT_FOUND},
        {"missing target folder",
            [&] { return MoveFile(Path(L"file.txt").c_str(), Path(L"missing\\new.txt").c_str()); },
            ERROR_PATH_NOT_FOUND},
    });
    // Both ends of the refused moves must be as they were.
    EXPECT_EQ(folder.ReadFile("file.txt"), "content");
    EXPECT_EQ(folder.ReadFile("readonly.txt"), "keep");
    EXPECT_EQ(folder.ReadFile("full/inner.txt"), "inner");
}

TEST_F(FileSystem, MoveFileExReplacesAFileInOneStepButNotAReadOnlyFileOrAFolder)
{
    folder.WriteFile("new.txt", "new");
    // file.txt exists with other content here, so this is a real replacement.
    ASSERT_TRUE(MoveFileEx(Path(L"new.txt").c_str(), Path(L"file.txt").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_FALSE(fs::exists(folder.Native("new.txt")));
    EXPECT_EQ(folder.ReadFile("file.txt"), "new");
    // The flag allows a replacement but does not demand one: moved.txt does not exist yet.
    ASSERT_TRUE(MoveFileEx(Path(L"file.txt").c_str(), Path(L"moved.txt").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(folder.ReadFile("moved.txt"), "new");

    // Every row but the one with the missing source starts from moved.txt, so each failure has to
    // leave that file in place for the next. Without the flag the call refuses an existing target
    // just as MoveFile does.
    ExpectFailures({
        {"read-only target",
            [&] { return MoveFileEx(Path(L"moved.txt").c_str(), Path(L"readonly.txt").c_str(), MOVEFILE_REPLACE_EXISTING); },
            ERROR_ACCESS_DENIED},
        {"folder target",
            [&] { return MoveFileEx(Path(L"moved.txt").c_str(), Path(L"folder").c_str(), MOVEFILE_REPLACE_EXISTING); },
            ERROR_ACCESS_DENIED},
        {"missing source",
            [&] { return MoveFileEx(Path(L"missing.txt").c_str(), Path(L"moved.txt").c_str(), MOVEFILE_REPLACE_EXISTING); },
            ERROR_FILE_NOT_FOUND},
        {"missing target folder",
            [&] {
                return MoveFileEx(Path(L"moved.txt").c_str(), Path(L"missing\\a.txt").c_str(), MOVEFILE_REPLACE_EXISTING);
            },
            ERROR_PATH_NOT_FOUND},
        {"without the flag", [&] { return MoveFileEx(Path(L"moved.txt").c_str(), Path(L"readonly.txt").c_str(), 0); },
            ERROR_ALREADY_EXISTS},
    });
    EXPECT_EQ(folder.ReadFile("moved.txt"), "new");
    EXPECT_EQ(folder.ReadFile("readonly.txt"), "keep");
    EXPECT_EQ(folder.ReadFile("full/inner.txt"), "inner");
}

// With the number 0 the function picks a number, creates the file and returns the number; with any
// other number it just builds the name.
TEST_F(FileSystem, GetTempFileNameMakesAFileOfANewNameInTheFolder)
{
    wchar_t first[MAX_PATH] = {};
    wchar_t second[MAX_PATH] = {};
    // Four letters are given but three are used, as the expected name below starts with "rtf".
    // This folder has no backslash at its end, the one in the next call has, and neither may end
    // up with a missing or a doubled one.
    const UINT one = GetTempFileName(Path(L"folder").c_str(), L"rtfx", 0, first);
    const UINT two = GetTempFileName(folder.Path().c_str(), L"rtf", 0, second);
    ASSERT_NE(one, 0u);
    ASSERT_NE(two, 0u);
    // Pairs each name with its number and the folder part it must begin with, including the
    // backslash.
    for (const auto& [made, number, inside] : {std::tuple{first, one, Path(L"folder\\")}, std::tuple{second, two, folder.Path()}}) {
        wchar_t digits[8] = {};
        // Upper-case hexadecimal without leading zeros: a number of 0x1F would have to appear as
        // rtf1F.TMP.
        std::swprintf(digits, std::size(digits), L"%X", number);
        EXPECT_EQ(std::wstring(made), inside + L"rtf" + digits + L".TMP");
        EXPECT_EQ(GetFileAttributes(made), FILE_ATTRIBUTE_ARCHIVE) << "made, empty";
    }

    // A number given only names the file.
    wchar_t named[MAX_PATH] = {};
    // The number comes back unchanged and its digits follow the prefix: "a" and 0x12AB make
    // a12AB.TMP. The check after the next shows that no such file was created.
    EXPECT_EQ(GetTempFileName(folder.Path().c_str(), L"a", 0x12AB, named), 0x12ABu);
    EXPECT_EQ(std::wstring(named), Path(L"a12AB.TMP"));
    EXPECT_EQ(GetFileAttributes(named), INVALID_FILE_ATTRIBUTES);

    // The added name alone has MAX_PATH characters, so the path is too long wherever the test
    // folder lies.
    const std::wstring deep = folder.Path() + std::wstring(MAX_PATH, L'x');
    // The function returns 0 on failure, so comparing with 0 turns its result into the success
    // value that ExpectFailures looks at.
    ExpectFailures({
        {"missing folder", [&] { return GetTempFileName(Path(L"missing").c_str(), L"rtf", 0, named) != 0; },
            ERROR_PATH_NOT_FOUND},
        {"too long", [&] { return GetTempFileName(deep.c_str(), L"rtf", 0, named) != 0; }, ERROR_FILENAME_EXCED_RANGE},
    });
}

TEST_F(FileSystem, MoveFileToAnotherFileSystemCopiesFilesButNotFolders)
{
    const char* const shared = "/dev/shm";
    struct stat here {};
    struct stat there {};
    // The test makes sense only if the two places have different device numbers, since a move
    // within one file system is a plain rename. Where there is no second one that can be written
    // to, it is skipped and not failed.
    if (stat(folder.Native().c_str(), &here) != 0 || stat(shared, &there) != 0 || here.st_dev == there.st_dev
        || access(shared, W_OK) != 0)
        GTEST_SKIP() << "no second file system to move to";
    // Has to stand before the second folder, so that TMPDIR already points to the other file
    // system when that folder is constructed. It is also restored after the folder is gone, as
    // locals are destroyed in reverse order.
    const ScopedEnvironment sharedTemporaries({{"TMPDIR", shared}});
    const FileTestFolder other;

    SetTimes(folder.Native("file.txt"), kAccessed, kWritten);
    // A rename cannot cross file systems, so the content has to be carried over and the source
    // removed afterwards.
    ASSERT_TRUE(MoveFile(Path(L"file.txt").c_str(), other.Path(L"moved.txt").c_str()));
    EXPECT_FALSE(fs::exists(folder.Native("file.txt")));
    EXPECT_EQ(other.ReadFile("moved.txt"), "content");
    // A file written anew would carry the current time, so this shows that the old one was taken
    // along.
    EXPECT_TRUE(SameTime(FindData(other.Path(L"moved.txt")).ftLastWriteTime, FileTimeFromTimespec(kWritten)));

    // A folder is refused with an error of its own. The second row makes sure that the detour over
    // a copy does not replace what is already there.
    ExpectFailures({
        {"folder", [&] { return MoveFile(Path(L"full").c_str(), other.Path(L"full").c_str()); },
            ERROR_NOT_SAME_DEVICE},
        {"onto an existing file",
            [&] { return MoveFile(Path(L"readonly.txt").c_str(), other.Path(L"moved.txt").c_str()); },
            ERROR_ALREADY_EXISTS},
    });
    // The source must survive a move that was refused, or its only copy would be lost.
    EXPECT_EQ(folder.ReadFile("readonly.txt"), "keep");
    EXPECT_EQ(other.ReadFile("moved.txt"), "content");
}

TEST_F(FileSystem, AttributesTellWhatLinuxKnows)
{
    folder.WriteFile(".hidden", "");
    folder.MakeFolder(".hidden folder");
    fs::create_symlink(folder.Native("file.txt"), folder.Native("link.txt"));
    // Hidden follows from a leading dot in the name, yet "folder\." is not hidden although its
    // last part is a dot. A link is described by its target, and the empty path stands for the
    // test folder itself.
    const struct {
        const wchar_t* path;
        DWORD attributes;
    } cases[] = {
        {L"file.txt", FILE_ATTRIBUTE_ARCHIVE},
        {L"readonly.txt", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY},
        {L".hidden", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN},
        {L"folder", FILE_ATTRIBUTE_DIRECTORY},
        {L"folder\\", FILE_ATTRIBUTE_DIRECTORY},
        {L"folder\\.", FILE_ATTRIBUTE_DIRECTORY},
        {L".hidden folder", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN},
        {L"link.txt", FILE_ATTRIBUTE_ARCHIVE},
        {L"", FILE_ATTRIBUTE_DIRECTORY},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetFileAttributes(Path(c.path).c_str()), c.attributes) << c.path;

    // Failure is reported as INVALID_FILE_ATTRIBUTES, which is not zero; the comparison turns it
    // into the FALSE that ExpectFailures wants.
    ExpectFailures({
        {"missing file", [&] { return GetFileAttributes(Path(L"missing").c_str()) != INVALID_FILE_ATTRIBUTES; },
            ERROR_FILE_NOT_FOUND},
        {"missing folder",
            [&] { return GetFileAttributes(Path(L"missing\\file.txt").c_str()) != INVALID_FILE_ATTRIBUTES; },
            ERROR_PATH_NOT_FOUND},
        {"drive", [] { return GetFileAttributes(L"C:\\") != INVALID_FILE_ATTRIBUTES; }, ERROR_PATH_NOT_FOUND},
    });
}

TEST_F(FileSystem, SetFileAttributesTurnsReadOnlyOnAndOff)
{
    ASSERT_TRUE(SetFileAttributes(Path(L"file.txt").c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_EQ(GetFileAttributes(Path(L"file.txt").c_str()), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY);
    // Shows that the attribute set through this call is the one that DeleteFile respects.
    EXPECT_FALSE(DeleteFile(Path(L"file.txt").c_str()));

    // FILE_ATTRIBUTE_NORMAL lacks the read-only bit, which is what makes the file writable again;
    // the attribute read back is still ARCHIVE.
    ASSERT_TRUE(SetFileAttributes(Path(L"file.txt").c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetFileAttributes(Path(L"file.txt").c_str()), FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_TRUE(DeleteFile(Path(L"file.txt").c_str()));

    // Read-only means nothing for a folder on Windows; here it must not lock the folder either.
    ASSERT_TRUE(SetFileAttributes(Path(L"folder").c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(GetFileAttributes(Path(L"folder").c_str()), FILE_ATTRIBUTE_DIRECTORY);
    // Checks the native permission too, because without it nothing could be created or deleted in
    // the folder, even though the attributes above looked right.
    EXPECT_EQ(fs::status(folder.Native("folder")).permissions() & fs::perms::owner_write, fs::perms::owner_write);

    ExpectFailures({
        {"missing file", [&] { return SetFileAttributes(Path(L"missing").c_str(), FILE_ATTRIBUTE_NORMAL); },
            ERROR_FILE_NOT_FOUND},
    });
}

TEST_F(FileSystem, TheTemporaryFolderEndsWithABackslash)
{
    // Both strings are kept in variables because the table holds plain pointers into them.
    const std::string native = folder.Native().string();
    const std::string withSlash = native + "/";
    const struct {
        const char* tmpdir;
        std::wstring expected;
    } cases[] = {
        {native.c_str(), folder.Path()},
        {withSlash.c_str(), folder.Path()},
        {"", L"\\tmp\\"},
        {nullptr, L"\\tmp\\"},
    };
    for (const auto& c : cases) {
        const ScopedEnvironment tmpdir({{"TMPDIR", c.tmpdir}});
        wchar_t buffer[MAX_PATH] = {};
        // On success the length leaves out the terminator: 5 for \tmp\.
        EXPECT_EQ(GetTempPath(MAX_PATH, buffer), c.expected.size());
        EXPECT_EQ(std::wstring(buffer), c.expected);

        // Too small even for \tmp\, which needs 6 places with its terminator. The call then
        // returns the size needed, and the first character shows that nothing was written there.
        wchar_t small[4] = {L'x', L'x', L'x', L'x'};
        EXPECT_EQ(GetTempPath(4, small), c.expected.size() + 1);
        EXPECT_EQ(small[0], L'x');
    }
}
