/*
 * Prints a hidden window with a frame into a bitmap, then shows the window and compares its
 * rendering with the print, byte for byte. The messages seen while printing are checked as well,
 * and so are the calls that must be refused.
 */
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/painting/WindowRendering.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/win/ErrorCodes.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

TEST(PrintWindow, AHiddenFramedWindowPrintsAsItRendersShown)
{
    FilledWindow filled(RGB(0x20, 0x90, 0x40));
    const HWND window = filled.Create(nullptr, WS_CAPTION | WS_THICKFRAME, RECT{100, 100, 160, 150});
    DrainMessages();
    filled.ClearSeen();
    const HDC dc = CreateCompatibleDC(nullptr);
    // As large as the whole window with its frame: 160 - 100 by 150 - 100.
    const HBITMAP bitmap = CreateBitmap(60, 50, 1, 32, nullptr);
    const HGDIOBJ previous = SelectObject(dc, bitmap);
    ASSERT_TRUE(PrintWindow(window, dc, 0));
    // BeginPaint, inside WM_PAINT, sends the other two.
    EXPECT_EQ(filled.Script().Seen({WM_NCPAINT, WM_ERASEBKGND, WM_PAINT}),
        (std::vector<UINT>{WM_PAINT, WM_NCPAINT, WM_ERASEBKGND}));
    EXPECT_FALSE(IsWindowVisible(window)) << "printing does not show it";

    ShowWindow(window, SW_SHOW);
    DrainMessages();
    const auto shown = RenderWindow(window);
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->Width() * shown->Height(), 60 * 50);
    BITMAPINFO info{};
    info.bmiHeader.biWidth = 60;
    // A negative height asks for the rows from the top down, the order in which they are compared
    // with the rendering.
    info.bmiHeader.biHeight = -50;
    info.bmiHeader.biBitCount = 32;
    std::vector<std::uint32_t> printed(60 * 50);
    ASSERT_EQ(GetDIBits(dc, bitmap, 0, 50, printed.data(), &info, DIB_RGB_COLORS), 50);
    EXPECT_EQ(std::memcmp(shown->Data(), printed.data(), printed.size() * 4), 0);
    // Some pixels, but not all, have the fill colour; an empty print, or one without a frame,
    // would fail here.
    const auto client = std::ranges::count(printed, PixelOf(RGB(0x20, 0x90, 0x40)));
    EXPECT_GT(client, 0) << "the client area is there";
    EXPECT_LT(client, 60 * 50) << "and the frame around it";

    EXPECT_FALSE(PrintWindow(window, dc, 1)) << "only the whole window";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(PrintWindow(window, nullptr, 0));
    DestroyWindow(window);
    EXPECT_FALSE(PrintWindow(window, dc, 0)) << "a window that has gone";
    // A bitmap can't be deleted while it is selected into a context, so the old one goes back
    // first.
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
}
