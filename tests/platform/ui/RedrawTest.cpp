#include "platform/gdi/Brush.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/GdiHandleTable.h"
#include "platform/ui/BackEnd.h"
#include "platform/ui/Invalidation.h"
#include "platform/ui/Painting.h"
#include "platform/ui/Redraw.h"
#include "platform/ui/SendMessage.h"
#include "platform/ui/WindowLifetime.h"
#include "platform/ui/WindowMessages.h"
#include "platform/ui/WindowProcedure.h"
#include "platform/ui/WindowStyles.h"
#include "platform/win/ErrorCodes.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr COLORREF kRedrawTopColour = RGB(0x40, 0x40, 0x40);
constexpr COLORREF kRedrawMiddleColour = RGB(0xC0, 0, 0);
constexpr COLORREF kRedrawInnerColour = RGB(0, 0xC0, 0);

// A top-level window holding a middle window, which holds an inner one:
// top (0, 0, 60, 40) > middle (10, 10, 50, 30) > inner (5, 5, 15, 15).
class RedrawTest : public testing::Test {
protected:
    void SetUp() override
    {
        top = topFill.Create(nullptr, WS_VISIBLE, RECT{500, 500, 560, 540});
        middle = middleFill.Create(top, WS_CHILD | WS_VISIBLE, RECT{10, 10, 50, 30});
        inner = innerFill.Create(middle, WS_CHILD | WS_VISIBLE, RECT{5, 5, 15, 15});
        DrainMessages();
        for (FilledWindow* fill : Fills())
            fill->ClearSeen();
    }

    void TearDown() override { DestroyWindow(top); }

    std::vector<FilledWindow*> Fills() { return {&topFill, &middleFill, &innerFill}; }

    // The pixel at the point of the top-level window, as it is now.
    std::uint32_t Pixel(int x, int y) const
    {
        return BackEnd::Current().Surface(top)->Copy(RECT{x, y, x + 1, y + 1}).At(0, 0);
    }

    static int PaintsIn(const std::vector<UINT>& messages)
    {
        return static_cast<int>(std::count(messages.begin(), messages.end(), WM_PAINT));
    }

    FilledWindow topFill{kRedrawTopColour};
    FilledWindow middleFill{kRedrawMiddleColour};
    FilledWindow innerFill{kRedrawInnerColour};
    HWND top = nullptr;
    HWND middle = nullptr;
    HWND inner = nullptr;
};

}  // namespace

TEST_F(RedrawTest, WithDrawingOffNothingPaintsUntilTheCallerInvalidates)
{
    InvalidateRect(inner, nullptr, FALSE);
    SendMessage(middle, WM_SETREDRAW, FALSE, 0);
    EXPECT_FALSE(GetUpdateRect(inner, nullptr, FALSE)) << "what waited is dropped";
    InvalidateRect(middle, nullptr, TRUE);
    InvalidateRect(inner, nullptr, TRUE);
    EXPECT_EQ(PaintsIn(DrainMessages()), 0);

    const HDC dc = GetDC(inner);
    const HBRUSH white = CreateSolidBrush(RGB(0xFF, 0xFF, 0xFF));
    const RECT all{0, 0, 10, 10};
    FillRect(dc, &all, white);
    ReleaseDC(inner, dc);
    DeleteObject(white);
    EXPECT_EQ(Pixel(16, 16), PixelOf(kRedrawInnerColour)) << "a context of a window whose drawing is off";

    InvalidateRect(top, nullptr, TRUE);
    EXPECT_EQ(PaintsIn(DrainMessages()), 1) << "only the top-level window, whose drawing is on";
    SendMessage(middle, WM_SETREDRAW, TRUE, 0);
    EXPECT_EQ(PaintsIn(DrainMessages()), 0) << "turning drawing on paints nothing";
    InvalidateRect(middle, nullptr, TRUE);
    EXPECT_EQ(PaintsIn(DrainMessages()), 2) << "the caller invalidates";
    EXPECT_EQ(Pixel(16, 16), PixelOf(kRedrawInnerColour));
}

TEST_F(RedrawTest, RedrawWindowPaintsAtOnceTheWindowsItReaches)
{
    const std::vector<UINT> everything{WM_NCPAINT, WM_ERASEBKGND, WM_PAINT};
    const std::vector<UINT> painted{WM_PAINT};
    const std::vector<UINT> nothing;
    const struct {
        const char* name;
        UINT flags;
        bool clipChildren;
        std::vector<UINT> topSeen;
        std::vector<UINT> insideSeen;
    } cases[] = {
        {"everything, every window",
            RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW, true, everything,
            everything},
        {"the windows inside it that it paints over", RDW_INVALIDATE | RDW_UPDATENOW, false, painted, painted},
        {"around the windows inside it", RDW_INVALIDATE | RDW_UPDATENOW, true, painted, nothing},
        {"every window, whatever its style", RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN, true, painted, painted},
        {"erasing and frames now, painting later", RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ERASENOW, false,
            {WM_NCPAINT, WM_ERASEBKGND}, {WM_NCPAINT, WM_ERASEBKGND}},
    };
    for (const auto& c : cases) {
        SetWindowLongPtr(top, GWL_STYLE, WS_VISIBLE | (c.clipChildren ? WS_CLIPCHILDREN : 0));
        for (FilledWindow* fill : Fills())
            fill->ClearSeen();
        ASSERT_TRUE(RedrawWindow(top, nullptr, nullptr, c.flags)) << c.name;
        const std::initializer_list<UINT> told{WM_NCPAINT, WM_ERASEBKGND, WM_PAINT};
        EXPECT_EQ(topFill.Script().Seen(told), c.topSeen) << c.name;
        EXPECT_EQ(middleFill.Script().Seen(told), c.insideSeen) << c.name;
        EXPECT_EQ(innerFill.Script().Seen(told), c.insideSeen) << c.name;
        DrainMessages();
    }
    const RECT rect{0, 0, 1, 1};
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(RedrawWindow(top, &rect, nullptr, RDW_INVALIDATE)) << "only the whole window";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(RedrawWindow(top, nullptr, nullptr, 0x0008));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
}

TEST_F(RedrawTest, ALockedWindowPaintsNothingUntilTheLockIsLifted)
{
    ScriptedWindow otherScript;
    const HWND other = otherScript.Create(nullptr, 0, RECT{0, 0, 10, 10});
    ASSERT_TRUE(LockWindowUpdate(middle));
    EXPECT_FALSE(LockWindowUpdate(other)) << "one window of the desktop at a time";
    EXPECT_FALSE(LockWindowUpdate(middle));

    middleFill.SetColour(RGB(0, 0, 0xC0));
    innerFill.SetColour(RGB(0xC0, 0xC0, 0));
    InvalidateRect(middle, nullptr, TRUE);
    DrainMessages();
    EXPECT_EQ(middleFill.Paints(), 2) << "it paints";
    EXPECT_EQ(innerFill.Paints(), 2);
    EXPECT_EQ(Pixel(12, 12), PixelOf(kRedrawMiddleColour)) << "but its pixels stay";
    EXPECT_EQ(Pixel(16, 16), PixelOf(kRedrawInnerColour)) << "and those of the windows inside it";

    const HBRUSH white = CreateSolidBrush(RGB(0xFF, 0xFF, 0xFF));
    const RECT corner{0, 0, 1, 1};
    const HDC tracker = GetDCEx(middle, nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    FillRect(tracker, &corner, white);
    ReleaseDC(middle, tracker);
    EXPECT_EQ(Pixel(10, 10), PixelOf(RGB(0xFF, 0xFF, 0xFF))) << "a context made to draw over the lock";

    EXPECT_TRUE(LockWindowUpdate(nullptr));
    EXPECT_FALSE(LockWindowUpdate(nullptr)) << "no lock is left";
    DrainMessages();
    EXPECT_EQ(Pixel(12, 12), PixelOf(RGB(0, 0, 0xC0))) << "what it painted meanwhile is painted again";
    EXPECT_EQ(Pixel(16, 16), PixelOf(RGB(0xC0, 0xC0, 0)));
    EXPECT_EQ(Pixel(2, 2), PixelOf(kRedrawTopColour));

    ASSERT_TRUE(LockWindowUpdate(other));
    DestroyWindow(other);
    EXPECT_TRUE(LockWindowUpdate(middle)) << "the lock went with its window";
    EXPECT_TRUE(LockWindowUpdate(nullptr));
    DeleteObject(white);
}
