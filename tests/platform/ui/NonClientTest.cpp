/*
 * Checks how much of a window its frame takes, where window and client contexts may draw, and
 * which colours the default frame has. Expected sizes are mostly summed from system metrics as
 * insets, which a test compares with the client area and its place on the screen. Scripted windows
 * step into the messages that decide the frame: they answer WM_NCCALCSIZE, alter a style while it
 * changes, or record what was sent. Painting is judged by reading single pixels back from the
 * window's surface.
 */
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/SystemColors.h"
#include "platform/ui/display/BackEnd.h"
#include "platform/ui/windows/NonClientArea.h"
#include "platform/ui/painting/Painting.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/painting/WindowRendering.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/win/ErrorCodes.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Where the client area starts in the window, and how far it ends before the window does.
struct FrameInsets {
    LONG left, top, right, bottom;
};

FrameInsets Around(int across, int down)
{
    return FrameInsets{across, down, across, down};
}

// Adds side by side, so a frame can be written as the sum of its parts, as in frame +
// CaptionOf(SM_CYCAPTION) + border + edge.
FrameInsets operator+(const FrameInsets& first, const FrameInsets& second)
{
    return FrameInsets{first.left + second.left, first.top + second.top, first.right + second.right,
        first.bottom + second.bottom};
}

// Takes the indexes of two system metrics, not sizes in pixels.
FrameInsets Metrics(int across, int down)
{
    return Around(GetSystemMetrics(across), GetSystemMetrics(down));
}

// The height is the index of a metric here too. A caption takes space from the top alone.
FrameInsets CaptionOf(int height)
{
    return FrameInsets{0, GetSystemMetrics(height), 0, 0};
}

// The pixel of the window at the point, in window coordinates, as it is now.
std::uint32_t PixelAt(HWND topLevel, int x, int y)
{
    // The copy holds a single pixel, so it is found at (0, 0) whatever the point was.
    return BackEnd::Current().Surface(topLevel)->Copy(RECT{x, y, x + 1, y + 1}).At(0, 0);
}

// The point is in the context's own coordinates: (0, 0) is the corner of the frame in a window
// context and the corner of the client area in a client context.
void FillPoint(HDC dc, int x, int y, COLORREF colour)
{
    const HBRUSH brush = CreateSolidBrush(colour);
    const RECT point{x, y, x + 1, y + 1};
    FillRect(dc, &point, brush);
    DeleteObject(brush);
}

}  // namespace

TEST(NonClient, TheDefaultFrameTakesWhatTheStylesAskFor)
{
    const FrameInsets border = Metrics(SM_CXBORDER, SM_CYBORDER);
    const FrameInsets frame = Metrics(SM_CXFRAME, SM_CYFRAME);
    const FrameInsets edge = Metrics(SM_CXEDGE, SM_CYEDGE);
    // The frame styles do not add up among themselves: a sizing frame with a border takes no more
    // than the sizing frame. WS_CAPTION contains WS_BORDER and WS_DLGFRAME, so it brings the frame
    // along with the caption. The edges of the extended styles are added on top.
    const struct {
        const char* name;
        DWORD style;
        DWORD exStyle;
        FrameInsets insets;
    } cases[] = {
        {"none", 0, 0, Around(0, 0)},
        {"a border", WS_BORDER, 0, border},
        {"a static edge", 0, WS_EX_STATICEDGE, border},
        {"a client edge", 0, WS_EX_CLIENTEDGE, edge},
        {"a sizing frame", WS_THICKFRAME, 0, frame},
        {"a dialog frame", WS_DLGFRAME, 0, frame},
        {"a sizing frame with a border", WS_THICKFRAME | WS_BORDER, 0, frame},
        {"a caption", WS_CAPTION, 0, frame + CaptionOf(SM_CYCAPTION)},
        {"a tool window's caption", WS_CAPTION, WS_EX_TOOLWINDOW, frame + CaptionOf(SM_CYSMCAPTION)},
        {"an overlapped window", WS_OVERLAPPEDWINDOW, 0, frame + CaptionOf(SM_CYCAPTION)},
        {"all of them", WS_CAPTION | WS_THICKFRAME, WS_EX_STATICEDGE | WS_EX_CLIENTEDGE,
            frame + CaptionOf(SM_CYCAPTION) + border + edge},
    };
    EXPECT_EQ(border.left, 1);
    EXPECT_EQ(edge.left, 2);
    for (const auto& c : cases) {
        ScriptedWindow script;
        const RECT placed{100, 50, 300, 200};
        const HWND window = script.Create(nullptr, c.style, placed, 0, c.exStyle);
        RECT client;
        GetClientRect(window, &client);
        // The window is 200 by 150. A border of 1 pixel on each side leaves 198 by 148, starting
        // at (101, 51) on the screen.
        EXPECT_EQ(client, (RECT{0, 0, 200 - c.insets.left - c.insets.right, 150 - c.insets.top - c.insets.bottom}))
            << c.name;
        POINT origin{};
        ClientToScreen(window, &origin);
        EXPECT_EQ(origin.x, 100 + c.insets.left) << c.name;
        EXPECT_EQ(origin.y, 50 + c.insets.top) << c.name;
        // Goes the other way: the client area's place on the screen, grown for the same styles,
        // has to give the placed rectangle again, so both calculations must agree on each frame.
        RECT adjusted{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
        ASSERT_TRUE(AdjustWindowRectEx(&adjusted, c.style, FALSE, c.exStyle)) << c.name;
        EXPECT_EQ(adjusted, placed) << c.name << ": the window back";
        DestroyWindow(window);
    }
    RECT thick{0, 0, 10, 10};
    AdjustWindowRect(&thick, WS_THICKFRAME, TRUE);
    RECT thin{0, 0, 10, 10};
    AdjustWindowRect(&thin, WS_BORDER, TRUE);
    // Both calls ask for a menu, which adds height only. The right edges are compared, so its size
    // plays no part.
    EXPECT_EQ(thick.right - thin.right, frame.right - border.right) << "with and without WS_THICKFRAME";
    EXPECT_EQ(GetSystemMetrics(-1), 0);
}

TEST(NonClient, TheMetricsOfScrollBarsMenuChecksAndTrackingAreSizes)
{
    for (const int index : {SM_CXVSCROLL, SM_CYHSCROLL, SM_CXHSCROLL, SM_CYVSCROLL, SM_CXHTHUMB, SM_CYVTHUMB,
             SM_CXMENUCHECK, SM_CYMENUCHECK, SM_CXMINTRACK, SM_CYMINTRACK})
        EXPECT_GT(GetSystemMetrics(index), 0) << index;
    // The smallest window the user can size still holds its frame and caption.
    RECT smallest{0, 0, 0, 0};
    // An empty rectangle grows by exactly the frame and the caption, which gives the least height
    // a window needs with no client area at all.
    AdjustWindowRectEx(&smallest, WS_OVERLAPPEDWINDOW, FALSE, 0);
    EXPECT_GE(GetSystemMetrics(SM_CYMINTRACK), smallest.bottom - smallest.top);
    EXPECT_LT(GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CXMAXTRACK));
}

TEST(NonClient, AProcedureMakesItsClientAreaFromTheMove)
{
    std::vector<WINDOWPOS> moves;
    std::vector<RECT> before;
    std::vector<LPARAM> sizes;
    ScriptedWindow script([&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_SIZE)
            sizes.push_back(lParam);
        if (message != WM_NCCALCSIZE)
            return std::nullopt;
        // With wParam FALSE, as at creation, lParam is a single RECT that holds the window on the
        // way in and the client area on the way out. There is no move to record.
        if (!wParam) {
            auto* const rect = reinterpret_cast<RECT*>(lParam);
            *rect = RECT{rect->left + 2, rect->top + 30, rect->right - 2, rect->bottom - 2};
            return 0;
        }
        // On a resize rgrc[0] brings the new window rectangle and takes the client area back,
        // rgrc[1] is the window before, and lppos is the move. For 120 by 90 at (50, 60) the
        // answer is (52, 90) to (168, 148), which is 116 by 58.
        auto* const sizing = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam);
        const WINDOWPOS& move = *sizing->lppos;
        // Copied, because the structure is the sender's and lasts no longer than the message.
        moves.push_back(move);
        before.push_back(sizing->rgrc[1]);
        sizing->rgrc[0] = RECT{move.x + 2, move.y + 30, move.x + move.cx - 2, move.y + move.cy - 2};
        return 0;
    });
    const HWND window = script.Create(nullptr, 0, RECT{100, 100, 300, 200});
    RECT client;
    GetClientRect(window, &client);
    // 200 - 2 - 2 = 196 across and 100 - 30 - 2 = 68 down.
    EXPECT_EQ(client, (RECT{0, 0, 196, 68}));
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back(), MAKELPARAM(196, 68)) << "WM_SIZE tells the client area's size";

    SetWindowPos(window, nullptr, 50, 60, 120, 90, SWP_NOZORDER);
    // Creation took the branch for a single rectangle, so the resize is the first move recorded.
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].x, 50);
    EXPECT_EQ(moves[0].y, 60);
    EXPECT_EQ(moves[0].cx, 120);
    EXPECT_EQ(moves[0].cy, 90);
    EXPECT_EQ(before[0], (RECT{100, 100, 300, 200}));
    GetClientRect(window, &client);
    EXPECT_EQ(client, (RECT{0, 0, 116, 58}));
    POINT origin{};
    ClientToScreen(window, &origin);
    EXPECT_EQ(origin.x, 52);
    EXPECT_EQ(origin.y, 90);
    EXPECT_EQ(sizes.back(), MAKELPARAM(116, 58));

    SetWindowPos(window, nullptr, 10, 10, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
    EXPECT_EQ(moves.size(), 1u) << "a move alone keeps the client area";
    DestroyWindow(window);
}

TEST(NonClient, AWindowContextStartsAtTheFrameAndAClientContextInside)
{
    ScriptedWindow script;
    // The border takes 1 pixel and the client edge 2, so the client area starts at (3, 3) and
    // measures 40 - 6 = 34 by 30 - 6 = 24.
    const HWND window = script.Create(nullptr, WS_BORDER, RECT{0, 0, 40, 30}, 0, WS_EX_CLIENTEDGE);
    const COLORREF frameColour = RGB(0xFF, 0, 0);
    const COLORREF clientColour = RGB(0, 0, 0xFF);
    // Two ways to ask for the whole window, and both must start at the frame's corner.
    for (const HDC dc : {GetWindowDC(window), GetDCEx(window, nullptr, DCX_WINDOW | DCX_CACHE)}) {
        FillPoint(dc, 0, 0, frameColour);
        EXPECT_EQ(ReleaseDC(window, dc), 1);
    }
    const HDC dc = GetDC(window);
    FillPoint(dc, 0, 0, clientColour);
    // In client coordinates this is the window's own corner, which was filled with the frame's
    // colour above. The clip has to drop this fill for that colour to survive.
    FillPoint(dc, -3, -3, clientColour);
    RECT clip;
    EXPECT_EQ(GetClipBox(dc, &clip), SIMPLEREGION);
    EXPECT_EQ(clip, (RECT{0, 0, 34, 24}));
    EXPECT_EQ(ReleaseDC(nullptr, dc), 0) << "not the screen's";
    EXPECT_EQ(ReleaseDC(window, dc), 1);
    EXPECT_EQ(ReleaseDC(window, dc), 0) << "once";
    EXPECT_EQ(PixelAt(window, 0, 0), PixelOf(frameColour)) << "the client context stays out of the frame";
    EXPECT_EQ(PixelAt(window, 3, 3), PixelOf(clientColour));

    const HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(GetClipBox(screen, &clip), NULLREGION) << "the screen's context draws nothing";
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
    // Reset first, so that the code read below must come from the call in between.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetDCEx(window, nullptr, 0x8000), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
    DestroyWindow(window);
    EXPECT_EQ(GetDC(window), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST(NonClient, AStyleChangesTheFrameOnlyWhenTheFrameIsToldOfIt)
{
    std::vector<STYLESTRUCT> changed;
    ScriptedWindow script([&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        // Only the two style messages pass a STYLESTRUCT here, so the pointer must not be followed
        // for any other message.
        auto* const change = reinterpret_cast<STYLESTRUCT*>(lParam);
        // What the procedure leaves in styleNew is what gets stored, so clearing a bit here
        // refuses that part of the change. wParam tells which of the two style values is changing.
        if (message == WM_STYLECHANGING && static_cast<int>(wParam) == GWL_EXSTYLE)
            change->styleNew &= ~WS_EX_CLIENTEDGE;
        if (message == WM_STYLECHANGED)
            changed.push_back(*change);
        return std::nullopt;
    });
    const HWND window = script.Create(nullptr, 0, RECT{0, 0, 50, 40});
    const RECT whole{0, 0, 50, 40};
    RECT client;

    EXPECT_EQ(SetWindowLongPtr(window, GWL_STYLE, WS_BORDER), 0);
    GetClientRect(window, &client);
    EXPECT_EQ(client, whole) << "without SWP_FRAMECHANGED";
    script.ClearSeen();
    // Place, size and order are all held, so SWP_FRAMECHANGED is the only reason left to work out
    // the client area again.
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    GetClientRect(window, &client);
    EXPECT_EQ(client, (RECT{0, 0, 48, 38}));
    EXPECT_EQ(script.Seen({WM_NCCALCSIZE, WM_SIZE, WM_MOVE}), (std::vector<UINT>{WM_NCCALCSIZE, WM_MOVE, WM_SIZE}))
        << "the client area moved and shrank";

    EXPECT_EQ(SetWindowLongPtr(window, GWL_EXSTYLE, WS_EX_CLIENTEDGE | WS_EX_STATICEDGE), 0);
    EXPECT_EQ(GetWindowLongPtr(window, GWL_EXSTYLE), static_cast<LONG_PTR>(WS_EX_STATICEDGE))
        << "WM_STYLECHANGING took the client edge out";
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[0].styleOld, 0u);
    EXPECT_EQ(changed[0].styleNew, WS_BORDER);
    EXPECT_EQ(changed[1].styleNew, WS_EX_STATICEDGE);
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    GetClientRect(window, &client);
    // The border and the static edge take 1 pixel each on each side: 50 - 4 = 46 and 40 - 4 = 36.
    EXPECT_EQ(client, (RECT{0, 0, 46, 36}));
    DestroyWindow(window);
}

TEST(NonClient, TheDefaultFramePaintsInTheNeutralColoursAndAgainOnActivation)
{
    ScriptedWindow script;
    const HWND window = script.Create(nullptr, WS_CAPTION, RECT{0, 0, 40, 60}, 0, WS_EX_CLIENTEDGE);
    // Paints at once, without waiting for the queue, so the pixels read below are there.
    ASSERT_TRUE(RenderWindow(window));
    const int frame = GetSystemMetrics(SM_CXFRAME);
    const int caption = frame + GetSystemMetrics(SM_CYCAPTION);
    // Points are in the coordinates of the 40 by 60 window. Row frame is the caption's first, and
    // row caption is the first below it, where the client edge begins. On the far sides a further
    // 1 is taken off, since the last pixel is at the size minus 1. The edge is dark above and left
    // and light below and right, so it looks sunken.
    const struct {
        const char* part;
        int x, y;
        int colour;
    } cases[] = {
        {"the frame", 0, 0, COLOR_BTNFACE},
        {"the caption", 20, frame, COLOR_BTNSHADOW},
        {"the client edge's top", 20, caption, COLOR_BTNSHADOW},
        {"the client edge's left", frame, 40, COLOR_BTNSHADOW},
        {"the client edge's right", 40 - frame - 1, 40, COLOR_BTNHIGHLIGHT},
        {"the client edge's bottom", 20, 60 - frame - 1, COLOR_BTNHIGHLIGHT},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PixelAt(window, c.x, c.y), PixelOf(GetSysColor(c.colour))) << c.part;

    script.ClearSeen();
    // No pumping follows, so the default procedure must have sent WM_NCPAINT before this call
    // returned.
    EXPECT_EQ(SendMessage(window, WM_NCACTIVATE, TRUE, 0), TRUE);
    EXPECT_EQ(script.Seen({WM_NCPAINT}).size(), 1u);
    DestroyWindow(window);
}
