/*
 * Drives windows through creating, invalidating, resizing and destroying, then checks which paint
 * messages arrive, which areas wait for painting and which pixels result. Two fixtures build small
 * window trees: one compares the whole image with a model painted from the lowest window to the
 * highest, the other records paint messages of three windows in one shared log. The remaining
 * tests build their own windows. Creating a visible window leaves a paint request behind, so tests
 * drain the messages or validate the window first, and only then make the change they measure.
 * Windows are destroyed before the objects that handle their messages go out of scope.
 */
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/SystemColors.h"
#include "platform/ui/display/BackEnd.h"
#include "platform/ui/display/HeadlessBackEnd.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/painting/Painting.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/painting/Redraw.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/painting/WindowRendering.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/win/ErrorCodes.h"
#include "tests/support/TextOfThisRun.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The two fixed low bytes tell the parent's pixels from the children's, which have just one
// non-zero component.
constexpr COLORREF kPaintingParentColour = RGB(0x10, 0x20, 0x30);

// Paints the rectangle (in the top-level window's coordinates) over the image, as a window filling
// it would.
void PaintExpected(std::vector<std::uint32_t>& expected, int width, const RECT& rect, COLORREF colour)
{
    // Right and bottom are exclusive, as in a RECT. Nothing is clipped here, so the caller must
    // pass a rectangle that lies inside the image. A later call overwrites an earlier one, which
    // is how the callers express z-order.
    for (LONG y = rect.top; y < rect.bottom; ++y) {
        for (LONG x = rect.left; x < rect.right; ++x)
            expected[static_cast<std::size_t>(y * width + x)] = PixelOf(colour);
    }
}

// The pixels that differ from what is expected; the first few are named.
int CountDifferences(const PixelImage& image, const std::vector<std::uint32_t>& expected)
{
    // The expected pixels are stored row by row and must hold width times height entries, or the
    // index below runs past their end.
    int differences = 0;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const std::uint32_t want = expected[static_cast<std::size_t>(y * image.Width() + x)];
            // The counter rises only for a pixel that differs, since && skips its right side
            // otherwise. Counting goes on after the third difference, so the result is the full
            // number while the output stays short.
            if (image.At(x, y) != want && ++differences <= 3)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << image.At(x, y) << ", not "
                              << want;
        }
    }
    return differences;
}

// A parent with two overlapping children that clip their siblings, the lower one holding a
// grandchild that reaches past its client area and under the higher child.
class PaintingTreeTest : public testing::Test {
protected:
    static constexpr int kWidth = 60;
    static constexpr int kHeight = 40;
    // The rectangles are chosen to overlap. In the parent's coordinates the inner one is
    // (25,20)-(50,40), cut by the lower child to (25,20)-(40,35), and the higher child covers
    // (30,20)-(40,30) of that.
    static constexpr RECT kHigh{30, 5, 55, 30};   // in the parent
    static constexpr RECT kLow{5, 10, 40, 35};    // in the parent
    static constexpr RECT kInner{20, 10, 45, 30};  // in the lower child

    void SetUp() override
    {
        // The origin is away from (0,0), so mixing up screen and client coordinates would shift
        // the pixels and show in the comparison.
        parent = parentFill.Create(nullptr, WS_VISIBLE, RECT{300, 200, 300 + kWidth, 200 + kHeight});
        // Of two siblings the one created first is the higher, so this order of creation makes the
        // z-order that Expected relies on.
        high = highFill.Create(parent, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, kHigh);
        low = lowFill.Create(parent, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, kLow);
        inner = innerFill.Create(low, WS_CHILD | WS_VISIBLE, kInner);
        // The paints caused by creation are done here, so a test counts only those it causes
        // itself.
        DrainMessages();
    }

    // Destroying the parent takes its children and grandchild with it. This runs before the
    // FilledWindow members are destroyed, so they outlive their windows.
    void TearDown() override { DestroyWindow(parent); }

    // Every pixel as the colours and the z-order make it.
    std::vector<std::uint32_t> Expected(COLORREF parentColour, COLORREF lowColour, COLORREF innerColour,
        COLORREF highColour) const
    {
        // Painted from the bottom up: parent, lower child, grandchild, higher child. Another order
        // would let a covered window show through.
        std::vector<std::uint32_t> expected(kWidth * kHeight);
        PaintExpected(expected, kWidth, RECT{0, 0, kWidth, kHeight}, parentColour);
        PaintExpected(expected, kWidth, kLow, lowColour);
        RECT innerInParent = kInner;
        // The grandchild's rectangle is relative to the lower child, so it is moved by (5,10) into
        // the parent's coordinates before it is cut to the lower child.
        OffsetRect(&innerInParent, kLow.left, kLow.top);
        IntersectRect(&innerInParent, &innerInParent, &kLow);
        PaintExpected(expected, kWidth, innerInParent, innerColour);
        PaintExpected(expected, kWidth, kHigh, highColour);
        return expected;
    }

    static constexpr COLORREF kHighColour = RGB(0xC0, 0, 0);
    static constexpr COLORREF kLowColour = RGB(0, 0xC0, 0);
    static constexpr COLORREF kInnerColour = RGB(0, 0, 0xC0);

    // The fill objects supply the windows' colours and count their paints. The handles below are
    // only valid between SetUp and TearDown.
    FilledWindow parentFill{kPaintingParentColour};
    FilledWindow highFill{kHighColour};
    FilledWindow lowFill{kLowColour};
    FilledWindow innerFill{kInnerColour};
    HWND parent = nullptr;
    HWND high = nullptr;
    HWND low = nullptr;
    HWND inner = nullptr;
};

}  // namespace

TEST_F(PaintingTreeTest, EveryPixelFollowsTheRectanglesAndTheZOrder)
{
    const auto image = RenderWindow(parent);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->Width(), kWidth);
    EXPECT_EQ(CountDifferences(*image, Expected(kPaintingParentColour, kLowColour, kInnerColour, kHighColour)), 0);

    // Painting the lower child alone must stay out of the higher one, and its child out of both.
    lowFill.SetColour(RGB(0, 0x60, 0));
    // New colours make a fresh paint distinguishable from pixels left by the first one. The parent
    // and the higher child keep theirs and are not invalidated, so a change in their areas would
    // be counted.
    innerFill.SetColour(RGB(0, 0, 0x60));
    // The lower child overlaps the higher one in (30,10)-(40,30) of the parent. WS_CLIPSIBLINGS
    // must keep that part out of its painting, because the higher child does not paint again to
    // repair it.
    InvalidateRect(low, nullptr, TRUE);
    InvalidateRect(inner, nullptr, TRUE);
    DrainMessages();
    EXPECT_EQ(CountDifferences(PixelsOf(parent),
                  Expected(kPaintingParentColour, RGB(0, 0x60, 0), RGB(0, 0, 0x60), kHighColour)),
        0);
}

TEST_F(PaintingTreeTest, RepaintingTheParentRepaintsTheChildrenUnlessItClipsThem)
{
    // The number of paints expected from each of the three descendants, the grandchild included,
    // when only the parent is invalidated.
    const struct {
        bool clipChildren;
        int childPaints;
    } cases[] = {{false, 1}, {true, 0}};
    COLORREF parentColour = kPaintingParentColour;
    for (const auto& c : cases) {
        const LONG_PTR style = GetWindowLongPtr(parent, GWL_STYLE);
        SetWindowLongPtr(parent, GWL_STYLE, c.clipChildren ? style | WS_CLIPCHILDREN : style & ~WS_CLIPCHILDREN);
        // Paint counts add up over the fixture's life, so each case compares with the count taken
        // just before it.
        const int highPaints = highFill.Paints();
        const int lowPaints = lowFill.Paints();
        const int innerPaints = innerFill.Paints();
        // Red is the low byte of a COLORREF, so this takes it from 0x10 to 0x20 and then 0x30. A
        // parent that failed to repaint would keep the colour of the case before.
        parentColour += 0x10;
        parentFill.SetColour(parentColour);
        InvalidateRect(parent, nullptr, TRUE);
        DrainMessages();
        EXPECT_EQ(highFill.Paints() - highPaints, c.childPaints) << c.clipChildren;
        EXPECT_EQ(lowFill.Paints() - lowPaints, c.childPaints) << c.clipChildren;
        EXPECT_EQ(innerFill.Paints() - innerPaints, c.childPaints) << c.clipChildren;
        // With clipping on, the children do not repaint, so this also shows that the parent's
        // filling stayed out of their areas.
        EXPECT_EQ(CountDifferences(PixelsOf(parent), Expected(parentColour, kLowColour, kInnerColour, kHighColour)), 0)
            << c.clipChildren;
    }
}

namespace {

// What the paint sequences log: the paint messages, and the moment BeginPaint has returned.
constexpr UINT kPaintBegun = WM_APP + 0x50;

using PaintLog = std::vector<std::pair<char, UINT>>;

// A top-level window 'P' with two children 'a' (the higher) and 'b', each painting between
// BeginPaint and EndPaint and logging, in one log, the paint messages it gets.
class PaintSequenceTest : public testing::Test {
protected:
    void SetUp() override
    {
        parent = parentScript.Create(nullptr, WS_VISIBLE, RECT{0, 0, 100, 100});
        first = firstScript.Create(parent, WS_CHILD | WS_VISIBLE, RECT{10, 10, 40, 40});
        second = secondScript.Create(parent, WS_CHILD | WS_VISIBLE, RECT{50, 10, 90, 40});
        DrainMessages();
        // The handlers log from the moment the windows are created, so the messages of the first
        // painting are dropped here.
        log.clear();
    }

    void TearDown() override { DestroyWindow(parent); }

    ScriptedWindow::Handler Logging(char name)
    {
        // The handler keeps a pointer to the fixture and its own copy of the name. All three write
        // to the same log, which is what makes the order between windows visible.
        return [this, name](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_PAINT || message == WM_NCPAINT || message == WM_ERASEBKGND)
                log.emplace_back(name, message);
            // Frame and erase messages are only noted. Returning no value leaves them unanswered
            // by this handler.
            if (message != WM_PAINT)
                return std::nullopt;
            PAINTSTRUCT paint;
            // BeginPaint sends the waiting WM_NCPAINT and WM_ERASEBKGND before it returns, so they
            // re-enter this handler and are logged between WM_PAINT and kPaintBegun.
            BeginPaint(window, &paint);
            log.emplace_back(name, kPaintBegun);
            EndPaint(window, &paint);
            return 0;
        };
    }

    PaintLog log;
    ScriptedWindow parentScript{Logging('P')};
    ScriptedWindow firstScript{Logging('a')};
    ScriptedWindow secondScript{Logging('b')};
    HWND parent = nullptr;
    HWND first = nullptr;
    HWND second = nullptr;
};

}  // namespace

TEST_F(PaintSequenceTest, PaintMessagesComeInTheirOrder)
{
    // Changes only the one style bit and keeps the others, so the parent stays visible.
    const auto clipChildren = [this](bool on) {
        const LONG_PTR style = GetWindowLongPtr(parent, GWL_STYLE);
        SetWindowLongPtr(parent, GWL_STYLE, on ? style | WS_CLIPCHILDREN : style & ~WS_CLIPCHILDREN);
    };
    // Each case acts once and lists the complete log expected after it, both messages sent during
    // the call and those that come when the queue is drained.
    const struct {
        const char* name;
        std::function<void()> act;
        PaintLog logged;
    } cases[] = {
        {"an invalidated child paints alone", [&] { InvalidateRect(first, nullptr, FALSE); },
            {{'a', WM_PAINT}, {'a', kPaintBegun}}},
        {"the frame and erasing wait for BeginPaint",
            [&] { RedrawWindow(first, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME); },
            {{'a', WM_PAINT}, {'a', WM_NCPAINT}, {'a', WM_ERASEBKGND}, {'a', kPaintBegun}}},
        {"RDW_ERASENOW erases before the call returns",
            [&] { RedrawWindow(first, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ERASENOW); },
            {{'a', WM_NCPAINT}, {'a', WM_ERASEBKGND}, {'a', WM_PAINT}, {'a', kPaintBegun}}},
        {"RDW_NOERASE drops the erasing that waits",
            [&] {
                // The first call asks for painting and erasing, the second withdraws only the
                // erasing. The WM_PAINT therefore still comes, without a WM_ERASEBKGND before
                // kPaintBegun.
                InvalidateRect(first, nullptr, TRUE);
                RedrawWindow(first, nullptr, nullptr, RDW_NOERASE);
            },
            {{'a', WM_PAINT}, {'a', kPaintBegun}}},
        {"the parent reaches its children, which paint after it, lower first",
            [&] { InvalidateRect(parent, nullptr, TRUE); },
            {{'P', WM_PAINT}, {'P', WM_ERASEBKGND}, {'P', kPaintBegun}, {'b', WM_PAINT}, {'b', WM_ERASEBKGND},
                {'b', kPaintBegun}, {'a', WM_PAINT}, {'a', WM_ERASEBKGND}, {'a', kPaintBegun}}},
        {"a child invalidated first still paints after its parent",
            [&] {
                // The parent still comes first, but here 'a' precedes 'b', the reverse of the case
                // where only the parent was invalidated.
                InvalidateRect(first, nullptr, FALSE);
                InvalidateRect(parent, nullptr, FALSE);
            },
            {{'P', WM_PAINT}, {'P', kPaintBegun}, {'a', WM_PAINT}, {'a', kPaintBegun}, {'b', WM_PAINT},
                {'b', kPaintBegun}}},
        {"a parent that clips its children leaves them out",
            [&] {
                // The style is needed only for this case and is taken back at the end of the loop.
                clipChildren(true);
                InvalidateRect(parent, nullptr, TRUE);
            },
            {{'P', WM_PAINT}, {'P', WM_ERASEBKGND}, {'P', kPaintBegun}}},
        {"validating the whole window paints the frame that waited",
            [&] {
                // The frame waits with the paint request. Validating the whole client area removes
                // the request, so no WM_PAINT follows, yet the frame is still painted through
                // WM_NCPAINT.
                RedrawWindow(first, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
                ValidateRect(first, nullptr);
            },
            {{'a', WM_NCPAINT}}},
    };
    for (const auto& c : cases) {
        c.act();
        DrainMessages();
        EXPECT_EQ(log, c.logged) << c.name;
        // The log and the parent's style are put back, so no case depends on the one before it.
        log.clear();
        clipChildren(false);
    }
}

TEST(Painting, BeginPaintTellsWhatToPaintAndValidatesIt)
{
    // The handler reads this by reference, so a case can change the answer to WM_ERASEBKGND
    // without a new window. Nonzero means the background was erased.
    LRESULT eraseAnswer = 1;
    std::vector<PAINTSTRUCT> begun;
    ScriptedWindow script([&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_ERASEBKGND)
            return eraseAnswer;
        if (message != WM_PAINT)
            return std::nullopt;
        PAINTSTRUCT& paint = begun.emplace_back();
        EXPECT_NE(BeginPaint(window, &paint), nullptr);
        // BeginPaint itself validates, so nothing waits any more although EndPaint has not been
        // called.
        EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE)) << "validated";
        RECT clip;
        EXPECT_NE(GetClipBox(paint.hdc, &clip), ERROR);
        EXPECT_EQ(clip, paint.rcPaint) << "the context is clipped to the part that waited";
        EndPaint(window, &paint);
        return 0;
    });
    const HWND window = script.Create(nullptr, WS_VISIBLE, RECT{0, 0, 100, 100});
    DrainMessages();
    // fErase is TRUE only if erasing was asked for and WM_ERASEBKGND answered 0, which leaves the
    // background to the painting code.
    const struct {
        const char* name;
        BOOL erase;
        LRESULT eraseAnswer;
        BOOL fErase;
    } cases[] = {
        {"without erasing", FALSE, 1, FALSE},
        {"erased by WM_ERASEBKGND", TRUE, 1, FALSE},
        {"left to the procedure by WM_ERASEBKGND", TRUE, 0, TRUE},
    };
    for (const auto& c : cases) {
        begun.clear();
        eraseAnswer = c.eraseAnswer;
        const RECT first{10, 10, 20, 20};
        const RECT second{30, 40, 50, 45};
        // Only the first call may ask for erasing. The second passes FALSE and must not cancel
        // that, as the case expecting TRUE shows.
        InvalidateRect(window, &first, c.erase);
        InvalidateRect(window, &second, FALSE);
        DrainMessages();
        // Two invalidations give one WM_PAINT. Its rcPaint is the smallest rectangle around both:
        // (10,10)-(20,20) and (30,40)-(50,45) give (10,10)-(50,45).
        ASSERT_EQ(begun.size(), 1u) << c.name;
        EXPECT_EQ(begun[0].fErase, c.fErase) << c.name;
        EXPECT_EQ(begun[0].rcPaint, (RECT{10, 10, 50, 45})) << c.name;
    }
    PAINTSTRUCT paint;
    // The error is cleared first, so the code read below must come from the refused call.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(BeginPaint(window, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    ASSERT_NE(BeginPaint(window, &paint), nullptr) << "nothing waits: a context that draws nowhere";
    RECT clip;
    // Outside a paint request the context exists but its clip region is empty. It must still be
    // ended with EndPaint, which succeeds one time only.
    EXPECT_EQ(GetClipBox(paint.hdc, &clip), NULLREGION);
    EXPECT_EQ(ReleaseDC(window, paint.hdc), 0) << "a paint context ends with EndPaint";
    EXPECT_TRUE(EndPaint(window, &paint));
    EXPECT_FALSE(EndPaint(window, &paint)) << "once";
    DestroyWindow(window);
}

TEST(Painting, AProcedureMustPaintOrValidate)
{
    // Here failures is the number of test failures that draining the messages should report, and
    // once tells whether exactly one WM_PAINT is expected.
    const struct {
        const char* name;
        std::function<void(HWND)> onPaint;
        std::size_t failures;
        bool once;
    } cases[] = {
        {"one that validates gets one WM_PAINT", [](HWND window) { ValidateRect(window, nullptr); }, 0, true},
        {"one that paints gets one", [](HWND window) { DefWindowProc(window, WM_PAINT, 0, 0); }, 0, true},
        {"one that does nothing is asked again", [](HWND) {}, 1, false},
    };
    for (const auto& c : cases) {
        // The handler answers 0 in all cases, so only what onPaint does decides whether the
        // request is gone.
        ScriptedWindow script([&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message != WM_PAINT)
                return std::nullopt;
            c.onPaint(window);
            return 0;
        });
        const HWND window = script.Create(nullptr, WS_VISIBLE, RECT{0, 0, 10, 10});
        testing::TestPartResultArray failures;
        {
            // Failures reported while this object lives go into the array instead of failing the
            // test. The inner block ends it before the checks below, which must report for real.
            const testing::ScopedFakeTestPartResultReporter reporter(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
            DrainMessages();
        }
        EXPECT_EQ(static_cast<std::size_t>(failures.size()), c.failures) << c.name;
        EXPECT_EQ(script.Seen({WM_PAINT}).size() == 1, c.once) << c.name;
        // The procedure that does nothing leaves its request waiting, so it is removed before the
        // window goes.
        ValidateRect(window, nullptr);
        DestroyWindow(window);
    }
}

namespace {

LRESULT PaintingClassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // With no handling of its own, the window is erased with the brush of its class.
    return DefWindowProc(window, message, wParam, lParam);
}

// A top-level window of a class of its own, registered once per name, that DefWindowProc runs.
HWND CreateOfClass(LPCTSTR name, UINT style, HBRUSH background, RECT rect)
{
    WNDCLASSEX description;
    description.style = style;
    description.lpfnWndProc = &PaintingClassProcedure;
    description.hbrBackground = background;
    description.lpszClassName = name;
    // The result is not checked, because a name may be used again. A second registration under the
    // same name fails and the first one stays in force, so a name must go with the same style and
    // brush in every call.
    RegisterClassEx(&description);
    return CreateWindowEx(0, name, L"", WS_VISIBLE, rect.left, rect.top, rect.right - rect.left,
        rect.bottom - rect.top, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace

TEST(Painting, TheClassBrushErasesAndMayChange)
{
    // The test changes its class's brush: a class of its own in every run.
    const std::wstring className = TextOfThisRun(L"VantorPaintingTestFace");
    // A class brush may be a system colour's index plus one. The one keeps index 0 apart from a
    // null brush; COLOR_BTNFACE is 15, so 16 is passed.
    const HWND window = CreateOfClass(className.c_str(), 0,
        reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)), RECT{0, 0, 20, 10});
    DrainMessages();
    EXPECT_EQ(PixelsOf(window).At(5, 5), PixelOf(GetSysColor(COLOR_BTNFACE))) << "a system colour's index + 1";

    const HBRUSH red = CreateSolidBrush(RGB(0xFF, 0, 0));
    // Setting the brush returns the former value as it was stored, here the index plus one and not
    // a real brush handle.
    EXPECT_EQ(SetClassLongPtr(window, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(red)),
        static_cast<ULONG_PTR>(COLOR_BTNFACE + 1));
    // GetClassLong returns 32 bits, so the handle is cut to that width before comparing.
    EXPECT_EQ(GetClassLong(window, GCL_HBRBACKGROUND), static_cast<DWORD>(reinterpret_cast<UINT_PTR>(red)));
    EXPECT_EQ(PixelsOf(window).At(5, 5), PixelOf(GetSysColor(COLOR_BTNFACE))) << "until the next erase";
    // The new brush shows only after an erase. A paint request without one leaves the old pixels,
    // as this procedure draws nothing itself.
    InvalidateRect(window, nullptr, FALSE);
    DrainMessages();
    EXPECT_EQ(PixelsOf(window).At(5, 5), PixelOf(GetSysColor(COLOR_BTNFACE))) << "painting without erasing";
    InvalidateRect(window, nullptr, TRUE);
    DrainMessages();
    EXPECT_EQ(PixelsOf(window).At(5, 5), PixelOf(RGB(0xFF, 0, 0)));
    // The window goes first, so the brush exists as long as a window may erase with it.
    DestroyWindow(window);
    DeleteObject(red);
}

TEST(Painting, WhatAChildLeavesIsErasedThoughItsParentPaintsNothing)
{
    // Each action uncovers the pixel (30,30) of the parent, which the child covers at
    // (10,10)-(40,40). Moved, it begins at x = 60; made smaller, it ends at (15,15).
    const struct {
        const char* name;
        std::function<void(HWND)> leave;
    } cases[] = {
        {"destroyed", [](HWND child) { DestroyWindow(child); }},
        {"hidden", [](HWND child) { ShowWindow(child, SW_HIDE); }},
        {"moved away", [](HWND child) { SetWindowPos(child, nullptr, 60, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }},
        {"made smaller", [](HWND child) { SetWindowPos(child, nullptr, 0, 0, 5, 5, SWP_NOMOVE | SWP_NOZORDER); }},
    };
    for (const auto& c : cases) {
        const HWND parent = CreateValidatingWindow(WS_VISIBLE, RECT{0, 0, 100, 50});
        FilledWindow childFill(RGB(0, 0xC0, 0));
        const HWND child = childFill.Create(parent, WS_CHILD | WS_VISIBLE, RECT{10, 10, 40, 40});
        DrainMessages();
        // Makes sure that the child's colour was there, or the check after the change would prove
        // nothing.
        ASSERT_EQ(PixelsOf(parent).At(30, 30), PixelOf(RGB(0, 0xC0, 0))) << c.name;
        c.leave(child);
        DrainMessages();
        EXPECT_EQ(PixelsOf(parent).At(30, 30), PixelOf(GetSysColor(COLOR_HIGHLIGHT))) << c.name;
        DestroyWindow(parent);
    }
}

TEST(Painting, ASizeChangeInvalidatesTheNewPartOrAllAsTheClassAsks)
{
    // Wider and taller are changes to a client area of 100 by 80. Without a redraw style only the
    // new strip waits: one pixel wider gives (100,0)-(101,80), and a narrower window gives
    // nothing. CS_HREDRAW invalidates everything when the width changes, but not when only the
    // height does.
    const struct {
        const char* name;
        LPCTSTR className;
        UINT classStyle;
        int wider;
        int taller;
        RECT invalid;
    } cases[] = {
        {"wider", L"VantorPaintingTestPlain", 0, 1, 0, {100, 0, 101, 80}},
        {"taller", L"VantorPaintingTestPlain", 0, 0, 1, {0, 80, 100, 81}},
        {"narrower", L"VantorPaintingTestPlain", 0, -1, 0, {}},
        {"wider, repainted across", L"VantorPaintingTestAcross", CS_HREDRAW, 1, 0, {0, 0, 101, 80}},
        {"taller, repainted across", L"VantorPaintingTestAcross", CS_HREDRAW, 0, 1, {0, 80, 100, 81}},
        {"narrower, repainted across", L"VantorPaintingTestAcross", CS_HREDRAW, -1, 0, {0, 0, 99, 80}},
        {"taller, repainted down", L"VantorPaintingTestDown", CS_VREDRAW, 0, 1, {0, 0, 100, 81}},
    };
    for (const auto& c : cases) {
        const HWND window = CreateOfClass(c.className, c.classStyle, nullptr, RECT{0, 0, 100, 80});
        // A new window waits to be painted as a whole, which would hide the part that the size
        // change adds.
        ValidateRect(window, nullptr);
        // SWP_NOZORDER makes the HWND_TOP argument count for nothing, and SWP_NOMOVE does the same
        // for the position.
        SetWindowPos(window, HWND_TOP, 0, 0, 100 + c.wider, 80 + c.taller, SWP_NOMOVE | SWP_NOZORDER);
        RECT invalid;
        // When nothing waits, the rectangle is set to empty, which is what the narrower case
        // without a redraw style compares with.
        GetUpdateRect(window, &invalid, FALSE);
        EXPECT_EQ(invalid, c.invalid) << c.name;
        DestroyWindow(window);
    }
}

TEST(Painting, ATopLevelWindowsSurfaceFollowsItsSizeAndKeepsItsPixels)
{
    FilledWindow fill(RGB(1, 2, 3));
    // The window is never shown, yet it has a surface and can be rendered. Being hidden, it takes
    // no paint request when resized, so the pixels checked below come from the resize alone.
    const HWND window = fill.Create(nullptr, 0, RECT{0, 0, 30, 20});
    ASSERT_NE(BackEnd::Current().Surface(window), nullptr);
    ASSERT_TRUE(RenderWindow(window));
    // The surface grows from 30 to 60 columns and shrinks from 20 to 10 rows. Pixel (29,9) lies in
    // both sizes and is kept; column 30 is new and still zero.
    MoveWindow(window, 5, 5, 60, 10, TRUE);
    const PixelImage image = PixelsOf(window);
    EXPECT_EQ(image.Width(), 60);
    EXPECT_EQ(image.Height(), 10);
    EXPECT_EQ(image.At(29, 9), PixelOf(RGB(1, 2, 3))) << "kept";
    EXPECT_EQ(image.At(30, 0), 0u) << "new";
    ScriptedWindow childScript;
    const HWND child = childScript.Create(window, WS_CHILD, RECT{0, 0, 5, 5});
    EXPECT_EQ(BackEnd::Current().Surface(child), nullptr) << "child windows are the layer's own";
    DestroyWindow(window);
    EXPECT_EQ(BackEnd::Current().Surface(window), nullptr) << "the surface went with its window";
}

TEST(Painting, RenderingPaintsEveryVisibleWindowAndGivesBackItsPixels)
{
    std::vector<HWND> painted;
    // Notes the window and returns no value, so that the fill still takes place.
    const auto note = [&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_PAINT)
            painted.push_back(window);
        return std::nullopt;
    };
    FilledWindow topFill(RGB(0x10, 0, 0), note);
    FilledWindow lowFill(RGB(0, 0x20, 0), note);
    FilledWindow highFill(RGB(0, 0, 0x30), note);
    FilledWindow hiddenFill(RGB(0xFF, 0xFF, 0xFF), note);
    const HWND top = topFill.Create(nullptr, 0, RECT{100, 100, 140, 130});
    // Created before its sibling, so it is the higher one and is expected last in the list of
    // paints.
    const HWND high = highFill.Create(top, WS_CHILD | WS_VISIBLE, RECT{10, 10, 30, 20});
    const HWND low = lowFill.Create(top, WS_CHILD | WS_VISIBLE, RECT{5, 5, 20, 15});
    // This child covers the whole parent in white. If it were rendered although hidden, it would
    // show in the pixels and in the list.
    hiddenFill.Create(top, WS_CHILD, RECT{0, 0, 40, 30});

    const auto image = RenderWindow(top);
    ASSERT_TRUE(image);
    EXPECT_EQ(painted, (std::vector<HWND>{top, low, high})) << "a hidden top-level window renders too";
    ASSERT_EQ(image->Width(), 40);
    ASSERT_EQ(image->Height(), 30);
    EXPECT_EQ(image->At(0, 0), PixelOf(RGB(0x10, 0, 0)));
    // Point (6,6) is in the lower child alone, while (15,12) is in both children and so shows
    // which was painted last.
    EXPECT_EQ(image->At(6, 6), PixelOf(RGB(0, 0x20, 0)));
    EXPECT_EQ(image->At(15, 12), PixelOf(RGB(0, 0, 0x30))) << "the higher sibling paints last";
    EXPECT_EQ(image->At(39, 29), PixelOf(RGB(0x10, 0, 0)));

    // Rendering a child gives an image of its own size, 20 by 10, with its corner at (0,0) and not
    // at its place in the parent.
    const auto part = RenderWindow(high);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->Width(), 20);
    EXPECT_EQ(part->At(0, 0), PixelOf(RGB(0, 0, 0x30)));
    EXPECT_EQ(part->At(19, 9), PixelOf(RGB(0, 0, 0x30)));
    EXPECT_FALSE(GetUpdateRect(top, nullptr, FALSE)) << "every window painted was validated";

    DestroyWindow(top);
    // A destroyed handle must give no image and set the error, so the old error is cleared before
    // the call.
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(RenderWindow(top));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST(Painting, InvalidatedAreasGatherUntilValidated)
{
    ScriptedWindow script;
    const HWND window = script.Create(nullptr, WS_VISIBLE, RECT{0, 0, 100, 100});
    ValidateRect(window, nullptr);
    const RECT first{10, 10, 20, 20};
    const RECT second{50, 60, 70, 80};
    // Only (90,90)-(100,100) of this lies in the client area. With the other two areas the bounds
    // become (10,10)-(100,100).
    const RECT outside{90, 90, 300, 300};
    InvalidateRect(window, &first, FALSE);
    InvalidateRect(window, &second, FALSE);
    InvalidateRect(window, &outside, FALSE);
    RECT update;
    ASSERT_TRUE(GetUpdateRect(window, &update, FALSE));
    EXPECT_EQ(update, (RECT{10, 10, 100, 100})) << "gathered, and cut to the client area";

    // If only the bounds were stored, removing this corner could not shrink them to
    // (50,60)-(100,100).
    ValidateRect(window, &first);
    ASSERT_TRUE(GetUpdateRect(window, &update, FALSE)) << "a part validated leaves the rest";
    EXPECT_EQ(update, (RECT{50, 60, 100, 100})) << "the parts are kept apart, not as their bounds";
    const RECT all{0, 0, 100, 100};
    ValidateRect(window, &all);
    EXPECT_FALSE(GetUpdateRect(window, &update, FALSE));
    EXPECT_EQ(update, (RECT{}));

    // The update area is empty at this point, so a request accepted while hidden would be seen at
    // once.
    ShowWindow(window, SW_HIDE);
    InvalidateRect(window, nullptr, FALSE);
    EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE)) << "a hidden window takes no paint request";
    DestroyWindow(window);
}

TEST(Painting, APaintRequestGivesPaintUntilItIsValidated)
{
    int paints = 0;
    ScriptedWindow script([&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_PAINT)
            return std::nullopt;
        // The first WM_PAINT is left unvalidated and so must be followed by a second, which ends
        // the request.
        if (++paints == 2)
            ValidateRect(window, nullptr);
        return 0;
    });
    const HWND window = script.Create(nullptr, WS_VISIBLE, RECT{0, 0, 10, 10});
    MSG message;
    // Uses PeekMessage directly because DrainMessages reports a failure for a procedure that
    // leaves its request waiting. The loop ends only because the second paint validates.
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&message);
    EXPECT_EQ(paints, 2);
    InvalidateRect(window, nullptr, FALSE);
    // UpdateWindow calls the procedure without going through the queue, so the count has risen
    // before it returns.
    EXPECT_TRUE(UpdateWindow(window));
    EXPECT_EQ(paints, 3) << "painted at once";
    DestroyWindow(window);
}

TEST(Painting, OneSmallChildAmongAThousandPaintsAndPresentsAlone)
{
    constexpr int kColumns = 50;
    constexpr int kRows = 20;
    FilledWindow parentFill(RGB(9, 9, 9));
    // Held by pointer, so the fills stay at their addresses while the vector grows.
    std::vector<std::unique_ptr<FilledWindow>> fills;
    const HWND parent = parentFill.Create(nullptr, WS_VISIBLE | WS_CLIPCHILDREN, RECT{0, 0, kColumns * 20, kRows * 20});
    std::vector<HWND> children;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // Row and column go into the colour, so no two children look the same.
            fills.push_back(std::make_unique<FilledWindow>(RGB(row, column, 1)));
            children.push_back(fills.back()->Create(parent, WS_CHILD | WS_VISIBLE,
                RECT{column * 20, row * 20, column * 20 + 20, row * 20 + 20}));
        }
    }
    DrainMessages();
    // Casting to a reference throws if another back end is current, which fails the test here.
    auto& backEnd = dynamic_cast<HeadlessBackEnd&>(BackEnd::Current());
    // Takes away what was presented while the windows were created, so that only the next painting
    // is left to compare.
    backEnd.TakePresented(parent);

    // Children are stored row by row, 50 to a row: 537 is row 10, column 37. At 20 pixels each
    // that is (740,200)-(760,220), the one rectangle that may be presented.
    InvalidateRect(children[537], nullptr, TRUE);
    const auto messages = DrainMessages();
    EXPECT_EQ(std::count(messages.begin(), messages.end(), WM_PAINT), 1);
    EXPECT_EQ(backEnd.TakePresented(parent), (std::vector<RECT>{RECT{740, 200, 760, 220}}));
    DestroyWindow(parent);
}
