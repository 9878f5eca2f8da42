/*
 * Checks where a balloon lands and what it looks like, on a desktop of two monitors with known
 * work areas. The tests show a tip at an anchor, let 10 ms pass, and then compare the tip's own
 * account of its layout with the window's rectangle, its region or the rendered screen. BubbleRect
 * and TextRect are in window coordinates, so the window's origin is added before a pixel of the
 * screen is read. Each round hides its tip and pumps until idle before the next one is shown,
 * since CurrentTip is asked anew every time.
 */
#include "controls/CtrlTip.h"

#include "controls/CtrlButton.h"
#include "controls/TipBalloons.h"
#include "graphics/GrfxFont.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/Region.h"
#include "platform/mfc/DC.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowRegion.h"
#include "platform/ui/painting/WindowRendering.h"
#include "tests/controls/TestPixels.h"
#include "tests/controls/TestTips.h"
#include "tests/support/ui/TestDisplay.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

namespace {

// The primary monitor, and a smaller one to its right; each work area leaves a bar below.
const DisplayMonitor kPrimary{RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1040}};
// Its work area ends at 984, not at 1040 as on the primary, so an anchor near the bottom tells
// which monitor's limits were applied.
const DisplayMonitor kRight{RECT{1920, 0, 3200, 1024}, RECT{1920, 0, 3200, 984}};

constexpr COLORREF kFill = RGB(0xF2, 0xDE, 0xC1);
constexpr COLORREF kBorder = RGB(0xB2, 0x89, 0x4E);
constexpr COLORREF kTipText = RGB(0x52, 0x32, 0x04);

class CtrlTipLayoutTest : public test::TipTest {
protected:
    void SetUp() override
    {
        // The monitors are in place before the base fixture sets up, and the default ones come
        // back only after it has torn down, so the base runs against the same desktop throughout.
        ui::test::SetMonitors({kPrimary, kRight});
        TipTest::SetUp();
    }
    void TearDown() override
    {
        TipTest::TearDown();
        ui::test::SetMonitors(ui::test::DefaultMonitors());
    }

    CCtrlTip* ShowBalloon(const CString& text, const RECT& anchor, int side)
    {
        ShowTip(text, &anchor, -1, side, 0, nullptr);
        // The tip is looked up only after this wait; callers check the result for null before they
        // use it.
        Pass(10);
        return CurrentTip();
    }
    static RECT WindowRect(const CCtrlTip& tip)
    {
        RECT rect{};
        ::GetWindowRect(tip.m_hWnd, &rect);
        return rect;
    }
    static PixelRegion RegionOf(const CCtrlTip& tip)
    {
        // GetWindowRgn copies into a region that must already exist, hence the empty one. The copy
        // belongs to the caller, so its pixels are taken first and the handle is deleted
        // afterwards. The region is relative to the window's corner, as the points tested against
        // it are.
        const HRGN region = ::CreateRectRgn(0, 0, 0, 0);
        ::GetWindowRgn(tip.m_hWnd, region);
        PixelRegion pixels = Region::Of(region)->Pixels();
        ::DeleteObject(region);
        return pixels;
    }
    static int TextHeight(const CString& text, bool bold)
    {
        CClientDC dc(nullptr);
        CFont* const previous = dc.SelectObject(GetUIFont(bold)->GetFontForDC(nullptr));
        CRect rect(0, 0, 200, 0);
        // DT_CALCRECT draws nothing: it only extends the rectangle to the height of the text,
        // wrapped at 200 pixels. DT_NOPREFIX measures an ampersand as a character of its own.
        dc.DrawText(text, &rect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        // The earlier font goes back in before the DC is released, so that the shared UI font is
        // not left selected in it.
        dc.SelectObject(previous);
        return rect.Height();
    }
};

// Where the pointer's tip lands on the screen for each side, and a pixel just inside the pointer
// and one beside it, outside the bubble, in window coordinates.
struct PointerPixels {
    POINT apex;
    POINT inside;
    POINT outside;
};

PointerPixels PointerOf(const CCtrlTip& tip, const RECT& window)
{
    const CRect bubble = tip.BubbleRect();
    const int w = bubble.Width();
    const int h = bubble.Height();
    // The pointer stands 12 pixels from one end of the bubble and leans towards the middle, so the
    // two probes mirror with it. With a bubble 200 wide and the pointer at the right end, x is 188
    // and toBase is -1: the inside pixel is at 187 and the outside one at 190. At the left end
    // they are at 13 and 10.
    const int x = tip.PointerAtLeftEnd() ? 12 : w - 12;
    const int toBase = tip.PointerAtLeftEnd() ? 1 : -1;
    switch (tip.ActualPointerSide()) {
    case CCtrlTip::kAbove:
        return {{window.left + x, window.top + h + 15}, {x + toBase, h + 10}, {x - 2 * toBase, h + 10}};
    case CCtrlTip::kBelow: return {{window.left + x, window.top + 10}, {x + toBase, 14}, {x - 2 * toBase, 14}};
    case CCtrlTip::kLeftOf: return {{window.left + w + 13, window.top + 10}, {w + 5, 12}, {w + 5, 8}};
    default: return {{window.left + 12, window.top + 10}, {20, 12}, {20, 8}};
    }
}

TEST_F(CtrlTipLayoutTest, TheBubbleSitsOnTheSideThatFitsInItsAnchorsWorkAreaWithThePointerAtTheAnchor)
{
    const struct {
        const char* name;
        bool rightToLeft;
        int side;
        RECT anchor;
        int expectedSide;
        bool expectedLeftEnd;
        // Above or below, the apex touches the middle of the anchor's edge: {900, 500, 940, 520}
        // gives (920, 500) or (920, 520). At the sides it keeps 2 pixels away, at half the height:
        // a left edge at 1850 gives 1848, and a right edge at 35 gives 37.
        POINT expectedApex;
    } cases[] = {
        {"above, in the middle", false, CCtrlTip::kAbove, {900, 500, 940, 520}, CCtrlTip::kAbove, true, {920, 500}},
        {"below, in the middle", false, CCtrlTip::kBelow, {900, 500, 940, 520}, CCtrlTip::kBelow, true, {920, 520}},
        {"below, at the bottom of the primary", false, CCtrlTip::kBelow, {900, 1000, 940, 1020}, CCtrlTip::kAbove,
            true, {920, 1000}},
        {"above, at the top", false, CCtrlTip::kAbove, {900, 5, 940, 25}, CCtrlTip::kBelow, true, {920, 25}},
        {"right of, at the primary's right edge", false, CCtrlTip::kRightOf, {1850, 500, 1880, 520},
            CCtrlTip::kLeftOf, false, {1848, 510}},
        {"left of, at the left edge", false, CCtrlTip::kLeftOf, {5, 500, 35, 520}, CCtrlTip::kRightOf, true,
            {37, 510}},
        {"near the primary's right edge, the pointer at the right end", false, CCtrlTip::kAbove,
            {1860, 500, 1900, 520}, CCtrlTip::kAbove, false, {1880, 500}},
        {"left of, at the right monitor's left edge", false, CCtrlTip::kLeftOf, {1930, 500, 1960, 520},
            CCtrlTip::kRightOf, true, {1962, 510}},
        {"below, at the right monitor's lower bottom", false, CCtrlTip::kBelow, {2500, 950, 2540, 970},
            CCtrlTip::kAbove, true, {2520, 950}},
        {"right to left, in the middle", true, CCtrlTip::kAbove, {900, 500, 940, 520}, CCtrlTip::kAbove, false,
            {920, 500}},
        {"right to left, near the left edge", true, CCtrlTip::kBelow, {40, 500, 60, 520}, CCtrlTip::kBelow, true,
            {50, 520}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the balloon is shown, because the direction decides which end the pointer
        // prefers: the left one normally, the right one in a right-to-left language. The other end
        // is taken where the bubble would leave the work area.
        const ScopedValue<bool> direction(g_bRightToLeft, c.rightToLeft);
        const CCtrlTip* const tip = ShowBalloon(L"Plain words in a bubble", c.anchor, c.side);
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->ActualPointerSide(), c.expectedSide);
        EXPECT_EQ(tip->PointerAtLeftEnd(), c.expectedLeftEnd);
        const RECT window = WindowRect(*tip);
        const PointerPixels pointer = PointerOf(*tip, window);
        EXPECT_EQ(pointer.apex, c.expectedApex);
        // The anchor alone picks the monitor. A bubble for an anchor at 1850 has to stay left of
        // 1920 even though the desktop goes on to the right, which is why that case turns from the
        // right side to the left.
        const DisplayMonitor& monitor = c.anchor.left >= 1920 ? kRight : kPrimary;
        EXPECT_GE(window.left, monitor.work.left);
        EXPECT_LE(window.right, monitor.work.right);
        EXPECT_GE(window.top, monitor.work.top);
        EXPECT_LE(window.bottom, monitor.work.bottom);

        const PixelRegion region = RegionOf(*tip);
        const CRect bubble = tip->BubbleRect();
        EXPECT_TRUE(region.Contains(pointer.inside)) << "inside the pointer";
        EXPECT_FALSE(region.Contains(pointer.outside)) << "beside the pointer";
        EXPECT_TRUE(region.Contains(bubble.CenterPoint()));
        EXPECT_FALSE(region.Contains(POINT{bubble.left, bubble.top})) << "a rounded corner";
        // The left column belongs to the shape halfway down, so the missing corner pixel above
        // comes from the rounding and not from a region that starts further in.
        EXPECT_TRUE(region.Contains(POINT{bubble.left, bubble.CenterPoint().y}));
        HideTip();
        PumpUntilIdle();
    }
}

TEST_F(CtrlTipLayoutTest, TheScreenShowsTheFillAndBorderInsideTheShapeAndTheDesktopOutsideIt)
{
    for (const bool rightToLeft : {false, true}) {
        SCOPED_TRACE(rightToLeft ? "right to left" : "left to right");
        const ScopedValue<bool> direction(g_bRightToLeft, rightToLeft);
        const CCtrlTip* const tip = ShowBalloon(L"Look here", RECT{1200, 800, 1240, 820}, CCtrlTip::kAbove);
        ASSERT_NE(tip, nullptr);
        const RECT window = WindowRect(*tip);
        const CRect bubble = tip->BubbleRect();
        const PixelImage screen = RenderScreen();
        const auto at = [&](int x, int y) { return screen.At(window.left + x, window.top + y); };
        const int middle = bubble.CenterPoint().y;
        EXPECT_EQ(at(0, 0), PixelOf(kDesktopColour)) << "outside the rounded corner";
        EXPECT_EQ(at(bubble.left, middle), PixelOf(kBorder));
        // A rectangle's right edge is exclusive, so the last column of the border is at right - 1.
        EXPECT_EQ(at(bubble.right - 1, middle), PixelOf(kBorder));
        EXPECT_EQ(at(bubble.left + 3, middle), PixelOf(kFill));
        // The apex is 15 pixels below the bubble, so a point 20 below it is past the pointer at
        // either end, yet still within the window's rectangle. Only the region can let the desktop
        // show there.
        EXPECT_EQ(at(bubble.right - 2, bubble.bottom + 20), PixelOf(kDesktopColour)) << "beside the pointer";

        const CRect text = tip->TextRect();
        // The 2 pixels taken off each side leave the border out of the search. The tolerance of 60
        // admits the softened edges of the letters but neither other colour: the border is at
        // least 74 away from the text colour in each channel, and the fill further still.
        const RECT inBubble{window.left + bubble.left + 2, window.top + bubble.top + 2,
            window.left + bubble.right - 2, window.top + bubble.bottom - 2};
        const auto written =
            test::InkBox(screen, inBubble, [](std::uint32_t pixel) { return test::NearPixel(pixel, kTipText, 60); });
        ASSERT_TRUE(written.has_value());
        EXPECT_GE(written->left, window.left + text.left) << "clear of the image";
        EXPECT_LE(written->right, window.left + text.right);
        EXPECT_GE(written->top, window.top + text.top);
        if (rightToLeft) {
            EXPECT_LT(window.left + text.right - written->right, 4) << "aligned to the right";
        } else {
            EXPECT_LT(written->left - (window.left + text.left), 4) << "aligned to the left";
        }
        HideTip();
        PumpUntilIdle();
    }
}

TEST_F(CtrlTipLayoutTest, HereShowsThePictureThatPointsTowardsTheAnchorOnTheSideTaken)
{
    const struct {
        int side;
        UINT picture;
    } cases[] = {{CCtrlTip::kAbove, 5247}, {CCtrlTip::kBelow, 5246}, {CCtrlTip::kLeftOf, 5249},
        {CCtrlTip::kRightOf, 5248}};
    const RECT anchor{1200, 500, 1240, 520};
    // Shows the tip with the given icon and returns the 24 x 24 pixels of the screen that start 12
    // right of and 10 below the bubble's corner. They are copied before the tip is hidden, so two
    // calls can be compared afterwards.
    const auto imageBox = [&](UINT icon, int side) {
        ShowTip(L"Here", &anchor, -1, side, icon, nullptr);
        Pass(10);
        const CCtrlTip* const tip = CurrentTip();
        RECT window{};
        ::GetWindowRect(tip->m_hWnd, &window);
        const CRect bubble = tip->BubbleRect();
        const PixelImage screen = RenderScreen();
        std::vector<std::uint32_t> box;
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 24; ++x)
                box.push_back(screen.At(window.left + bubble.left + 12 + x, window.top + bubble.top + 10 + y));
        }
        HideTip();
        PumpUntilIdle();
        return box;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        // Both tips have the same text, anchor and side, so the icon's number is the only
        // difference: above the anchor, 5732 must look exactly like 5247.
        EXPECT_EQ(imageBox(5732, c.side), imageBox(c.picture, c.side));
    }
    // Without this the comparisons would also hold if no picture were drawn and each box showed
    // the bare fill.
    EXPECT_NE(imageBox(5732, CCtrlTip::kAbove), imageBox(5732, CCtrlTip::kBelow));
}

TEST_F(CtrlTipLayoutTest, ATitleStandsOverALineBeforeTheFirstCarriageReturnElseBeforeTheFirstDash)
{
    const struct {
        const wchar_t* text;
        const wchar_t* title;  // null: none
    } cases[] = {
        {L"Save - Keeps the file", L"Save"},
        {L"A - B title\rThe body", L"A - B title"},
        {L"No title[br]two lines", nullptr},
        {L"<Plain & simple", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        const CCtrlTip* const tip = ShowBalloon(c.text, RECT{600, 400, 640, 420}, CCtrlTip::kAbove);
        ASSERT_NE(tip, nullptr);
        const RECT window = WindowRect(*tip);
        const CRect text = tip->TextRect();
        const PixelImage screen = RenderScreen();
        // The line is looked for 2 pixels under the title, measured in bold. Where no title is
        // expected, the height of one bold letter gives the place where a line would stand under a
        // title of one row.
        const int lineY = window.top + text.top + (c.title ? TextHeight(c.title, true) : TextHeight(L"X", true)) + 2;
        const std::uint32_t lineStart = screen.At(window.left + text.left, lineY);
        if (c.title) {
            EXPECT_TRUE(test::NearPixel(lineStart, kTipText, 8)) << "the line under the title starts in the text colour";
        } else {
            EXPECT_FALSE(test::NearPixel(lineStart, kTipText, 8)) << "no line";
        }
        HideTip();
        PumpUntilIdle();
    }
}

TEST_F(CtrlTipLayoutTest, TextButtonsShareARowUnderTheTextAndImageButtonsTakeRowsOfTheirOwnMirroredRightToLeft)
{
    for (const bool rightToLeft : {false, true}) {
        SCOPED_TRACE(rightToLeft ? "right to left" : "left to right");
        const ScopedValue<bool> direction(g_bRightToLeft, rightToLeft);
        const RECT anchor{600, 400, 640, 420};
        // One call passes both buttons, and Buttons() keeps them in that order in either
        // direction; only their places on the screen are mirrored.
        ShowTipEx(L"Choose", &anchor, -1, CCtrlTip::kBelow, 0, nullptr, 0, {L"One", {}, 11}, 0,
            {L"Two", {}, 12}, 0);
        Pass(10);
        const CCtrlTip* tip = CurrentTip();
        ASSERT_NE(tip, nullptr);
        ASSERT_EQ(tip->Buttons().size(), 2u);
        CRect one;
        CRect two;
        tip->Buttons()[0].window->GetWindowRect(&one);
        tip->Buttons()[1].window->GetWindowRect(&two);
        const RECT row = WindowRect(*tip);
        const CRect text = tip->TextRect();
        EXPECT_EQ(one.top, two.top) << "one row";
        EXPECT_GE(one.top, row.top + text.top) << "under the text";
        if (rightToLeft) {
            EXPECT_EQ(one.left - 2, two.right) << "the second before the first";
        } else {
            EXPECT_EQ(one.right + 2, two.left);
        }
        // The balloon is below its anchor with the pointer on top, so the window's bottom serves
        // as the bubble's.
        EXPECT_LE(std::max(one.bottom, two.bottom), row.bottom - 10) << "inside the bubble's margin";
        HideTip();
        PumpUntilIdle();

        // Only one button is passed here, yet two are expected: the tip adds Got it itself, after
        // the caller's.
        ShowTipOnce(L"Once", &anchor, -1, CCtrlTip::kBelow, nullptr, 0, 77, L"First", {}, 11);
        Pass(10);
        tip = CurrentTip();
        ASSERT_NE(tip, nullptr);
        const RECT window = WindowRect(*tip);
        ASSERT_EQ(tip->Buttons().size(), 2u);
        ASSERT_TRUE(tip->Buttons()[1].withImage) << "Got it has its phrase's image";
        tip->Buttons()[0].window->GetWindowRect(&one);
        tip->Buttons()[1].window->GetWindowRect(&two);
        // Got it has an image, so it starts a new row at least 5 pixels under the first button
        // instead of standing 2 pixels beside it as a text button would.
        EXPECT_GE(two.top, one.bottom + 5) << "Got it on a row of its own";
        EXPECT_LE(two.bottom, window.bottom - 10);
        HideTip();
        PumpUntilIdle();
    }
}

}  // namespace
