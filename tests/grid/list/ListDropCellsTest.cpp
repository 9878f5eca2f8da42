/*
 * Opens, closes and draws the list's calendar and tree cells, which show a button and drop a page
 * in a popup. Both derive from CListDropCell, so one helper presses the button of either by asking
 * the cell itself where the button is. Three states are followed: which cell is current, whether
 * it is active, and whether its drop is open. They can differ, as when a page closes by itself
 * while the cell stays active. The list owns the controls, and the fixture keeps plain pointers to
 * them.
 */
#include "grid/list/ListControlIds.h"
#include "grid/list/ListCtrlCalendar.h"
#include "grid/list/ListCtrlTree.h"

#include "controls/drop/CtrlDropCtrl.h"
#include "controls/drop/CtrlDropDown.h"
#include "graphics/theme/ThemeColors.h"
#include "platform/gdi/Pen.h"
#include "tests/grid/list/ListViewFixture.h"
#include "tests/platform/grid/GridCanvas.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

namespace {

// A calendar cell at (1, 1) and a tree cell at (2, 1), column 1 100 pixels wide.
class ListDropCellsTest : public ListViewFixture {
protected:
    void SetUp() override
    {
        ListViewFixture::SetUp();
        RegisterDropDownClass();
        auto calendar = std::make_unique<CListCtrlCalendar>(m_list);
        // Read before the move, after which the unique_ptr no longer holds the control.
        m_calendar = calendar.get();
        m_list->RegisterControl(kListCalendarControl, std::move(calendar), kGridControlListByName,
            kListCalendarControlName);
        auto tree = std::make_unique<CListCtrlTree>(m_list);
        m_tree = tree.get();
        m_list->RegisterControl(kListTreeControl, std::move(tree), kGridControlListByName, kListTreeControlName);
        SetControl(1, kListCalendarControl);
        SetControl(2, kListTreeControl);
        ASSERT_TRUE(m_list->SetColWidth(0, 0, 20));
        ASSERT_TRUE(m_list->SetColWidth(1, 1, 100));
    }
    // Gives the cell in column 1 its control and a first text, which the tests replace or leave
    // alone.
    void SetControl(int row, UINT id)
    {
        CGXStyle style;
        style.m_controlId = id;
        style.m_value = CString(L"Monday");
        ASSERT_TRUE(m_list->SetStyleRange(CGXRange(row, 1), style));
    }
    // A press at the middle of the cell's button, the cell made current first as the grid does.
    template <class TStatic>
    BOOL PressButton(CListDropCell<TStatic>& cell, int row)
    {
        EXPECT_TRUE(m_list->SetCurrentCell(row, 1));
        const CGXStyle style = m_list->LookupStyleRowCol(row, 1);
        // The cell places its button within the inner rectangle, so the point to press has to be
        // worked out from the same one.
        const CRect inner = m_list->GetInnerRect(row, 1, m_list->GetCellRect(row, 1), style);
        return cell.OnLButtonDown(row, 1, 0, cell.GetButtonRect(inner).CenterPoint(), true);
    }
    CRect PopupRect(const CCtrlDrop& drop)
    {
        CRect popup;
        // Only reads the window's rectangle. The const is cast away to call GetPopup on the drop.
        const_cast<CCtrlDrop&>(drop).GetPopup().GetWindowRect(&popup);
        return popup;
    }

    CListCtrlCalendar* m_calendar = nullptr;
    CListCtrlTree* m_tree = nullptr;
};

TEST_F(ListDropCellsTest, TheButtonOfAnInactiveCalendarCellOpensItUnderTheCellAndASecondPressIsTheGrids)
{
    EXPECT_TRUE(PressButton(*m_calendar, 1));
    ASSERT_NE(m_calendar->GetDrop(), nullptr);
    EXPECT_TRUE(m_calendar->IsActive());
    EXPECT_TRUE(m_calendar->GetDrop()->IsDropped());
    CRect cell = m_list->GetCellRect(1, 1);
    m_list->ClientToScreen(&cell);
    const CRect popup = PopupRect(*m_calendar->GetDrop());
    // Three times the column's 100 pixels, so the popup's width is not taken from the cell.
    EXPECT_EQ(popup.Width(), 300);
    EXPECT_EQ(popup.left, cell.left - 1);
    EXPECT_EQ(popup.top, cell.bottom);
    // Only the popup shows; the drop's own field stays hidden.
    EXPECT_FALSE(m_calendar->GetDrop()->GetField().IsWindowVisible());
    // The calendar's notices go to the field's parent: the list.
    EXPECT_EQ(m_calendar->GetDrop()->GetField().GetParent(), m_list);
    EXPECT_EQ(m_calendar->GetPage()->m_nID, 21855);

    EXPECT_FALSE(PressButton(*m_calendar, 1));
    EXPECT_TRUE(m_calendar->GetDrop()->IsDropped());
    // Leaving the cell ends the editing and closes the popup.
    ASSERT_TRUE(m_list->SetCurrentCell(3, 1));
    EXPECT_FALSE(m_calendar->IsActive());
    EXPECT_FALSE(m_calendar->GetDrop()->IsDropped());
}

TEST_F(ListDropCellsTest, APageThatClosedByItselfOpensAgainFromTheButton)
{
    PressButton(*m_calendar, 1);
    ASSERT_TRUE(m_calendar->GetDrop()->IsDropped());
    // Closes the popup behind the cell's back: the drop is closed while the cell still counts as
    // active. The next press must therefore go by the drop's state, since going by the cell's
    // alone would leave it shut.
    m_calendar->GetDrop()->ShowDropDown(false, 0, 0, 0, 0, false);
    ASSERT_TRUE(m_calendar->IsActive());
    EXPECT_TRUE(PressButton(*m_calendar, 1));
    EXPECT_TRUE(m_calendar->GetDrop()->IsDropped());
}

TEST_F(ListDropCellsTest, APressBesideTheButtonOpensNothing)
{
    ASSERT_TRUE(m_list->SetCurrentCell(1, 1));
    const CRect cell = m_list->GetCellRect(1, 1);
    // Five pixels from the left edge is far from the button at the right. The height is the cell's
    // middle, so only x puts the press outside.
    EXPECT_FALSE(m_calendar->OnLButtonDown(1, 1, 0, CPoint(cell.left + 5, cell.CenterPoint().y), true));
    EXPECT_FALSE(m_calendar->IsActive());
}

TEST_F(ListDropCellsTest, AReadOnlyCellShowsTheButtonButNeverOpens)
{
    CGXStyle readOnly;
    readOnly.m_readOnly = true;
    ASSERT_TRUE(m_list->SetStyleRange(CGXRange(1, 1), readOnly));
    // The result is left unused, since what counts is that the cell is neither active nor dropped
    // afterwards.
    PressButton(*m_calendar, 1);
    EXPECT_FALSE(m_calendar->IsActive());
    ASSERT_NE(m_calendar->GetDrop(), nullptr);
    EXPECT_FALSE(m_calendar->GetDrop()->IsDropped());
    // Looks at the last notice only, and accepts that none was sent at all.
    EXPECT_TRUE(notices.empty() || notices.back().message != WM_APP_LIST_EDIT_STARTED);

    const CRect rect(0, 0, 100, 20);
    GridCanvas canvas;
    // The cell is still current from the press above, which it has to be for the button to be
    // drawn.
    m_calendar->Draw(canvas.Dc(), rect, 1, 1, m_list->LookupStyleRowCol(1, 1));
    EXPECT_EQ(canvas.At(90, 5), GetThemeColor(THEME_FRAME)) << "the button's face";
}

TEST_F(ListDropCellsTest, ThePagesChoiceBecomesTheCellsText)
{
    PressButton(*m_calendar, 1);
    ASSERT_TRUE(m_calendar->IsActive());
    // Plays the page's part: a choice reaches the cell as a text set on its drop, and the cell's
    // value changes at once, without the cell being left.
    m_calendar->GetDrop()->SetText(CDataStringID(CString(L"Tuesday")));
    EXPECT_EQ(m_list->GetCells().GetValue(1, 1), CString(L"Tuesday"));
    // Ends the editing but not the drop object, which can still be given a text afterwards.
    ASSERT_TRUE(m_list->SetCurrentCell(3, 1));
    // An inactive cell takes no text from its drop.
    m_calendar->GetDrop()->SetText(CDataStringID(CString(L"Friday")));
    EXPECT_EQ(m_list->GetCells().GetValue(1, 1), CString(L"Tuesday"));
}

TEST_F(ListDropCellsTest, TheButtonStandsAtTheCellsRightInEitherDirection)
{
    const CRect cell(0, 4, 100, 24);
    // The button is 18 wide, ends one pixel before the cell's right edge and is one pixel lower
    // than the cell: 100 - 19 = 81 and 24 - 1 = 23.
    EXPECT_EQ(m_calendar->GetButtonRect(cell), CRect(81, 4, 99, 23));
    ScopedSetting<bool> mirrored(g_bRightToLeft, true);
    // Reading right to left it moves 4 pixels further right, from 81 to 85, and so ends 3 pixels
    // past the cell's edge.
    EXPECT_EQ(m_calendar->GetButtonRect(cell), CRect(85, 4, 103, 23));
    // A cell narrower than the button keeps its left pixel.
    EXPECT_EQ(m_calendar->GetButtonRect(CRect(0, 4, 10, 24)).left, 1);
}

TEST_F(ListDropCellsTest, OnlyTheCurrentCellShowsTheButtonAndKeepsItsRoom)
{
    const CGXStyle style = m_list->LookupStyleRowCol(1, 1);
    const CRect rect(0, 0, 100, 20);
    GridCanvas other;
    m_calendar->Draw(other.Dc(), rect, 1, 1, style);
    EXPECT_NE(other.At(90, 5), GetThemeColor(THEME_FRAME));
    // Taken while the cell is not yet current, to be compared with its text rectangle once it is.
    const CRect wide = m_calendar->GetTextRect(1, 1, &rect, &style);
    ASSERT_TRUE(m_list->SetCurrentCell(1, 1));
    GridCanvas current;
    m_calendar->Draw(current.Dc(), rect, 1, 1, style);
    EXPECT_EQ(current.At(90, 5), GetThemeColor(THEME_FRAME));
    EXPECT_EQ(wide.right - m_calendar->GetTextRect(1, 1, &rect, &style).right, 18);
}

TEST_F(ListDropCellsTest, ATreeCellsButtonRisesAPixelUnderAVisibleTopBorder)
{
    ASSERT_TRUE(m_list->SetCurrentCell(2, 1));
    // Starts at 10, so that a button rising above its usual place still lands on the canvas and
    // within the strip measured.
    const CRect rect(0, 10, 100, 30);
    const auto topOfButton = [&](int penStyle) {
        // A copy that is only handed to Draw, so the cell's stored style keeps its borders and the
        // calls do not affect each other.
        CGXStyle style = m_list->LookupStyleRowCol(2, 1);
        style.m_borders[kGridBorderTop] = CGXPen{penStyle, 0};
        GridCanvas canvas;
        m_tree->Draw(canvas.Dc(), rect, 2, 1, style);
        return canvas.Ink(CRect(85, 0, 100, 40)).top;
    };
    EXPECT_EQ(topOfButton(PS_SOLID), topOfButton(PS_NULL) - 1);
    // Pen style 7 leaves the button where PS_NULL does, so being different from PS_NULL is not
    // enough to raise it.
    EXPECT_EQ(topOfButton(7), topOfButton(PS_NULL));
}

TEST_F(ListDropCellsTest, ATreeCellOpensItsTreeWhichTellsTheList)
{
    PressButton(*m_tree, 2);
    ASSERT_NE(m_tree->GetPage(), nullptr);
    EXPECT_TRUE(m_tree->GetDrop()->IsDropped());
    // The owner of the page's window is the list itself, not the popup it shows in.
    EXPECT_EQ(m_tree->GetPage()->GetWnd()->GetOwner(), m_list);
    EXPECT_EQ(m_tree->GetPage()->m_nID, 21821);
}

}  // namespace
