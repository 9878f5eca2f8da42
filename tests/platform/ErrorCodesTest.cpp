/*
 * Checks that the last error is kept per thread, that errno values become Win32 codes, and that
 * text survives the way between wide strings and UTF-8.
 */
#include "platform/win/ErrorCodes.h"
#include "platform/win/NativeText.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <thread>

TEST(ErrorCodes, LastErrorBelongsToTheThread)
{
    SetLastError(ERROR_ACCESS_DENIED);
    // Starts at 1, so that a 0 afterwards must come from the other thread.
    DWORD seenByOther = 1;
    std::thread([&] { seenByOther = GetLastError(); }).join();
    EXPECT_EQ(seenByOther, ERROR_SUCCESS);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST(ErrorCodes, ErrnoMapsToTheWin32Codes)
{
    const struct {
        int error;
        DWORD expected;
    } cases[] = {
        {ENOENT, 2}, {ENOTDIR, 3}, {EACCES, 5}, {EPERM, 5}, {EBUSY, 32}, {EEXIST, 183}, {ENOSPC, 112},
        {ENOTEMPTY, 145}, {EINVAL, 87}, {0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Win32ErrorFromErrno(c.error), c.expected) << "errno " << c.error;
}

TEST(NativeText, RoundTripsEveryPlane)
{
    const std::wstring text = L"Room 9 \u05D0\u05D1 \u00E9 \U0001F600";
    EXPECT_EQ(Utf8ToWide(WideToUtf8(text)), text);
    EXPECT_EQ(WideToUtf8(L"\U0001F600"), "\xF0\x9F\x98\x80");
    // The byte 0xFF never occurs in UTF-8 and becomes one U+FFFD. Splitting the literals keeps the
    // b from being read as a hex digit.
    EXPECT_EQ(Utf8ToWide("a\xFF" "b"), L"a\xFFFD" L"b");
}
