/*
 * Checks registration, lookup and alteration of window classes, and the registration of messages
 * by name. Most tests register a class with a procedure that only forwards to the default one,
 * then read the description back or change it through windows of that class. Failures are checked
 * by the return value and by the last error, which is usually reset beforehand so that an old code
 * cannot pass for a new one. Registered classes are not removed, so each test uses class names of
 * its own.
 */
#include "platform/gdi/SystemColors.h"
#include "platform/ui/AtomTable.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/win/ErrorCodes.h"
#include "tests/support/TextOfThisRun.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <string>

namespace {

LRESULT Plain(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

TEST(WindowClass, AClassIsRegisteredOnceAndDescribedBack)
{
    WNDCLASS description;
    description.style = 0x0008;
    description.lpfnWndProc = &Plain;
    const std::wstring name = TextOfThisRun(L"VantorClassTestGrid");
    description.lpszClassName = name.c_str();
    const ATOM atom = RegisterClass(&description);
    // Atoms for names start at 0xC000, and 0 would mean the registration failed.
    EXPECT_GE(atom, 0xC000);

    const auto inCase = [&name](bool upper) {
        std::wstring changed = name;
        for (wchar_t& c : changed)
            c = static_cast<wchar_t>(upper ? std::towupper(c) : std::towlower(c));
        return changed;
    };
    SetLastError(ERROR_SUCCESS);
    const std::wstring upper = inCase(true);
    // Only the name changes, so the refusal comes from the name differing in case alone. The
    // description holds a bare pointer, which is why the changed text is kept in a variable of its
    // own.
    description.lpszClassName = upper.c_str();
    EXPECT_EQ(RegisterClass(&description), 0) << "names compare without case";
    EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);

    WNDCLASS found;
    const std::wstring lower = inCase(false);
    const wchar_t* const asked = lower.c_str();
    ASSERT_TRUE(GetClassInfo(nullptr, asked, &found));
    EXPECT_EQ(found.style, 0x0008u);
    EXPECT_EQ(found.lpfnWndProc, &Plain);
    // Compares pointers, not text: the name handed back is the very pointer asked with, so it
    // lives only as long as the caller's string.
    EXPECT_EQ(found.lpszClassName, asked);
    EXPECT_FALSE(GetClassInfo(nullptr, L"VantorClassTestMissing", &found));
    EXPECT_EQ(GetLastError(), ERROR_CLASS_DOES_NOT_EXIST);
}

TEST(WindowClass, TheExtendedFormKeepsTheCursorIconsAndBrush)
{
    // Made-up handle values are enough here, since the test only compares what comes back and
    // creates no window that would draw with them.
    const auto cursor = reinterpret_cast<HCURSOR>(0x10001);
    const auto icon = reinterpret_cast<HICON>(0x10002);
    const auto smallIcon = reinterpret_cast<HICON>(0x10003);
    // A system colour stands in for a brush as its index plus one, because index 0 is a colour too
    // and a null brush means none.
    const auto face = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    WNDCLASSEX description;
    description.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS | CS_DROPSHADOW;
    description.lpfnWndProc = &Plain;
    description.hIcon = icon;
    description.hCursor = cursor;
    description.hbrBackground = face;
    const std::wstring name = TextOfThisRun(L"VantorClassTestExtended");
    description.lpszClassName = name.c_str();
    description.hIconSm = smallIcon;
    ASSERT_NE(RegisterClassEx(&description), 0);

    WNDCLASSEX found;
    ASSERT_TRUE(GetClassInfoEx(nullptr, name.c_str(), &found));
    EXPECT_EQ(found.style, description.style) << "kept as given";
    EXPECT_EQ(found.hIcon, icon);
    EXPECT_EQ(found.hCursor, cursor);
    EXPECT_EQ(found.hbrBackground, face);
    EXPECT_EQ(found.hIconSm, smallIcon);
    WNDCLASS plain;
    ASSERT_TRUE(GetClassInfo(nullptr, name.c_str(), &plain));
    EXPECT_EQ(plain.hbrBackground, face) << "the short form tells the brush too";

    description.lpszClassName = L"VantorClassTestWrongSize";
    // The name is new and the other fields were accepted a moment ago, so the size of the shorter
    // structure is the one reason left for the refusal.
    description.cbSize = sizeof(WNDCLASS);
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(RegisterClassEx(&description), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(WindowClass, ClassWordsChangeForEveryWindowOfTheClass)
{
    WNDCLASS description;
    description.lpfnWndProc = &Plain;
    description.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNSHADOW + 1));
    description.lpszClassName = L"VantorClassTestWords";
    RegisterClass(&description);
    const auto create = [] {
        return CreateWindowEx(0, L"VantorClassTestWords", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    };
    // Two windows of one class, so that a value set through one can be read through the other.
    const HWND first = create();
    const HWND second = create();
    const struct {
        int index;
        ULONG_PTR before;
        ULONG_PTR after;
    } cases[] = {
        {GCLP_HBRBACKGROUND, COLOR_BTNSHADOW + 1, 0x20004},
        {GCLP_HCURSOR, 0, 0x20005},
        {GCLP_HICONSM, 0, 0x20006},
    };
    // Each round puts the old value back. For the brush, COLOR_BTNSHADOW + 1 is returned as
    // 0x20004 goes in through the first window, and the second window reads 0x20004. The 32-bit
    // call through the second then returns 0x20004 and restores the old value, which the first
    // window reads. The values fit 32 bits, so the narrowing casts lose nothing.
    for (const auto& c : cases) {
        EXPECT_EQ(SetClassLongPtr(first, c.index, static_cast<LONG_PTR>(c.after)), c.before) << c.index;
        EXPECT_EQ(GetClassLongPtr(second, c.index), c.after) << c.index;
        EXPECT_EQ(SetClassLong(second, c.index, static_cast<LONG>(c.before)), static_cast<DWORD>(c.after)) << c.index;
        EXPECT_EQ(GetClassLong(first, c.index), static_cast<DWORD>(c.before)) << c.index;
    }
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetClassLongPtr(first, -99), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
    DestroyWindow(first);
    DestroyWindow(second);
    SetLastError(ERROR_SUCCESS);
    // Class words are reached through a window, so a destroyed handle fails even though the index
    // is a good one.
    EXPECT_EQ(SetClassLongPtr(first, GCLP_HCURSOR, 1), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST(WindowClass, IncompleteClassesAreRefused)
{
    const struct {
        const char* missing;
        WNDPROC procedure;
        LPCTSTR name;
    } cases[] = {
        {"a procedure", nullptr, L"VantorClassTestNoProcedure"},
        {"a name", &Plain, nullptr},
        {"a name's text", &Plain, L""},
    };
    // Each case leaves out one required part and keeps the other, so every refusal has a single
    // cause. A null name and an empty one are refused alike.
    for (const auto& c : cases) {
        WNDCLASS description;
        description.lpfnWndProc = c.procedure;
        description.lpszClassName = c.name;
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(RegisterClass(&description), 0) << c.missing;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER) << c.missing;
    }
    EXPECT_EQ(RegisterClass(nullptr), 0);
}

TEST(WindowClass, RegisteredMessagesAreSharedByName)
{
    const UINT taskbar = RegisterWindowMessage(L"TaskbarCreated");
    // Registered messages take numbers from 0xC000 to 0xFFFF, above the WM_APP range, so they
    // cannot collide with an application's private messages.
    EXPECT_GE(taskbar, 0xC000u);
    EXPECT_LE(taskbar, 0xFFFFu);
    // Names compare without case here as well, so both spellings give the same number.
    EXPECT_EQ(RegisterWindowMessage(L"taskbarcreated"), taskbar);
    EXPECT_NE(RegisterWindowMessage(L"VantorClassTestOther"), taskbar);
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(RegisterWindowMessage(L""), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegisterWindowMessage(nullptr), 0u);
}
