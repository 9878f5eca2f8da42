#include "controls/status/CtrlProgress.h"
#include "controls/status/CtrlProgressIndefinite.h"

#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxColors.h"
#include "platform/ui/painting/Redraw.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/controls/TestPixels.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/ui/UiTestSupport.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

constexpr RECT kBarRect{20, 20, 220, 40};  // 200 x 20 in the parent

// A bar whose performance counter the test moves.
class CountedBar : public CCtrlProgressIndefinite {
public:
    LONGLONG counter = 0;

protected:
    LONGLONG ReadCounter() const override { return counter; }
};

class CtrlProgressTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetTheme(1, 0);
        m_parent.CreateEx(0, nullptr, L"Parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr);
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    PixelImage Painted(CWnd& bar)
    {
        bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
        return PixelsOf(m_parent.m_hWnd);
    }

    ScopedValue<bool> m_rightToLeft{g_bRightToLeft, false};
    CWnd m_parent;
};

using ThemedBarTest = CtrlProgressTest;

TEST_F(ThemedBarTest, AnEmptyRangeOrPositionPaintsTheWindowColourOnly)
{
    CCtrlProgress bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, kBarRect, &m_parent, 5));
    for (const int upper : {0, 100}) {
        bar.SetRange32(0, upper);
        bar.SetPos(0);
        const PixelImage pixels = Painted(bar);
        EXPECT_FALSE(test::InkBox(pixels, kBarRect, GetThemeColor(THEME_WINDOW)).has_value()) << "upper " << upper;
        EXPECT_EQ(pixels.At(kBarRect.left, kBarRect.top), PixelOf(GetThemeColor(THEME_WINDOW)));
    }
    bar.DestroyWindow();
}

// A half-full bar grows from the leading edge; a full one ends nearly in slot 10.
TEST_F(ThemedBarTest, TheBarGrowsFromTheLeadingEdgeAndDeepensTowardTheLinkColour)
{
    const COLORREF accent = GetThemeColor(THEME_ACCENT);
    const COLORREF window = GetThemeColor(THEME_WINDOW);
    const struct {
        bool rightToLeft;
        int position;
        int startX, endX;  // the bar's fixed end and its growing end, inside the bar
        int emptyX;        // a column past it, -1 for none
    } cases[] = {
        {false, 50, 0, 99, 101}, {true, 50, 199, 100, 98}, {false, 100, 0, 199, -1}, {true, 100, 199, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << (c.rightToLeft ? " right to left" : ""));
        ScopedValue<bool> rightToLeft(g_bRightToLeft, c.rightToLeft);
        CCtrlProgress bar;
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, kBarRect, &m_parent, 5));
        bar.SetRange32(0, 100);
        bar.SetPos(c.position);
        const PixelImage pixels = Painted(bar);
        const int y = kBarRect.top + 10;
        EXPECT_EQ(pixels.At(kBarRect.left + c.startX, y), PixelOf(accent));
        const COLORREF end = BlendColor(accent, GetThemeColor(THEME_LINK), c.position * 100 / 101);
        EXPECT_TRUE(test::NearPixel(pixels.At(kBarRect.left + c.endX, y), end, 6));
        if (c.emptyX >= 0) {
            EXPECT_EQ(pixels.At(kBarRect.left + c.emptyX, y), PixelOf(window));
        } else {
            EXPECT_TRUE(test::NearPixel(pixels.At(kBarRect.left + c.endX, y), GetThemeColor(THEME_LINK), 6));
        }
        bar.DestroyWindow();
    }
}

TEST_F(ThemedBarTest, OnlyAStaticEdgeGivesTheFrameInTheLineColour)
{
    for (const bool edge : {false, true}) {
        CCtrlProgress bar;
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, kBarRect, &m_parent, 5));
        if (edge)
            bar.ModifyStyleEx(0, WS_EX_STATICEDGE, SWP_FRAMECHANGED);
        bar.SetRange32(0, 100);
        bar.SetPos(0);
        const PixelImage pixels = Painted(bar);
        const COLORREF corner = edge ? GetThemeColor(THEME_LINE) : GetThemeColor(THEME_WINDOW);
        for (const POINT at : {POINT{0, 0}, POINT{199, 19}, POINT{100, 0}, POINT{0, 10}})
            EXPECT_EQ(pixels.At(kBarRect.left + at.x, kBarRect.top + at.y), PixelOf(corner)) << "edge " << edge;
        EXPECT_EQ(pixels.At(kBarRect.left + 1, kBarRect.top + 1), PixelOf(GetThemeColor(THEME_WINDOW)));
        bar.DestroyWindow();
    }
}

// A bar of 100 pixels for the range of 100, so that a unit is a pixel.
class IndefiniteBarTest : public CtrlProgressTest {
protected:
    void SetUp() override
    {
        CtrlProgressTest::SetUp();
        ASSERT_TRUE(m_bar.Create(L"", WS_CHILD | WS_VISIBLE, RECT{20, 20, 120, 30}, &m_parent));
        m_bar.SetColors(kTail, kHead);
    }
    void TearDown() override
    {
        m_bar.DestroyWindow();
        CtrlProgressTest::TearDown();
    }
    int StepOnce()
    {
        m_bar.counter += 50000;
        return m_bar.Step();
    }
    // The columns of the middle row that are not the white background.
    std::pair<int, int> Segment()
    {
        const PixelImage pixels = PixelsOf(m_parent.m_hWnd);
        int left = -1;
        int right = -1;
        for (int x = 0; x < 100; ++x) {
            if (pixels.At(20 + x, 25) == PixelOf(RGB(255, 255, 255)))
                continue;
            if (left < 0)
                left = x;
            right = x + 1;
        }
        return {left, right};
    }
    std::uint32_t At(int x) { return PixelsOf(m_parent.m_hWnd).At(20 + x, 25); }

    static constexpr COLORREF kTail = RGB(200, 0, 0);
    static constexpr COLORREF kHead = RGB(0, 0, 200);
    CountedBar m_bar;
};

// With a step of 1, a range of 100 and a length of 40: the head runs to the end, the tail following at 39
// from the head's 40th unit, drains into the end and the segment turns; the first sweep takes 141
// steps, each later one 140.
TEST_F(IndefiniteBarTest, TheHeadAndTailSweepBothWaysAndDrainIntoEachEnd)
{
    const struct {
        int step;  // counted from the first
        int head, tail;
    } checkpoints[] = {
        {1, 1, 0}, {39, 39, 0}, {40, 40, 1}, {100, 100, 61}, {101, 100, 61}, {140, 100, 100}, {141, 99, 100},
        {200, 40, 79}, {240, 0, 39}, {241, 0, 39}, {280, 0, 0}, {281, 1, 0}, {380, 100, 61}, {421, 99, 100},
    };
    int step = 0;
    for (const auto& point : checkpoints) {
        SCOPED_TRACE(testing::Message() << "step " << point.step);
        int head = 0;
        while (step < point.step) {
            head = StepOnce();
            ++step;
        }
        EXPECT_EQ(head, point.head);
        const int left = std::min(point.head, point.tail);
        const int right = std::max(point.head, point.tail);
        if (left == right) {
            EXPECT_EQ(Segment(), std::make_pair(-1, -1)) << "no segment";
            continue;
        }
        EXPECT_EQ(Segment(), std::make_pair(left, right));
        EXPECT_EQ(At(left), PixelOf(GetThemeColor(THEME_LINE))) << "the frame";
        // The gradient's steps are finer than its pixels, so each end is within a step or two of its colour.
        if (right - left >= 3) {
            const bool backward = point.head < point.tail;
            EXPECT_TRUE(test::NearPixel(At(backward ? left + 1 : right - 2), kHead, 12)) << "the head end";
            EXPECT_TRUE(test::NearPixel(At(backward ? right - 2 : left + 1), kTail, 12)) << "the tail end";
        }
    }
}

TEST_F(IndefiniteBarTest, CallsWithinTheIntervalChangeNothingUnlessTheCounterWentBack)
{
    const struct {
        LONGLONG advance;
        int head;
    } calls[] = {{50000, 1}, {49999, 1}, {1, 2}, {10, 2}, {60000, 3}};
    for (const auto& call : calls) {
        m_bar.counter += call.advance;
        EXPECT_EQ(m_bar.Step(), call.head) << "after " << call.advance;
    }
    m_bar.counter = 0x1FFFFFFF0LL;
    m_bar.Step();
    m_bar.counter += 0x20;  // the low 32 bits wrap to a smaller value
    EXPECT_EQ(m_bar.Step(), 5);
}

TEST_F(IndefiniteBarTest, EqualColoursDrawTheSegmentInThatColour)
{
    m_bar.SetColors(kHead, kHead);
    for (int step = 0; step < 60; ++step)
        StepOnce();
    EXPECT_EQ(Segment(), std::make_pair(21, 60));
    for (int x = 22; x < 59; ++x)
        EXPECT_EQ(At(x), PixelOf(kHead)) << x;
}

}  // namespace
