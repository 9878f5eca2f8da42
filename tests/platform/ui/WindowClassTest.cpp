#include "platform/ui/AtomTable.h"
#include "platform/ui/WindowClass.h"
#include "platform/ui/WindowProcedure.h"
#include "platform/win/ErrorCodes.h"

#include <gtest/gtest.h>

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
    description.lpszClassName = L"VantorClassTestGrid";
    const ATOM atom = RegisterClass(&description);
    EXPECT_GE(atom, 0xC000);

    SetLastError(ERROR_SUCCESS);
    description.lpszClassName = L"VANTORCLASSTESTGRID";
    EXPECT_EQ(RegisterClass(&description), 0) << "names compare without case";
    EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);

    WNDCLASS found;
    const wchar_t* const asked = L"vantorclasstestgrid";
    ASSERT_TRUE(GetClassInfo(nullptr, asked, &found));
    EXPECT_EQ(found.style, 0x0008u);
    EXPECT_EQ(found.lpfnWndProc, &Plain);
    EXPECT_EQ(found.lpszClassName, asked);
    EXPECT_FALSE(GetClassInfo(nullptr, L"VantorClassTestMissing", &found));
    EXPECT_EQ(GetLastError(), ERROR_CLASS_DOES_NOT_EXIST);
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
    EXPECT_GE(taskbar, 0xC000u);
    EXPECT_LE(taskbar, 0xFFFFu);
    EXPECT_EQ(RegisterWindowMessage(L"taskbarcreated"), taskbar);
    EXPECT_NE(RegisterWindowMessage(L"VantorClassTestOther"), taskbar);
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(RegisterWindowMessage(L""), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegisterWindowMessage(nullptr), 0u);
}
