/*
 * Takes a cursor from program resources to the X server and reads it back. A small picture is
 * encoded as PNG and registered with its hot spot, then loaded by id and set by a window when the
 * pointer enters it. A separate xcb connection asks the server for the cursor it displays, which
 * is compared with the same picture and then checked again while hidden. The window must be up
 * before the pointer moves, and the cursor current before the server is asked.
 */
#include "platform/gdi/images/ArgbImage.h"
#include "platform/gdi/images/PngCodec.h"
#include "platform/ui/input/Cursor.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/win/Resources.h"
#include "tests/platform/x11/VirtualDisplay.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <xcb/xfixes.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <span>
#include <string>
#include <vector>

using namespace x11::test;

namespace {

// Must match the name #61101 in the resource table below, or the load finds no cursor.
constexpr WORD kProgramCursorId = 61101;

// A 4 x 3 picture of a few colours and alphas, its hot spot at (1, 2).
ArgbImage ProgramCursorPicture()
{
    ArgbImage picture(4, 3);
    // x + y runs from 0 to 5, so each of the six colours appears. Alphas are only 0 or 255 and the
    // clear pixel is all zero, so premultiplying changes no value.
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
    // The text 1,2 as three bytes with no terminator; the size passed on is therefore exactly 3.
    static const BYTE hotSpot[] = {'1', ',', '2'};
    // Type #1 is a cursor's image and #12 its group; here the group entry carries just the hot
    // spot.
    static const ProgramResource resources[] = {
        ProgramResource{L"#1", L"#61101", png.data(), static_cast<DWORD>(png.size())},
        ProgramResource{L"#12", L"#61101", hotSpot, static_cast<DWORD>(sizeof hotSpot)},
    };
    // A static initialiser runs once, so a second call registers nothing again.
    static const bool registered = RegisterProgramResources(resources);
    (void)registered;
    return LoadCursorW(nullptr, MAKEINTRESOURCE(kProgramCursorId));
}

bool HasExtension(xcb_connection_t* connection, const std::string& name)
{
    // The reply is null when the request fails, which counts as absent; the caller owns it and
    // must free it.
    xcb_query_extension_reply_t* const reply = xcb_query_extension_reply(
        connection, xcb_query_extension(connection, static_cast<std::uint16_t>(name.size()), name.data()), nullptr);
    const bool present = reply && reply->present;
    std::free(reply);
    return present;
}

}  // namespace

TEST(X11CursorTest, AProgramCursorShowsItsPictureAndHotSpot)
{
    const HCURSOR cursor = ProgramCursor();
    ASSERT_NE(cursor, nullptr);
    ScriptedWindow pointed([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_SETCURSOR) {
            // Returning TRUE ends the message's handling, so the class cursor does not replace
            // this one.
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
    // XFixes expects a client to negotiate its version before any other request.
    std::free(xcb_xfixes_query_version_reply(connection, xcb_xfixes_query_version(connection, 4, 0), nullptr));
    // Whether the display's cursor passes the check, within the time.
    const auto cursorShows = [&](const std::function<bool(const xcb_xfixes_get_cursor_image_reply_t& image,
                                     std::span<const std::uint32_t> pixels)>& check) {
        // Each round fetches a fresh image, as the server may still show the previous cursor. The
        // pixels lie inside the reply, so the check must finish before it is freed.
        return PumpUntil([&] {
            xcb_xfixes_get_cursor_image_reply_t* const image =
                xcb_xfixes_get_cursor_image_reply(connection, xcb_xfixes_get_cursor_image(connection), nullptr);
            const bool passes = image
                                && check(*image, std::span(xcb_xfixes_get_cursor_image_cursor_image(image),
                                                     static_cast<std::size_t>(image->width * image->height)));
            std::free(image);
            return passes;
        });
    };
    const ArgbImage expected = ProgramCursorPicture();
    const bool render = HasExtension(connection, "RENDER");
    EXPECT_TRUE(cursorShows([&](const xcb_xfixes_get_cursor_image_reply_t& image, std::span<const std::uint32_t> pixels) {
        if (image.width != 4 || image.height != 3 || image.xhot != 1 || image.yhot != 2)
            return false;
        // Without RENDER, a cursor of one bit shows where the picture is opaque.
        return render ? std::ranges::equal(expected.pixels, pixels)
                      : std::ranges::equal(expected.pixels, pixels, [](std::uint32_t want, std::uint32_t shown) {
                            // Only clear against not clear is compared: 0xFFFF0000 shifted gives
                            // 0xFF and matches any shown pixel whose alpha is not 0.
                            return (want >> 24 == 0) == (shown >> 24 == 0);
                        });
    })) << (render ? "the picture, premultiplied as its alpha is 0 or 255" : "the picture's shape in one bit");

    ShowCursor(FALSE);
    EXPECT_TRUE(cursorShows([](const xcb_xfixes_get_cursor_image_reply_t&, std::span<const std::uint32_t> pixels) {
        return std::ranges::all_of(pixels, [](std::uint32_t pixel) { return pixel == 0; });
    })) << "a hidden cursor shows nothing";
    // ShowCursor counts, so this balances the FALSE above and leaves the cursor visible for later
    // tests.
    ShowCursor(TRUE);
    xcb_disconnect(connection);
    DestroyWindow(window);
}
