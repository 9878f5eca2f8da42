/*
 * Paints a mark through the device context that BeginPaint gives a WS_EX_LAYOUTRTL window, then
 * looks for it at the right end of the rendered image. The window procedure stores the context's
 * layout in a captured local, which the test body reads once RenderWindow has returned.
 */
#include "platform/gdi/Brush.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/Mapping.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/painting/Painting.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/painting/WindowRendering.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kMirroredWindowMark = RGB(90, 10, 160);

}  // namespace

TEST(MirroredWindowContext, ARightToLeftWindowsContextsDrawFromTheRightEdge)
{
    // Starts as the value GetLayout gives on failure, so the later comparison cannot pass if
    // WM_PAINT never arrived.
    DWORD layout = GDI_ERROR;
    ScriptedWindow script([&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_PAINT)
            return std::nullopt;
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(window, &paint);
        layout = GetLayout(dc);
        const HBRUSH brush = CreateSolidBrush(kMirroredWindowMark);
        const RECT mark{0, 0, 10, 5};
        FillRect(dc, &mark, brush);
        DeleteObject(brush);
        EndPaint(window, &paint);
        return 0;
    });
    const HWND window = script.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{9300, 9300, 9400, 9320}, 0, WS_EX_LAYOUTRTL);
    const auto image = RenderWindow(window);
    ASSERT_TRUE(image);
    EXPECT_EQ(layout, LAYOUT_RTL);
    // The window is 100 wide, so logical columns 0 to 9 land on image columns 99 down to 90, and
    // 89 is the first one outside the mark.
    for (const int x : {0, 89}) {
        EXPECT_NE(image->At(x, 0), PixelOf(kMirroredWindowMark)) << x;
    }
    for (const int x : {90, 99}) {
        EXPECT_EQ(image->At(x, 4), PixelOf(kMirroredWindowMark)) << x;
    }
    const HDC dc = GetWindowDC(window);
    EXPECT_EQ(GetLayout(dc), LAYOUT_RTL) << "the whole window's too";
    ReleaseDC(window, dc);
    DestroyWindow(window);
}
