/*
 * Drives a check box cell through a small grid core and reads the outcome back from the cell's
 * stored value. Mouse presses enter through OnGridLButtonDown and the space key through
 * ProcessKeys; both end in the box's OnClickedButton, where a subclass notes the cell before the
 * base class changes the value. That record separates a click that reached the box from one that
 * only selected the cell. The last test takes no input at all: it draws the box onto a canvas and
 * counts pixels.
 */
#include "platform/grid/GridCore.h"
#include "platform/grid/controls/GridCheckBox.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/WindowMessages.h"
#include "tests/platform/grid/GridCanvas.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace grid_check_box_test {

constexpr UINT kCheckBoxId = 20128;

// Notes the clicks of its box before the kit's own answer to them.
class NotingCheckBox : public CGXCheckBox {
public:
    using CGXCheckBox::CGXCheckBox;
    using CGXCheckBox::GetMarkRect;
    void OnClickedButton(int row, int col) override
    {
        clicked.emplace_back(row, col);
        CGXCheckBox::OnClickedButton(row, col);
    }

    std::vector<std::pair<int, int>> clicked;
};

// A 3 x 3 grid of 64 x 20 cells whose cell (2, 2), from x 128 and y 40, is a check box; the box
// lies at its left, from x 130 and y 43.
class GridCheckBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_grid.SetRowCount(3));
        ASSERT_TRUE(m_grid.SetColCount(3));
        m_grid.SetGridRect(CRect(0, 0, 200, 80));
        auto box = std::make_unique<NotingCheckBox>(&m_grid);
        // The pointer is taken before the move below empties `box`. The grid owns the control from
        // then on, so this is valid for as long as the control stays registered.
        m_box = box.get();
        m_grid.RegisterControl(kCheckBoxId, std::move(box), kGridControlListByName, L"Check Box");
        CGXStyle style;
        style.m_controlId = kCheckBoxId;
        ASSERT_TRUE(m_grid.SetStyleRange(CGXRange(2, 2), style));
    }
    void Click(int x, int y) { m_grid.OnGridLButtonDown(0, CPoint(x, y)); }
    CString Value() const { return m_grid.GetCells().GetValue(2, 2); }

    CGXGridCore m_grid;
    NotingCheckBox* m_box = nullptr;
};

TEST_F(GridCheckBoxTest, AClickInTheBoxClicksItAndOneBesideItDoesNot)
{
    // The mark is 13 x 13 pixels: 2 in from the cell's left edge at 128, and 3 down from its top
    // at 40, which leaves 4 below it in the 20-pixel row.
    const CRect mark = m_box->GetMarkRect(m_grid.GetCellRect(2, 2), m_grid.LookupStyleRowCol(2, 2));
    EXPECT_EQ(mark, CRect(130, 43, 143, 56));
    // x 170 is within the cell, which ends at 192, but right of the mark, so the press makes the
    // cell current and no click is noted.
    Click(170, 50);
    EXPECT_TRUE(m_box->clicked.empty());
    EXPECT_TRUE(m_grid.IsCurrentCell(2, 2));
    // Opposite corners of the mark. The right and bottom of a CRect are exclusive, so the last
    // pixel that belongs to it is (142, 55).
    Click(mark.left, mark.top);
    Click(mark.right - 1, mark.bottom - 1);
    EXPECT_EQ(m_box->clicked, (std::vector<std::pair<int, int>>{{2, 2}, {2, 2}}));
    // The first click stored 1 and the second turned it back to 0.
    EXPECT_EQ(Value(), CString(L"0"));
}

TEST_F(GridCheckBoxTest, SpaceOnTheCurrentCellClicksTheBox)
{
    ASSERT_TRUE(m_grid.SetCurrentCell(2, 2));
    EXPECT_TRUE(m_grid.ProcessKeys(WM_KEYDOWN, VK_SPACE, 0));
    EXPECT_EQ(m_box->clicked, (std::vector<std::pair<int, int>>{{2, 2}}));
    // With the neighbour current, the same key must leave the count at the one click noted before.
    ASSERT_TRUE(m_grid.SetCurrentCell(2, 1));
    m_grid.ProcessKeys(WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(m_box->clicked.size(), 1U);
}

TEST_F(GridCheckBoxTest, AClickStoresTheOtherValueOfTheUserAttributes)
{
    struct Case {
        const wchar_t* checked;
        const wchar_t* unchecked;
        const wchar_t* before;
        const wchar_t* after;
    };
    // A null leaves the attribute unset, and the values are then 1 and 0. In the last row the cell
    // holds 1 while the checked value is yes, so it counts as unchecked and a click stores yes.
    const Case cases[] = {
        {nullptr, nullptr, L"", L"1"},
        {nullptr, nullptr, L"1", L"0"},
        {L"", L"", L"0", L"1"},
        {L"yes", L"no", L"no", L"yes"},
        {L"yes", L"no", L"yes", L"no"},
        {L"yes", L"no", L"1", L"yes"},
    };
    for (const Case& c : cases) {
        // The difference is the index of the failing row; it needs `c` to be a reference into the
        // array, not a copy.
        SCOPED_TRACE(&c - cases);
        CGXStyle style;
        if (c.checked)
            style.SetUserAttribute(kGridCheckedValue, c.checked);
        if (c.unchecked)
            style.SetUserAttribute(kGridUncheckedValue, c.unchecked);
        style.m_value = CString(c.before);
        ASSERT_TRUE(m_grid.SetStyleRange(CGXRange(2, 2), style, GridStyleMode::override));
        ASSERT_TRUE(m_grid.SetCurrentCell(2, 2));
        m_grid.ProcessKeys(WM_KEYDOWN, VK_SPACE, 0);
        EXPECT_EQ(Value(), CString(c.after));
    }
}

TEST_F(GridCheckBoxTest, AReadOnlyCellKeepsItsValue)
{
    CGXStyle style;
    style.m_readOnly = true;
    style.m_value = CString(L"1");
    ASSERT_TRUE(m_grid.SetStyleRange(CGXRange(2, 2), style));
    // The point lies in the mark, so the click is still noted; it is the store that the read-only
    // style prevents.
    Click(135, 50);
    EXPECT_EQ(m_box->clicked.size(), 1U);
    EXPECT_EQ(Value(), CString(L"1"));
}

TEST_F(GridCheckBoxTest, TheTickShowsOnlyForTheCheckedValue)
{
    // Draw works from the rectangle it is given, not from the grid's layout, so the mark keeps its
    // offset of 2 and 3 pixels: 10 + 2 = 12 and 10 + 3 = 13.
    const CRect cell(10, 10, 74, 30);
    const CRect mark(12, 13, 25, 26);
    CGXStyle style;
    style.SetUserAttribute(kGridCheckedValue, L"yes");
    int inked[2] = {};
    for (const bool checked : {false, true}) {
        GridCanvas canvas(RGB(0, 128, 0));
        // The unticked pass uses 1, the checked value when no attribute is set, to show that the
        // attribute replaces it.
        style.m_value = CString(checked ? L"yes" : L"1");
        m_box->Draw(canvas.Dc(), cell, 2, 2, style);
        // Taking off the one-pixel frame leaves 11 x 11 pixels; those that are not white are
        // counted as the tick.
        CRect inner = mark;
        inner.DeflateRect(1, 1);
        for (int y = inner.top; y < inner.bottom; ++y) {
            for (int x = inner.left; x < inner.right; ++x)
                inked[checked] += canvas.At(x, y) != RGB(255, 255, 255);
        }
        EXPECT_TRUE(canvas.Ink() == mark);
    }
    EXPECT_EQ(inked[false], 0);
    EXPECT_GT(inked[true], 10);
}

}  // namespace grid_check_box_test
