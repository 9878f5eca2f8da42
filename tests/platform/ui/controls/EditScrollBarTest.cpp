#include "platform/gdi/Font.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/ui/scrolling/ScrollBars.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/Edit.h"
#include "tests/platform/ui/controls/EditFixture.h"
#include "tests/support/gdi/TestFonts.h"
#include "tests/support/ui/InputScript.h"

#include <gtest/gtest.h>

TEST(EditScrollBar, AMultiLineEditKeepsItsBarWithItsLines)
{
    EditHost host;
    const LOGFONTW description = TestLogFont(L"Tahoma", -13);
    const HFONT font = CreateFontIndirectW(&description);
    const HWND edit = host.AddEdit(ES_MULTILINE | WS_VSCROLL, 0, L"", RECT{10, 10, 210, 80});
    SendMessage(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    RECT client{};
    GetClientRect(edit, &client);
    EXPECT_EQ(client.right, 200 - GetSystemMetrics(SM_CXVSCROLL)) << "shown, disabled, while all fits";

    SetWindowText(edit, L"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10");
    SendMessage(edit, EM_SETSEL, 0, 0);
    SCROLLINFO info{.fMask = SIF_ALL};
    ASSERT_TRUE(GetScrollInfo(edit, SB_VERT, &info));
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, 9);
    ASSERT_GT(info.nPage, 1u);
    ASSERT_LT(info.nPage, 10u);
    EXPECT_EQ(info.nPos, 0);

    RECT rect{};
    GetWindowRect(edit, &rect);
    Click(POINT{rect.right - 5, rect.bottom - 5});
    PumpUntilIdle();
    EXPECT_EQ(GetScrollPos(edit, SB_VERT), 1) << "the down arrow scrolled a line";

    SendMessage(edit, WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(GetScrollPos(edit, SB_VERT), 10 - static_cast<int>(info.nPage));
    SendMessage(edit, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 2), 0);
    EXPECT_EQ(GetScrollPos(edit, SB_VERT), 2);
    DestroyWindow(edit);
    DeleteObject(font);
}
