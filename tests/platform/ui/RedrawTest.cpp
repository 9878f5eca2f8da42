/*
 * Checks when windows are erased and painted, and which pixels change, as drawing is switched off,
 * parts are invalidated or validated, or a window is locked. Most tests share three nested windows
 * filled with plain colours: the messages that their scripts record show who was asked to paint,
 * and the surface of the top-level window shows what arrived. The tables run their cases on the
 * same windows, so each round ends by painting whatever still waits, and where colours changed it
 * puts the old ones back.
 */
#include "platform/gdi/Brush.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/Region.h"
#include "platform/ui/display/BackEnd.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/painting/Painting.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/painting/Redraw.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/win/ErrorCodes.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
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
        // Lets the first paints happen now, then forgets their messages. The counts of Paints()
        // are not reset by this, as the lock test shows.
        DrainMessages();
        for (FilledWindow* fill : Fills())
            fill->ClearSeen();
    }

    // Destroying the top-level window takes the two windows inside it along.
    void TearDown() override { DestroyWindow(top); }

    // From the outermost window to the innermost; the tests rely on this order when they index it.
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
    // Turning drawing off for the middle window also covers the inner one, whose waiting update is
    // dropped.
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
    // The white fill left no trace, although it was drawn through the inner window's own context.
    EXPECT_EQ(Pixel(16, 16), PixelOf(kRedrawInnerColour)) << "a context of a window whose drawing is off";

    InvalidateRect(top, nullptr, TRUE);
    EXPECT_EQ(PaintsIn(DrainMessages()), 1) << "only the top-level window, whose drawing is on";
    SendMessage(middle, WM_SETREDRAW, TRUE, 0);
    EXPECT_EQ(PaintsIn(DrainMessages()), 0) << "turning drawing on paints nothing";
    // Reaches the inner window too, because the middle one does not clip its children; hence two
    // paints.
    InvalidateRect(middle, nullptr, TRUE);
    EXPECT_EQ(PaintsIn(DrainMessages()), 2) << "the caller invalidates";
    EXPECT_EQ(Pixel(16, 16), PixelOf(kRedrawInnerColour));
}

TEST_F(RedrawTest, RedrawWindowPaintsAtOnceTheWindowsItReaches)
{
    const std::vector<UINT> everything{WM_NCPAINT, WM_ERASEBKGND, WM_PAINT};
    const std::vector<UINT> painted{WM_PAINT};
    const std::vector<UINT> nothing;
    // Flags with the messages that they must cause before the call returns. insideSeen holds for
    // both the middle and the inner window.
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
        // The style decides whether invalidating the top-level window also reaches the windows it
        // contains, unless RDW_ALLCHILDREN asks for them anyway.
        SetWindowLongPtr(top, GWL_STYLE, WS_VISIBLE | (c.clipChildren ? WS_CLIPCHILDREN : 0));
        for (FilledWindow* fill : Fills())
            fill->ClearSeen();
        ASSERT_TRUE(RedrawWindow(top, nullptr, nullptr, c.flags)) << c.name;
        const std::initializer_list<UINT> told{WM_NCPAINT, WM_ERASEBKGND, WM_PAINT};
        EXPECT_EQ(topFill.Script().Seen(told), c.topSeen) << c.name;
        EXPECT_EQ(middleFill.Script().Seen(told), c.insideSeen) << c.name;
        EXPECT_EQ(innerFill.Script().Seen(told), c.insideSeen) << c.name;
        // Takes the painting that a case left for later, so that it does not show up in the next
        // one.
        DrainMessages();
    }
    // Apart from the first value, these pairs ask for a thing and its opposite. Such a call must
    // fail as a whole.
    for (const UINT refused : {0x0002u, RDW_INVALIDATE | RDW_VALIDATE, RDW_ERASE | RDW_NOERASE,
             RDW_ALLCHILDREN | RDW_NOCHILDREN}) {
        // Clears the error of the round before, so each refused call has to set it again.
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(RedrawWindow(top, nullptr, nullptr, refused)) << refused;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS) << refused;
    }
    // A handle of the wrong kind: it is valid, but names a brush and not a region.
    const HBRUSH notARegion = CreateSolidBrush(RGB(0, 0, 0));
    EXPECT_FALSE(RedrawWindow(top, nullptr, reinterpret_cast<HRGN>(notARegion), RDW_INVALIDATE));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    DeleteObject(notARegion);
}

namespace {

// A region of the rectangles; the caller deletes it.
HRGN RegionOf(const std::vector<RECT>& rects)
{
    const HRGN region = CreateRectRgn(0, 0, 0, 0);
    for (const RECT& rect : rects) {
        const HRGN part = CreateRectRgnIndirect(&rect);
        CombineRgn(region, region, part, RGN_OR);
        DeleteObject(part);
    }
    return region;
}

}  // namespace

TEST_F(RedrawTest, ARectangleOrARegionRepaintsOnlyThePartItNames)
{
    constexpr RECT kMiddle{10, 10, 50, 30};
    // The inner window in coordinates of the top-level one: its (5, 5, 15, 15) moved by the middle
    // window's (10, 10).
    constexpr RECT kInner{15, 15, 25, 25};
    // With both a rectangle and a region given, only the region counts. Parts outside the client
    // area are cut off: {-10, 30, 20, 90} leaves {0, 30, 20, 40}.
    const struct {
        const char* name;
        std::optional<RECT> rect;
        std::vector<RECT> region;
        UINT flags;
        std::vector<RECT> repainted;  // in the top-level window
        bool insideRepaints;          // or the top-level window paints over them
    } cases[] = {
        {"a rectangle, with the windows inside it under it", RECT{5, 5, 30, 20}, {}, 0, {{5, 5, 30, 20}}, true},
        {"a region", std::nullopt, {{0, 0, 8, 8}, {20, 20, 60, 40}}, 0, {{0, 0, 8, 8}, {20, 20, 60, 40}}, true},
        {"the region rather than the rectangle", RECT{0, 0, 60, 40}, {{30, 0, 60, 12}}, 0, {{30, 0, 60, 12}}, true},
        {"the window alone", RECT{5, 5, 30, 20}, {}, RDW_NOCHILDREN, {{5, 5, 30, 20}}, false},
        {"past the client area", RECT{-10, 30, 20, 90}, {}, 0, {{0, 30, 20, 40}}, true},
    };
    const COLORREF before[] = {kRedrawTopColour, kRedrawMiddleColour, kRedrawInnerColour};
    const COLORREF after[] = {RGB(0xFF, 0xFF, 0), RGB(0, 0xFF, 0xFF), RGB(0xFF, 0, 0xFF)};
    for (const auto& c : cases) {
        // New colours do not show until a window paints, so afterwards a pixel's colour tells both
        // which window drew it and whether that was before or after the call.
        for (std::size_t each = 0; each < 3; ++each)
            Fills()[each]->SetColour(after[each]);
        const HRGN region = c.region.empty() ? nullptr : RegionOf(c.region);
        ASSERT_TRUE(RedrawWindow(top, c.rect ? &*c.rect : nullptr, region, RDW_INVALIDATE | RDW_UPDATENOW | c.flags))
            << c.name;
        // The region still belongs to the test after the call.
        DeleteObject(region);
        const PixelImage image = BackEnd::Current().Surface(top)->Copy(RECT{0, 0, 60, 40});
        int wrong = 0;
        for (LONG y = 0; y < 40; ++y) {
            for (LONG x = 0; x < 60; ++x) {
                const POINT at{x, y};
                const bool repainted =
                    std::ranges::any_of(c.repainted, [&](const RECT& part) { return PtInRect(&part, at); });
                // The innermost window that contains the point. In the first case (16, 16) must
                // have the inner window's new colour, while (16, 22), below the rectangle, keeps
                // its old one.
                std::size_t owner = PtInRect(&kInner, at) ? 2 : PtInRect(&kMiddle, at) ? 1 : 0;
                // With RDW_NOCHILDREN the windows inside do not repaint, and the top-level window,
                // which does not clip them, paints over their pixels.
                if (repainted && !c.insideRepaints)
                    owner = 0;
                const std::uint32_t want = PixelOf(repainted ? after[owner] : before[owner]);
                // Counts every wrong pixel but reports only the first three of a case, to keep a
                // failure readable.
                if (image.At(x, y) != want && ++wrong <= 3)
                    ADD_FAILURE() << c.name << ": pixel (" << x << ", " << y << ") is " << std::hex << image.At(x, y);
            }
        }
        for (std::size_t each = 0; each < 3; ++each)
            Fills()[each]->SetColour(before[each]);
        // Paints all three windows in the old colours again, as the next case expects.
        RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
}

TEST_F(RedrawTest, ValidatingAPartLeavesTheRestWaiting)
{
    const RECT upperHalf{0, 0, 60, 20};
    // The 20 rows validated at the top cover 10 rows of the middle window, which starts at 10, and
    // 5 of the inner one, which starts at 15. With RDW_NOCHILDREN these two keep waiting as a
    // whole.
    const struct {
        const char* name;
        const RECT* rect;
        bool asRegion;
        UINT flags;
        RECT topLeft;  // what waits afterwards, in each window's client coordinates
        RECT middleLeft;
        RECT innerLeft;
    } cases[] = {
        {"a rectangle", &upperHalf, false, 0, {0, 20, 60, 40}, {0, 10, 40, 20}, {0, 5, 10, 10}},
        {"a region", &upperHalf, true, 0, {0, 20, 60, 40}, {0, 10, 40, 20}, {0, 5, 10, 10}},
        {"the window alone", &upperHalf, false, RDW_NOCHILDREN, {0, 20, 60, 40}, {0, 0, 40, 20}, {0, 0, 10, 10}},
        {"everything", nullptr, false, 0, {}, {}, {}},
    };
    for (const auto& c : cases) {
        // Makes all three windows wait entirely, as none of them clips its children.
        InvalidateRect(top, nullptr, TRUE);
        const HRGN region = c.asRegion ? CreateRectRgnIndirect(c.rect) : nullptr;
        ASSERT_TRUE(RedrawWindow(top, c.asRegion ? nullptr : c.rect, region, RDW_VALIDATE | c.flags)) << c.name;
        DeleteObject(region);
        for (const auto& [window, left] : {std::pair{top, c.topLeft}, {middle, c.middleLeft}, {inner, c.innerLeft}}) {
            RECT waits;
            // When nothing waits, the result is FALSE and the rectangle comes back empty.
            EXPECT_EQ(GetUpdateRect(window, &waits, FALSE), !IsRectEmpty(&left)) << c.name;
            EXPECT_EQ(waits, left) << c.name;
        }
        DrainMessages();
    }
}

TEST(RedrawErase, TheEraseFlagsEraseThePartNowWhenItIsPaintedOrNever)
{
    constexpr COLORREF kOld = RGB(0x20, 0x20, 0x20);
    constexpr COLORREF kNew = RGB(0xE0, 0xE0, 0xE0);
    constexpr COLORREF kErased = RGB(0, 0, 0xFF);
    // The script reads this at each paint, so changing it sets the colour of the next one.
    COLORREF paint = kOld;
    ScriptedWindow script([&](HWND window, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        RECT client;
        GetClientRect(window, &client);
        // Erases with a colour of its own, so a pixel shows whether it was last erased or painted.
        // Returning 1 tells that the erasing is done.
        if (message == WM_ERASEBKGND) {
            const HBRUSH brush = CreateSolidBrush(kErased);
            FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
            DeleteObject(brush);
            return 1;
        }
        if (message != WM_PAINT)
            return std::nullopt;
        PAINTSTRUCT paintStruct;
        const HDC dc = BeginPaint(window, &paintStruct);
        const HBRUSH brush = CreateSolidBrush(paint);
        // Fills the whole client area, but BeginPaint clips the context to the part that waits;
        // this is why the pixels outside that part can stay old.
        FillRect(dc, &client, brush);
        DeleteObject(brush);
        EndPaint(window, &paintStruct);
        return 0;
    });
    const HWND window = script.Create(nullptr, WS_VISIBLE, RECT{600, 500, 640, 540});
    DrainMessages();
    const RECT part{10, 10, 20, 20};
    const std::vector<UINT> erased{WM_ERASEBKGND};
    const std::vector<UINT> painted{WM_PAINT};
    const std::vector<UINT> erasedInPaint{WM_PAINT, WM_ERASEBKGND};
    // The pixels are looked at twice, when the call returns and after the waiting messages. In the
    // first case the part is blue at first and gets the new colour only with the later paint.
    const struct {
        const char* name;
        std::function<void()> before;
        bool asRegion;
        UINT flags;
        std::vector<UINT> seen;  // before the call returns
        COLORREF inside;         // then; outside the part, then and at last
        COLORREF outside;
        COLORREF insideAtLast;   // once the messages have been taken
    } cases[] = {
        {"erasing at once, painting later", {}, false, RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW, erased, kErased,
            kOld, kNew},
        {"a region erased at once", {}, true, RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW, erased, kErased, kOld, kNew},
        {"erasing, then painting", {}, false, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW, erasedInPaint, kNew, kOld,
            kNew},
        {"painting without erasing", {}, false, RDW_INVALIDATE | RDW_UPDATENOW, painted, kNew, kOld, kNew},
        {"the erasing that waited dropped", [&] { InvalidateRect(window, &part, TRUE); }, false,
            RDW_INVALIDATE | RDW_NOERASE | RDW_UPDATENOW, painted, kNew, kOld, kNew},
        {"the part validated, the rest painted without erasing", [&] { InvalidateRect(window, nullptr, TRUE); }, false,
            RDW_VALIDATE | RDW_NOERASE | RDW_UPDATENOW, painted, kOld, kNew, kOld},
    };
    // One point for each side: (15, 15) lies in the part and (30, 30) outside it.
    const auto pixel = [&](int x, int y) {
        return BackEnd::Current().Surface(window)->Copy(RECT{x, y, x + 1, y + 1}).At(0, 0);
    };
    for (const auto& c : cases) {
        paint = kNew;
        // Forgets the messages of the round before, but must come before the step that prepares
        // the case.
        script.ClearSeen();
        if (c.before)
            c.before();
        const HRGN region = c.asRegion ? CreateRectRgnIndirect(&part) : nullptr;
        ASSERT_TRUE(RedrawWindow(window, c.asRegion ? nullptr : &part, region, c.flags)) << c.name;
        DeleteObject(region);
        EXPECT_EQ(script.Seen({WM_ERASEBKGND, WM_PAINT}), c.seen) << c.name;
        EXPECT_EQ(pixel(15, 15), PixelOf(c.inside)) << c.name;
        EXPECT_EQ(pixel(30, 30), PixelOf(c.outside)) << c.name;
        DrainMessages();
        EXPECT_EQ(pixel(15, 15), PixelOf(c.insideAtLast)) << c.name;
        EXPECT_EQ(pixel(30, 30), PixelOf(c.outside)) << c.name;
        // Brings the whole window back to the old colour without erasing, so that the next case
        // starts from it.
        paint = kOld;
        InvalidateRect(window, nullptr, FALSE);
        DrainMessages();
    }
    DestroyWindow(window);
}

TEST_F(RedrawTest, ALockedWindowPaintsNothingUntilTheLockIsLifted)
{
    ScriptedWindow otherScript;
    const HWND other = otherScript.Create(nullptr, 0, RECT{0, 0, 10, 10});
    ASSERT_TRUE(LockWindowUpdate(middle));
    EXPECT_FALSE(LockWindowUpdate(other)) << "one window of the desktop at a time";
    // Refused even for the window that holds the lock already.
    EXPECT_FALSE(LockWindowUpdate(middle));

    middleFill.SetColour(RGB(0, 0, 0xC0));
    innerFill.SetColour(RGB(0xC0, 0xC0, 0));
    InvalidateRect(middle, nullptr, TRUE);
    DrainMessages();
    // One paint when the window was created and one under the lock: the messages go on as usual,
    // and only the pixels are held back.
    EXPECT_EQ(middleFill.Paints(), 2) << "it paints";
    EXPECT_EQ(innerFill.Paints(), 2);
    EXPECT_EQ(Pixel(12, 12), PixelOf(kRedrawMiddleColour)) << "but its pixels stay";
    EXPECT_EQ(Pixel(16, 16), PixelOf(kRedrawInnerColour)) << "and those of the windows inside it";

    const HBRUSH white = CreateSolidBrush(RGB(0xFF, 0xFF, 0xFF));
    const RECT corner{0, 0, 1, 1};
    // The flag lets this one context draw in spite of the lock. With DCX_WINDOW its (0, 0) is the
    // window's corner, which is (10, 10) on the surface.
    const HDC tracker = GetDCEx(middle, nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    FillRect(tracker, &corner, white);
    ReleaseDC(middle, tracker);
    EXPECT_EQ(Pixel(10, 10), PixelOf(RGB(0xFF, 0xFF, 0xFF))) << "a context made to draw over the lock";

    // Passing null lifts the lock. The two windows that painted under it then have to paint again,
    // which the drain below lets them do, and only then do their new colours appear.
    EXPECT_TRUE(LockWindowUpdate(nullptr));
    EXPECT_FALSE(LockWindowUpdate(nullptr)) << "no lock is left";
    DrainMessages();
    EXPECT_EQ(Pixel(12, 12), PixelOf(RGB(0, 0, 0xC0))) << "what it painted meanwhile is painted again";
    EXPECT_EQ(Pixel(16, 16), PixelOf(RGB(0xC0, 0xC0, 0)));
    EXPECT_EQ(Pixel(2, 2), PixelOf(kRedrawTopColour));

    ASSERT_TRUE(LockWindowUpdate(other));
    // The lock is not lifted first: destroying the window must free it, or the next call would be
    // refused.
    DestroyWindow(other);
    EXPECT_TRUE(LockWindowUpdate(middle)) << "the lock went with its window";
    EXPECT_TRUE(LockWindowUpdate(nullptr));
    DeleteObject(white);
}
