/*
 * Checks that temporary objects made by FromHandle for windows, device contexts, menus and GDI
 * handles are deleted when the thread is idle, while the handles themselves survive. It counts
 * live memory blocks before the lookups and after each kind of idle step. The handles are created
 * before counting starts, so the difference comes from the lookups alone.
 */
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/Menu.h"
#include "platform/mfc/WinThread.h"
#include "platform/mfc/Wnd.h"

#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/Pen.h"
#include "platform/ui/menus/Menu.h"
#include "platform/ui/painting/Painting.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "tests/support/CountingNew.h"

#include <gtest/gtest.h>

#include <vector>

namespace wnd_temporaries_test {

LRESULT PlainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(window, message, wParam, lParam);
}

TEST(WndTemporaries, TheObjectsMadeForHandlesWithoutOneGoAtTheThreadsIdleTime)
{
    WNDCLASS description;
    description.lpfnWndProc = &PlainProcedure;
    description.lpszClassName = L"WndTemporariesTest.Plain";
    RegisterClass(&description);
    std::vector<HWND> windows;
    for (int i = 0; i < 8; ++i)
        windows.push_back(CreateWindowEx(0, description.lpszClassName, L"", 0, 0, 0, 10, 10, nullptr, nullptr,
            nullptr, nullptr));
    const HMENU menu = CreatePopupMenu();
    const HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    const HDC dc = GetDC(windows.front());
    CWinThread thread;
    // What earlier work of this thread left goes first.
    thread.OnIdle(1);

    // Taken after the vector is filled and older temporaries are cleared, as either would
    // otherwise shift the count.
    const long before = test::LiveBlocks();
    for (const HWND window : windows)
        ASSERT_NE(CWnd::FromHandle(window), nullptr);
    ASSERT_NE(CDC::FromHandle(dc), nullptr);
    ASSERT_NE(CMenu::FromHandle(menu), nullptr);
    ASSERT_NE(CGdiObject::FromHandle(pen), nullptr);
    EXPECT_GT(test::LiveBlocks(), before);
    // True asks for another idle step. The temporaries go in the step with count 1, which returns
    // false because nothing is left to do.
    EXPECT_TRUE(thread.OnIdle(0)) << "the first step leaves them";
    EXPECT_FALSE(thread.OnIdle(1)) << "the second step is the last";
    EXPECT_EQ(test::LiveBlocks(), before);

    for (const HWND window : windows)
        EXPECT_TRUE(IsWindow(window));
    EXPECT_TRUE(IsMenu(menu));
    // With a null buffer GetObject returns the size needed, which is 0 for a handle that no longer
    // exists.
    EXPECT_NE(GetObject(pen, 0, nullptr), 0) << "the handles stay";
    ReleaseDC(windows.front(), dc);
    DeleteObject(pen);
    DestroyMenu(menu);
    for (const HWND window : windows)
        DestroyWindow(window);
}

}  // namespace wnd_temporaries_test
