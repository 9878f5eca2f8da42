#include "platform/gdi/Font.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/controls/Edit.h"
#include "tests/platform/ui/controls/EditFixture.h"
#include "tests/support/gdi/TestFonts.h"
#include "tests/support/ui/InputScript.h"

#include <gtest/gtest.h>

namespace {

class EditMouseTest : public testing::Test {
protected:
    void SetUp() override
    {
        const LOGFONTW description = TestLogFont(L"Tahoma", -13);
        font = CreateFontIndirectW(&description);
        edit = host.AddEdit(ES_AUTOHSCROLL, 0, L"one two three");
        SendMessage(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    void TearDown() override
    {
        DestroyWindow(edit);
        DeleteObject(font);
    }

    // The client point of the caret before the character, a little to its right, and on the screen.
    POINT ClientPointOf(std::size_t position) const
    {
        const auto answer = static_cast<DWORD>(SendMessage(edit, EM_POSFROMCHAR, position, 0));
        return POINT{static_cast<SHORT>(LOWORD(answer)) + 1, static_cast<SHORT>(HIWORD(answer)) + 5};
    }
    POINT ScreenPointOf(std::size_t position) const
    {
        POINT at = ClientPointOf(position);
        ClientToScreen(edit, &at);
        return at;
    }

    EditHost host;
    HFONT font = nullptr;
    HWND edit = nullptr;
};

}  // namespace

TEST_F(EditMouseTest, ADragSelectsWithTheCaptureAndFocusesTheEdit)
{
    Drag(ScreenPointOf(1), ScreenPointOf(6));
    PumpUntilIdle();
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(SelectionOf(edit), std::make_pair(DWORD{1}, DWORD{6}));
    EXPECT_EQ(GetCapture(), nullptr) << "released with the button";
    EXPECT_EQ(host.Count(EN_SETFOCUS), 1);
    EXPECT_EQ(host.Count(EN_CHANGE), 0);
}

TEST_F(EditMouseTest, ADoubleClickSelectsTheWordAndShiftClickExtends)
{
    DoubleClick(ScreenPointOf(5));
    PumpUntilIdle();
    EXPECT_EQ(SelectionOf(edit), std::make_pair(DWORD{4}, DWORD{7}));
    Click(ScreenPointOf(2));
    PumpUntilIdle();
    Key(host.Window(), {VK_SHIFT, true});
    Click(ScreenPointOf(9));
    Key(host.Window(), {VK_SHIFT, false});
    PumpUntilIdle();
    EXPECT_EQ(SelectionOf(edit), std::make_pair(DWORD{2}, DWORD{9}));
}

TEST_F(EditMouseTest, CharFromPosAndPosFromCharAgree)
{
    for (const std::size_t position : {0u, 3u, 8u, 13u}) {
        const POINT at = ClientPointOf(position);
        const auto answer = static_cast<DWORD>(SendMessage(edit, EM_CHARFROMPOS, 0, MAKELPARAM(at.x, at.y)));
        EXPECT_EQ(LOWORD(answer), position);
        EXPECT_EQ(HIWORD(answer), 0) << "the first line";
    }
    EXPECT_EQ(SendMessage(edit, EM_POSFROMCHAR, 14, 0), -1) << "past the end";
    EXPECT_EQ(SendMessage(edit, EM_GETLINECOUNT, 0, 0), 1);
}
