/*
 * Checks the geometry of the tab strip: where button groups, tabs and their slanted outlines lie,
 * how widths are shared out and how far the row scrolls. A test makes a strip with its options,
 * adds tabs and either writes their widths by hand or lets the layout measure them, then compares
 * rectangles, corners and hit tests with worked-out numbers. Writing widths has to come after
 * adding the tabs and must not be followed by a layout, which would measure them again. The usual
 * strip is 400 by 24 pixels, and right-to-left results are its mirror image, x becoming 400 - x.
 */
#include "controls/tabs/CtrlTabs.h"

#include "tests/controls/tabs/TestTabStrip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

namespace {

class CtrlTabsLayoutTest : public test::TabStripTest {
protected:
    // Widths as given, without a layout that would measure them again.
    void SetWidths(std::initializer_list<int> widths)
    {
        // Widths go to the tabs from index 0 on, and a hidden tab uses up an entry as well. The
        // tabs must already exist, as GetTab is called for each width.
        int index = 0;
        for (const int width : widths)
            m_strip->GetTab(index++).m_nWidth = width;
    }
    static CRect Rect(const RECT& rect) { return CRect(rect); }
    CRect TabArea() const
    {
        CRect area;
        m_strip->CalcTabArea(&area);
        return area;
    }
    CRect ButtonRect(DWORD bit) const
    {
        CRect rect;
        m_strip->GetButtonRect(bit, &rect);
        return rect;
    }
};

// An options function for MakeStrip. It gives two buttons in the left group, Back and Forward, and
// three in the right: the two scroll arrows and Close.
void WithButtons(CCtrlTabs& strip)
{
    strip.m_bBackForwardButtons = TRUE;
    strip.m_bScrollButtons = TRUE;
    strip.m_bCloseButton = TRUE;
}

// Buttons are 21 wide, so the left group takes 2 * 21 = 42 and the right 3 * 21 = 63, leaving the
// tabs 42 to 337. Mirrored, Close moves from 379..400 to 0..21 and the tab area becomes 63..358.
TEST_F(CtrlTabsLayoutTest, TheButtonGroupsStandAtTheEndsAndChangeSidesRightToLeft)
{
    const struct {
        std::string name;
        BOOL rightToLeft;
        CRect left, right, tabs, back, forward, scrollLeft, scrollRight, close;
    } cases[] = {
        {"left to right", FALSE, {0, 0, 42, 24}, {337, 0, 400, 24}, {42, 0, 337, 24}, {0, 0, 21, 24},
            {21, 0, 42, 24}, {337, 0, 358, 24}, {358, 0, 379, 24}, {379, 0, 400, 24}},
        {"right to left", TRUE, {358, 0, 400, 24}, {0, 0, 63, 24}, {63, 0, 358, 24}, {379, 0, 400, 24},
            {358, 0, 379, 24}, {42, 0, 63, 24}, {21, 0, 42, 24}, {0, 0, 21, 24}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CCtrlTabs& strip = MakeStrip(WithButtons);
        // Nothing is laid out between setting the direction and reading the rectangles, so they
        // have to follow the flag as it stands when they are asked for.
        strip.m_bRightToLeft = c.rightToLeft;
        CRect left;
        CRect right;
        strip.GetButtonAreas(&left, &right);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
        EXPECT_EQ(TabArea(), c.tabs);
        EXPECT_EQ(ButtonRect(CCtrlTabs::kBack), c.back);
        EXPECT_EQ(ButtonRect(CCtrlTabs::kForward), c.forward);
        EXPECT_EQ(ButtonRect(CCtrlTabs::kScrollLeft), c.scrollLeft);
        EXPECT_EQ(ButtonRect(CCtrlTabs::kScrollRight), c.scrollRight);
        EXPECT_EQ(ButtonRect(CCtrlTabs::kClose), c.close);
        EXPECT_EQ(strip.ButtonFromPoint(c.close.CenterPoint()), CCtrlTabs::kClose);
        // 0 stands for no button, here for a point among the tabs.
        EXPECT_EQ(strip.ButtonFromPoint(c.tabs.CenterPoint()), 0u);
    }
    // Without buttons the tabs take the whole strip.
    MakeStrip();
    EXPECT_EQ(TabArea(), CRect(0, 0, 400, 24));
    EXPECT_EQ(m_strip->Buttons(), 0u);
}

TEST_F(CtrlTabsLayoutTest, TheOptionsGiveTheirButtonBits)
{
    CCtrlTabs& strip = MakeStrip([](CCtrlTabs& s) {
        s.m_bThisPeriodButtons = TRUE;
        s.m_bNextPeriodButtons = TRUE;
        s.m_bMaximizeButton = TRUE;
        s.m_bLockButton = TRUE;
        s.m_bAvailabilityButton = TRUE;
    });
    // Each of the two period options brings three buttons and the other three options one each,
    // which makes nine bits.
    EXPECT_EQ(strip.Buttons(), 0x80000u | 0x100000 | 0x200000 | 0x4000 | 0x8000 | 0x10000 | 0x800 | 0x4 | 0x400000);
    // Availability follows its option at every layout.
    strip.m_bAvailabilityButton = FALSE;
    // Changing the option alone is not enough here; the layout is what brings the button bits up
    // to date.
    strip.UpdateLayout();
    EXPECT_EQ(strip.Buttons() & CCtrlTabs::kAvailability, 0u);
}

// Tab 1 starts after tab 0's 60 pixels and is 50 wide, so it spans 60..110, or 400 - 110 = 290 to
// 340 mirrored. The left buttons shift it by 42 to 102..152; mirrored, the area ends at 358,
// giving 248..298. Corners run from the base at the left over the far edge to the base at the
// right. The base is at y 0 for hanging tabs and at 24 for upright ones.
TEST_F(CtrlTabsLayoutTest, CornersFollowTheReadingDirectionAndTheUprightOption)
{
    const struct {
        std::string name;
        void (*options)(CCtrlTabs&);
        BOOL rightToLeft;
        BOOL upright;
        std::array<POINT, 4> corners;
    } cases[] = {
        {"hanging", nullptr, FALSE, FALSE, {{{60, 0}, {60, 23}, {110, 23}, {110, 0}}}},
        {"hanging mirrored", nullptr, TRUE, FALSE, {{{290, 0}, {290, 23}, {340, 23}, {340, 0}}}},
        {"upright", nullptr, FALSE, TRUE, {{{60, 24}, {60, 1}, {110, 1}, {110, 24}}}},
        {"upright mirrored", nullptr, TRUE, TRUE, {{{290, 24}, {290, 1}, {340, 1}, {340, 24}}}},
        {"after the left buttons", WithButtons, FALSE, FALSE, {{{102, 0}, {102, 23}, {152, 23}, {152, 0}}}},
        {"mirrored before the left buttons", WithButtons, TRUE, FALSE, {{{248, 0}, {248, 23}, {298, 23}, {298, 0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CCtrlTabs& strip = MakeStrip(c.options);
        strip.m_bRightToLeft = c.rightToLeft;
        strip.m_bUpright = c.upright;
        AddTabs(4);
        // Tab 2 keeps its width of 40 in the list below but must not push tab 3 along.
        strip.HideTab(2, true);
        SetWidths({60, 50, 40, 70});
        std::array<POINT, 4> corners{};
        strip.GetTabCorners(1, corners.data());
        for (size_t corner = 0; corner < 4; ++corner) {
            EXPECT_EQ(corners[corner].x, c.corners[corner].x) << "corner " << corner;
            EXPECT_EQ(corners[corner].y, c.corners[corner].y) << "corner " << corner;
        }
        // A hidden tab takes no room: the one after it follows straight on.
        strip.GetTabCorners(2, corners.data());
        EXPECT_EQ(corners[0].x, 0);
        EXPECT_EQ(corners[2].y, 0);
        std::array<POINT, 4> next{};
        strip.GetTabCorners(3, next.data());
        // Sorting the x values makes the check independent of the reading direction. The larger
        // left minus the smaller right is 0 when the tabs touch, positive for a gap and negative
        // for an overlap: 110 - 110 left to right, 290 - 290 mirrored.
        const auto [firstLeft, firstRight] = std::minmax(c.corners[0].x, c.corners[2].x);
        const auto [nextLeft, nextRight] = std::minmax(next[0].x, next[2].x);
        EXPECT_EQ(std::max(firstLeft, nextLeft) - std::min(firstRight, nextRight), 0)
            << "the next visible tab starts where tab 1 ends";
        EXPECT_TRUE(strip.GetTabRect(2).IsRectEmpty());
        EXPECT_EQ(strip.TabFromPoint(strip.GetTabRect(3).CenterPoint()), 3);
    }
}

// A tab is narrower at its far edge than at its base, so neighbours that touch at the base leave a
// wedge between them that belongs to neither. With tab 1 at 60..110, the point (107, 1) by the
// base is still inside it, while (61, 21) near the far edge lies in the wedge. Upright tabs turn
// the same picture upside down.
TEST_F(CtrlTabsLayoutTest, PointsInTheSlantsOutsideTheOutlineHitNoTab)
{
    const struct {
        std::string name;
        BOOL upright;
        CPoint point;
        int tab;
    } cases[] = {
        {"middle", FALSE, {85, 12}, 1},
        {"near the base beside the right corner", FALSE, {107, 1}, 1},
        {"in the slant at the far edge between two tabs", FALSE, {61, 21}, -1},
        {"in the slant of the first tab's left side", FALSE, {1, 20}, -1},
        {"upright, near the base", TRUE, {107, 22}, 1},
        {"upright, in the slant at the far edge", TRUE, {61, 3}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CCtrlTabs& strip = MakeStrip();
        strip.m_bUpright = c.upright;
        AddTabs(3);
        SetWidths({60, 50, 70});
        EXPECT_EQ(strip.TabFromPoint(c.point), c.tab);
    }
}

// The area is 42..337. Tab 1 would span 192..342 and is cut to 337; tab 2 would start at 342 and
// keeps nothing. The point at x 340 is inside tab 1's full shape but outside the area, so it must
// not hit the tab.
TEST_F(CtrlTabsLayoutTest, TheRegionOfATabEndsAtTheTabArea)
{
    CCtrlTabs& strip = MakeStrip(WithButtons);
    AddTabs(3);
    SetWidths({150, 150, 150});
    EXPECT_EQ(strip.GetTabRect(1).right, 337) << "cut at the right button group";
    EXPECT_TRUE(strip.GetTabRect(2).IsRectEmpty()) << "beyond the area altogether";
    EXPECT_EQ(strip.TabFromPoint(CPoint(340, 5)), -1) << "the shape reaches under the scroll arrow";
    // The total is the sum of the widths plus 2, here 3 * 150 + 2, which is why the scroll checks
    // take 2 off again.
    EXPECT_EQ(strip.GetTotalTabWidth(), 452);
}

TEST_F(CtrlTabsLayoutTest, TheScreenRectangleOfATabIsItsRegionBoxOnTheScreen)
{
    // The strip stands at (10, 30) instead of the origin, so client and screen coordinates differ
    // and a missing conversion would show.
    CCtrlTabs& strip = MakeStrip(nullptr, RECT{10, 30, 410, 54});
    AddTabs(2);
    SetWidths({60, 50});
    CRect expected = strip.GetTabRect(1);
    expected.OffsetRect(10, 30);
    EXPECT_EQ(strip.GetTabScreenRect(1), expected);
}

// The hidden tab still counts in the division, so the three visible ones get 400 / 4 = 100 plus 4,
// that is 104 each, and do not fill the strip. At a width of 200 the same sum gives 54.
TEST_F(CtrlTabsLayoutTest, ShapeTabsFitToWidthShareTheAreaCountingHiddenTabs)
{
    CCtrlTabs& strip = MakeStrip([](CCtrlTabs& s) { s.m_bFitToWidth = TRUE; });
    AddTabs(4);
    strip.HideTab(3, true);
    strip.RecalcLayout();
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(strip.GetTabWidth(index), 400 / 4 + 5 - 20 - 1 + 20) << index;
    // A new size lays the fitted row out again.
    strip.MoveWindow(0, 0, 200, 24);
    // MoveWindow alone has to bring the new width about; no layout is asked for here.
    EXPECT_EQ(strip.GetTabWidth(0), 200 / 4 + 5 - 20 - 1 + 20);
    // Without fitting, an empty label leaves the two slants.
    MakeStrip();
    m_strip->AddTab(CDataStringID(L""), CGrfxImage(), nullptr, nullptr, nullptr, CDataStringID());
    EXPECT_EQ(m_strip->GetTabWidth(0), 20);
    m_strip->AddTab(CDataStringID(L"Wider"), CGrfxImage(), nullptr, nullptr, nullptr, CDataStringID());
    EXPECT_GT(m_strip->GetTabWidth(1), 20);
}

TEST_F(CtrlTabsLayoutTest, ButtonTabsFitToWidthAndCollapseTheirLabelsFromTheLast)
{
    const CString longLabel(L'W', 30);
    CCtrlTabs& strip = MakeStrip([](CCtrlTabs& s) {
        s.m_bButtonTabs = true;
        s.m_bFitToWidth = TRUE;
    });
    for (int index = 0; index < 3; ++index)
        strip.AddTab(CDataStringID(longLabel), CGrfxImage(), nullptr, nullptr, nullptr, CDataStringID());
    strip.AddTab(CDataStringID(L""), CGrfxImage(), nullptr, nullptr, nullptr, CDataStringID());
    strip.RecalcLayout();
    // The strip is divided by three, not four: the tab without text takes no share and keeps the
    // width of its button plus 5.
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(strip.GetTabWidth(index), 400 / 3) << index;
    const int emptyWidth = strip.GetTabRecord(3).m_button.CalcSize(100000, 100000).cx + 5;
    EXPECT_EQ(strip.GetTabWidth(3), emptyWidth) << "a tab without text keeps its own";

    CCtrlTabs& collapsing = MakeStrip([](CCtrlTabs& s) {
        s.m_bButtonTabs = true;
        s.m_bCollapseLabels = true;
    });
    for (int index = 0; index < 4; ++index)
        collapsing.AddTab(CDataStringID(CString(L'W', 12)), CGrfxImage(), nullptr, nullptr, nullptr, CDataStringID());
    collapsing.RecalcLayout();
    std::vector<bool> shown;
    // Records which tabs still show their caption, first tab first.
    for (int index = 0; index < 4; ++index)
        shown.push_back(collapsing.GetTabRecord(index).m_button.m_showCaption);
    EXPECT_EQ(collapsing.GetTotalTabWidth() - 2 <= 400, true);
    EXPECT_TRUE(shown.front()) << "the first label stays";
    EXPECT_FALSE(shown.back()) << "the last label goes first";
    // False sorts before true, so the reversed list is sorted just when the captions shown form an
    // unbroken run from the first tab. For example, true, true, false, false passes and true,
    // false, true, false does not.
    EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend())) << "labels go from the last backwards";
}

// A fitted tab is 358 / 4 + 4 = 93 wide, so four make 372 and the total is 374. Offsets are zero
// or negative: the furthest is 358 - 374 + 2 = -14, which puts the last tab's right edge at 372 -
// 14 = 358. An arrow is enabled while there is something left to scroll to on its side.
TEST_F(CtrlTabsLayoutTest, TheScrollArrowsFollowTheClampedOffset)
{
    MakeStrip([](CCtrlTabs& s) { s.m_bScrollButtons = TRUE; });
    AddTabs(2);
    EXPECT_FALSE(m_strip->IsButtonEnabled(CCtrlTabs::kScrollLeft)) << "all tabs fit";
    EXPECT_FALSE(m_strip->IsButtonEnabled(CCtrlTabs::kScrollRight)) << "all tabs fit";

    // Tabs of a fitted width overrun the area (358 wide) by 4 pixels each.
    CCtrlTabs& strip = MakeStrip([](CCtrlTabs& s) {
        s.m_bScrollButtons = TRUE;
        s.m_bFitToWidth = TRUE;
    });
    AddTabs(4);
    strip.RecalcLayout();
    EXPECT_EQ(strip.ScrollOffset(), 0);
    EXPECT_FALSE(strip.IsButtonEnabled(CCtrlTabs::kScrollLeft));
    EXPECT_TRUE(strip.IsButtonEnabled(CCtrlTabs::kScrollRight));

    // Scrolled to the last tab with the margin, then clamped back to its right edge at the area's.
    strip.ScrollToTab(3);
    EXPECT_EQ(strip.ScrollOffset(), 358 - strip.GetTotalTabWidth() + 2);
    EXPECT_EQ(strip.GetTabRect(3).right, 358);
    EXPECT_TRUE(strip.IsButtonEnabled(CCtrlTabs::kScrollLeft));
    EXPECT_FALSE(strip.IsButtonEnabled(CCtrlTabs::kScrollRight));

    strip.ScrollToTab(0);
    EXPECT_EQ(strip.ScrollOffset(), 0);
    EXPECT_FALSE(strip.IsButtonEnabled(CCtrlTabs::kScrollLeft));
    EXPECT_TRUE(strip.IsButtonEnabled(CCtrlTabs::kScrollRight));

    // An owner's disabling of the other buttons survives only where the layout keeps it.
    strip.ModifyTabStyle(CCtrlTabs::kScrollRight | CCtrlTabs::kSettings, false);
    strip.UpdateLayout();
    EXPECT_TRUE(strip.IsButtonEnabled(CCtrlTabs::kScrollRight));
}

TEST_F(CtrlTabsLayoutTest, ScrollingToAMiddleTabLeavesTheMarginUnlessTheTabIsTooWide)
{
    CCtrlTabs& strip = MakeStrip([](CCtrlTabs& s) { s.m_bScrollButtons = TRUE; });
    for (const int length : {20, 20, 20, 20, 20})
        strip.AddTab(CDataStringID(CString(L'W', length)), CGrfxImage(), nullptr, nullptr, nullptr, CDataStringID());
    const CRect area = TabArea();
    // Guards the next check. Five equal tabs of over 716 in total are at least 143 wide each, so
    // tab 2 ends beyond the 358-pixel area and has to be scrolled in. The two tabs after it are
    // wide enough that the clamp cannot eat into the margin of 20.
    ASSERT_GT(strip.GetTotalTabWidth(), 2 * area.Width()) << "the fixture's labels are wide enough";
    strip.ScrollToTab(2);
    EXPECT_EQ(strip.GetTabRect(2).right, area.right - 20);
    strip.ScrollToTab(0);
    // Going back to the first tab leaves no margin in front of it, as the offset does not rise
    // above 0.
    EXPECT_EQ(strip.GetTabRect(0).left, area.left);

    CCtrlTabs& narrow = MakeStrip([](CCtrlTabs& s) { s.m_bScrollButtons = TRUE; }, RECT{0, 0, 120, 24});
    for (int index = 0; index < 3; ++index)
        narrow.AddTab(CDataStringID(CString(L'W', 20)), CGrfxImage(), nullptr, nullptr, nullptr, CDataStringID());
    // TabArea reads m_strip, which is now the narrow strip: 120 less 42 for the arrows leaves 78.
    // The tab and its margin together do not fit in less than that, so the tab's left edge is
    // lined up instead of its right.
    ASSERT_GE(narrow.GetTabWidth(1) + 20, TabArea().Width());
    narrow.ScrollToTab(1);
    EXPECT_EQ(narrow.GetTabRect(1).left, TabArea().left) << "no margin for a tab as wide as the area";

    // An empty client rectangle leaves the offset alone.
    CCtrlTabs& empty = MakeStrip([](CCtrlTabs& s) { s.m_bScrollButtons = TRUE; }, RECT{0, 0, 0, 0});
    AddTabs(3);
    empty.ScrollToTab(2);
    EXPECT_EQ(empty.ScrollOffset(), 0);
}

}  // namespace
