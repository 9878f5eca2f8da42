/*
 * Table tests for turning the program's wide backslash paths into the system's UTF-8 slash paths
 * and back, and for cutting a native path into folder and name. A refused path shows as an empty
 * optional together with a last-error code, so refusals have a test of their own that checks both.
 */
#include "platform/win/ErrorCodes.h"
#include "platform/win/NativePath.h"

#include <gtest/gtest.h>

TEST(NativePath, ProgramPathsBecomeNativeAtTheSystemCall)
{
    const struct {
        const wchar_t* program;
        const char* native;
    } cases[] = {
        {L"\\home\\user\\Data\\File.plorx8", "/home/user/Data/File.plorx8"},
        {L"\\home\\user\\Log\\", "/home/user/Log/"},
        {L"\\", "/"},
        {L"Log\\Log.htm", "Log/Log.htm"},
        {L"Report.pdf", "Report.pdf"},
        {L"a/b\\c", "a/b/c"},
        {L"\\tmp\\\u00C9t\u00E9 \u05D0 \U0001F600.txt", "/tmp/\xC3\x89t\xC3\xA9 \xD7\x90 \xF0\x9F\x98\x80.txt"},
        {L"\\tmp\\a:b", "/tmp/a:b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NativePathFromWindows(c.program), c.native) << c.native;
}

TEST(NativePath, DrivesSharesAndMissingPathsAreRefused)
{
    // A drive is refused even without a slash after its colon, as in "C:relative.txt". A colon
    // further inside a path is an ordinary character: "\tmp\a:b" converts in the test above.
    const struct {
        const wchar_t* program;
        DWORD error;
    } cases[] = {
        {L"C:\\Data\\File.plorx8", ERROR_PATH_NOT_FOUND},
        {L"d:\\", ERROR_PATH_NOT_FOUND},
        {L"C:relative.txt", ERROR_PATH_NOT_FOUND},
        {L"\\\\server\\share\\a.b.c", ERROR_PATH_NOT_FOUND},
        {L"//server/share", ERROR_PATH_NOT_FOUND},
        {L"", ERROR_PATH_NOT_FOUND},
        {nullptr, ERROR_INVALID_PARAMETER},
    };
    for (const auto& c : cases) {
        // Several rows expect the same code, so without this reset an error left by the row before
        // could satisfy the check.
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(NativePathFromWindows(c.program).has_value()) << (c.program ? c.program : L"(none)");
        EXPECT_EQ(GetLastError(), c.error) << (c.program ? c.program : L"(none)");
    }
}

TEST(NativePath, NativePathsComeBackInTheProgramsConvention)
{
    // The way back is not an exact inverse. A run of leading slashes shrinks to one, so "//srv/x"
    // becomes "\srv\x" and does not come out looking like a share.
    const struct {
        const char* native;
        const wchar_t* program;
    } cases[] = {
        {"/home/user/Data/File.plorx8", L"\\home\\user\\Data\\File.plorx8"},
        {"/home/user/Log/", L"\\home\\user\\Log\\"},
        {"/", L"\\"},
        {"Log/Log.htm", L"Log\\Log.htm"},
        {"//srv/x", L"\\srv\\x"},
        {"///", L"\\"},
        {"/tmp/\xC3\x89t\xC3\xA9", L"\\tmp\\\u00C9t\u00E9"},
        {"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowsPathFromNative(c.native), c.program) << c.native;
}

TEST(NativePath, SplitsAtTheLastSlash)
{
    // The dividing slash belongs to neither part, except at the root, where "/a.txt" gives the
    // folder "/". A path without a slash gets the folder ".", so the folder is not empty in any
    // row.
    const struct {
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {
        {"/tmp/x/*.txt", "/tmp/x", "*.txt"},
        {"/tmp/x/", "/tmp/x", ""},
        {"/a.txt", "/", "a.txt"},
        {"/", "/", ""},
        {"a.txt", ".", "a.txt"},
        {"Log/a", "Log", "a"},
    };
    for (const auto& c : cases) {
        const NativePathParts parts = SplitNativePath(c.path);
        EXPECT_EQ(parts.folder, c.folder) << c.path;
        EXPECT_EQ(parts.name, c.name) << c.path;
    }
}
