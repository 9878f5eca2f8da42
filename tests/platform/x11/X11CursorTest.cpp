#include "platform/gdi/ArgbImage.h"
#include "platform/gdi/PngCodec.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/WindowLifetime.h"
#include "platform/ui/WindowMessages.h"
#include "platform/ui/WindowState.h"
#include "platform/ui/WindowStyles.h"
#include "platform/win/Resources.h"
#include "tests/platform/x11/VirtualDisplay.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <xcb/xfixes.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace x11::test;

namespace {

constexpr WORD kProgramCursorId = 61101;

// A 4 x 3 picture of a few colours and alphas, its hot spot at (1, 2).
ArgbImage ProgramCursorPicture()
{
    ArgbImage picture(4, 3);
    const std::uint32_t colours[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0x00000000u, 0xFFFFFFFFu, 0xFF000000u};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x)
            picture.At(x, y) = colours[static_cast<std::size_t>(x + y) % std::size(colours)];
    }
    return picture;
}

HCURSOR ProgramCursor()
{
    static const std::vector<BYTE> png = *EncodePng(ProgramCursorPicture());
    static const BYTE hotSpot[] = {'1', ',', '2'};
    static const ProgramResource resources[] = {
        ProgramResource{L"#1", L"#61101", png.data(), static_cast<DWORD>(png.size())},
        ProgramResource{L"#12", L"#61101", hotSpot, static_cast<DWORD>(sizeof hotSpot)},
    };
    static const bool registered = RegisterProgramResources(resources);
    (void)registered;
    return LoadCursorW(nullptr, MAKEINTRESOURCE(kProgramCursorId));
}

}  // namespace

TEST(X11CursorTest, AProgramCursorShowsItsPictureAndHotSpot)
{
    const HCURSOR cursor = ProgramCursor();
    ASSERT_NE(cursor, nullptr);
    ScriptedWindow pointed([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_SETCURSOR) {
            SetCursor(cursor);
            return TRUE;
        }
        return std::nullopt;
    });
    const HWND window = pointed.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{1000, 100, 1100, 200});
    SetWindowText(window, L"Cursor");
    ASSERT_TRUE(PumpUntil([] { return XWindowTitled("Cursor") != 0; }));
    RunCommand("xdotool mousemove 1050 150");
    ASSERT_TRUE(PumpUntil([&] { return GetCursor() == cursor; }));

    xcb_connection_t* const connection = xcb_connect(nullptr, nullptr);
    std::free(xcb_xfixes_query_version_reply(connection, xcb_xfixes_query_version(connection, 4, 0), nullptr));
    const ArgbImage expected = ProgramCursorPicture();
    bool same = false;
    PumpUntil([&] {
        xcb_xfixes_get_cursor_image_reply_t* const image =
            xcb_xfixes_get_cursor_image_reply(connection, xcb_xfixes_get_cursor_image(connection), nullptr);
        if (!image)
            return false;
        const std::uint32_t* const pixels = xcb_xfixes_get_cursor_image_cursor_image(image);
        same = image->width == 4 && image->height == 3 && image->xhot == 1 && image->yhot == 2
               && std::equal(expected.pixels.begin(), expected.pixels.end(), pixels);
        std::free(image);
        return same;
    });
    EXPECT_TRUE(same) << "the display's cursor is the picture, premultiplied as its alpha is 0 or 255";

    ShowCursor(FALSE);
    EXPECT_TRUE(PumpUntil([&] {
        xcb_xfixes_get_cursor_image_reply_t* const image =
            xcb_xfixes_get_cursor_image_reply(connection, xcb_xfixes_get_cursor_image(connection), nullptr);
        const std::uint32_t* const pixels = image ? xcb_xfixes_get_cursor_image_cursor_image(image) : nullptr;
        const bool empty = pixels && std::all_of(pixels, pixels + image->width * image->height,
                                         [](std::uint32_t pixel) { return pixel == 0; });
        std::free(image);
        return empty;
    })) << "a hidden cursor shows nothing";
    ShowCursor(TRUE);
    xcb_disconnect(connection);
    DestroyWindow(window);
}
