/*
 * Drops, fills, draws and closes the list's two combo cells, one fed by a choice list and one by a
 * fill function, in real list windows. Each fixture registers a control with the list, puts its id
 * into a cell's style and keeps a raw pointer, the list being the owner from then on. A test makes
 * the cell current, presses its button through OnClickedButton and then reads the drop list's
 * window, the stored value or pixels on a canvas. The check-list fixture builds on the
 * framework-window one, so its SetUp runs that one first.
 */
#include "grid/list/ListControlIds.h"
#include "grid/list/ListCtrlCombo.h"
#include "grid/list/ListCtrlComboButton.h"
#include "grid/list/ListCtrlComboCheck.h"
#include "grid/list/ListCtrlComboCheckList.h"

#include "graphics/theme/ThemeColors.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/controls/ListBox.h"
#include "platform/ui/display/SystemMetrics.h"
#include "tests/grid/list/ListViewFixture.h"
#include "tests/platform/grid/GridCanvas.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

namespace {

// Too wide for the 80-pixel column below, yet with the scroll bar it still fits into the 250-pixel
// one, so each of the two widths gets its turn to decide.
constexpr const wchar_t* kLongEntry = L"An entry far wider than a narrow column";

// A text-fit combo in cell (1, 1), its column 0 narrowed so that the cell lies inside the list.
class ListComboTest : public ListViewFixture {
protected:
    void SetUp() override
    {
        ListViewFixture::SetUp();
        auto combo = std::make_unique<CListCtrlCombo>(m_list);
        // Taken before the move below, which leaves the unique_ptr empty.
        m_combo = combo.get();
        m_list->RegisterControl(kListComboControl, std::move(combo), kGridControlListByName, kListComboControlName);
        CGXStyle style;
        style.m_controlId = kListComboControl;
        style.m_choiceList = CString(L"One\n") + kLongEntry + L"\n";
        ASSERT_TRUE(m_list->SetStyleRange(CGXRange(1, 1), style));
        ASSERT_TRUE(m_list->SetColWidth(0, 0, 20));
    }
    // The dropped list's rectangle.
    CRect Drop(int columnWidth)
    {
        // The width is set before the drop, because the list is sized from the cell at the moment
        // it opens.
        EXPECT_TRUE(m_list->SetColWidth(1, 1, columnWidth));
        EXPECT_TRUE(m_list->SetCurrentCell(1, 1));
        m_combo->OnClickedButton(1, 1);
        // Without a drop list the caller gets an empty rectangle, so its size checks fail instead
        // of the test crashing on a null pointer.
        CListBox* const list = m_combo->GetDropList();
        if (!list)
            return {};
        CRect drop;
        list->GetWindowRect(&drop);
        CClientDC dc(list);
        // A new device context holds the system font, so the list's own font goes in for the
        // measuring. The earlier font goes back before the context is released.
        CFont* const before = dc.SelectObject(list->GetFont());
        m_longEntryWidth = dc.GetTextExtent(kLongEntry).cx;
        dc.SelectObject(before);
        // Closed so that the next call opens the list afresh at its new column width. The
        // rectangle was read while the window still existed.
        m_combo->CloseDropList();
        return drop;
    }

    CListCtrlCombo* m_combo = nullptr;
    // Set by Drop, so it holds 0 until a list has been dropped.
    int m_longEntryWidth = 0;
};

TEST_F(ListComboTest, TheListDropsAsWideAsTheCellOrItsWidestEntry)
{
    const CRect wide = Drop(250);
    EXPECT_EQ(wide.Width(), 250);
    EXPECT_EQ(wide.Height(), 200);
    const CRect narrow = Drop(80);
    // The entry's text, a vertical scroll bar and 5 pixels beside them make up the width, which
    // here exceeds the cell's 80. The height stays 200 in both cases.
    EXPECT_EQ(narrow.Width(), m_longEntryWidth + GetSystemMetrics(SM_CXVSCROLL) + 5);
    EXPECT_GT(narrow.Width(), 80);
    EXPECT_EQ(narrow.Height(), 200);
}

TEST_F(ListComboTest, OnlyTheCurrentCellKeepsTheButtonsRoom)
{
    // One style and one rectangle serve both calls, so a difference in width can only come from
    // which cell is current.
    const CGXStyle style = m_list->LookupStyleRowCol(1, 1);
    const CRect cell(0, 0, 100, 20);
    const CRect other = m_combo->GetTextRect(2, 1, &cell, &style);
    ASSERT_TRUE(m_list->SetCurrentCell(1, 1));
    const CRect current = m_combo->GetTextRect(1, 1, &cell, &style);
    EXPECT_EQ(other.Width() - current.Width(), 18);
    // Away from the current cell the combo gives its text the same room as a plain edit control.
    EXPECT_EQ(other, CGXEditControl(m_list).GetTextRect(2, 1, &cell, &style));
}

TEST(ListComboButtonTest, TheFaceShowsOnlyWhileTheButtonIsShown)
{
    const CRect rect(10, 10, 28, 30);
    CListCtrlComboButton button;
    {
        // A canvas of its own, so that ink of the shown button further down cannot be mixed up
        // with this check.
        GridCanvas canvas;
        button.Draw(canvas.Dc(), rect);
        EXPECT_TRUE(canvas.Ink().IsRectEmpty());
    }
    button.SetShown(true);
    GridCanvas canvas;
    button.Draw(canvas.Dc(), rect);
    // The face inside its frame, the separator left of it.
    EXPECT_EQ(canvas.At(13, 12), GetThemeColor(THEME_FRAME));
    // x = 9 lies one pixel outside the rectangle, whose left edge is 10. The separator is
    // therefore drawn beyond the rectangle handed in, and whoever places the button has to leave
    // that pixel free.
    EXPECT_EQ(canvas.At(9, 15), GetThemeColor(THEME_ACCENT));
    EXPECT_EQ(canvas.At(11, 10), GetThemeColor(THEME_WINDOW));
}

}  // namespace

namespace {

// A text-fit combo in a list whose top-level window is a framework window, which hands the drop
// list's item drawing back to it.
class ListComboDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateEx(0, nullptr, L"Host", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
        m_list = new RecordingList;
        ASSERT_TRUE(m_list->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 200}, &m_host, 1));
        // Called by hand, as no frame does it here, and before the rows and columns are set.
        m_list->OnInitialUpdate();
        ASSERT_TRUE(m_list->SetRowCount(3));
        ASSERT_TRUE(m_list->SetColCount(2));
        auto combo = std::make_unique<CListCtrlCombo>(m_list);
        m_combo = combo.get();
        m_list->RegisterControl(kListComboControl, std::move(combo), kGridControlListByName, kListComboControlName);
        CGXStyle style;
        style.m_controlId = kListComboControl;
        style.m_choiceList = CString(L"One\nTwo\n");
        // The second entry, so that the dropped list opens with one selected and one unselected
        // item to compare.
        style.m_value = CString(L"Two");
        ASSERT_TRUE(m_list->SetStyleRange(CGXRange(1, 1), style));
    }
    // Destroying a window destroys its children, so the list's window goes with the host's.
    void TearDown() override { m_host.DestroyWindow(); }

    CWnd m_host;
    RecordingList* m_list = nullptr;
    CListCtrlCombo* m_combo = nullptr;
};

TEST_F(ListComboDrawingTest, TheDroppedListDrawsItsItemsInTheThemesColours)
{
    ASSERT_TRUE(m_list->SetCurrentCell(1, 1));
    m_combo->OnClickedButton(1, 1);
    CListBox* const list = m_combo->GetDropList();
    ASSERT_NE(list, nullptr);
    // Paints at once. The test runs no message loop, so a paint message would otherwise still be
    // waiting when the pixels are read.
    list->UpdateWindow();
    CRect first;
    CRect second;
    list->GetItemRect(0, &first);
    list->GetItemRect(1, &second);
    CClientDC dc(list);
    // Both samples lie near the item's right end, clear of the short texts, so they show the
    // background.
    EXPECT_EQ(dc.GetPixel(first.right - 2, first.top + 1), RGB(255, 255, 255));
    // The value's entry is selected.
    EXPECT_EQ(dc.GetPixel(second.right - 2, second.top + 1), GetThemeColor(THEME_LINE));

    list->EnableWindow(FALSE);
    // UpdateWindow paints only what is marked as out of date, so the whole list is invalidated
    // first. Once disabled, both items have the same background and the selection no longer stands
    // out.
    list->Invalidate();
    list->UpdateWindow();
    EXPECT_EQ(dc.GetPixel(first.right - 2, first.top + 1), GetThemeColor(THEME_FRAME));
    EXPECT_EQ(dc.GetPixel(second.right - 2, second.top + 1), GetThemeColor(THEME_FRAME));
}

}  // namespace

namespace {

// Fills the check list with Red, Green and Blue, ticking those the value names.
void FillColours(CGXControl*, CGXGridCore*, int, int, const CString& value, CWnd* window)
{
    // The drop window arrives as a plain CWnd, and the cast gives null for any other kind of
    // window. The assertion then leaves only this function, and the test that caused the fill runs
    // on.
    auto* const list = dynamic_cast<CListCtrlComboCheckList*>(window);
    ASSERT_NE(list, nullptr);
    for (const wchar_t* colour : {L"Red", L"Green", L"Blue"}) {
        const int index = list->AddItem(colour, kComboItemCheck);
        // Looks for the name anywhere in the value. With "Green\nBlue", Red gives -1 and stays
        // clear, Green is found at 0 and Blue at 6, so both are ticked. A colour whose name is
        // part of another's would be ticked along with it.
        if (value.Find(colour) >= 0)
            list->SetCheck(index, 1);
    }
}

// A check-list combo in cell (1, 1) of a framework window's list, filled with colours.
class ListComboCheckTest : public ListComboDrawingTest {
protected:
    void SetUp() override
    {
        // The base creates the list and puts a text-fit combo into cell (1, 1). The control id set
        // below then takes that combo's place.
        ListComboDrawingTest::SetUp();
        auto combo = std::make_unique<CListCtrlComboCheck>(m_list);
        m_check = combo.get();
        m_list->RegisterControl(kListComboCheckControl, std::move(combo), kGridControlListByName,
            kListComboCheckControlName);
        CGXStyle style;
        style.m_controlId = kListComboCheckControl;
        style.m_itemData = CGXItemData::Fill(&FillColours);
        style.m_value = CString(L"Green");
        // Rows 1 and 2 of column 1, so that there is a second cell of the same kind which is not
        // current.
        ASSERT_TRUE(m_list->SetStyleRange(CGXRange(1, 1, 2, 1), style));
        ASSERT_TRUE(m_list->SetColWidth(0, 0, 20));
        ASSERT_TRUE(m_list->SetColWidth(1, 1, 100));
    }
    CListCtrlComboCheckList* Drop()
    {
        EXPECT_TRUE(m_list->SetCurrentCell(1, 1));
        m_check->OnClickedButton(1, 1);
        // Null if nothing dropped or the window is of another class, so callers check it before
        // use.
        return dynamic_cast<CListCtrlComboCheckList*>(m_check->GetDropList());
    }
    // The drop list's rectangle on the screen, and the cell's.
    std::pair<CRect, CRect> DropAndCell()
    {
        CListCtrlComboCheckList* const list = Drop();
        CRect drop;
        if (list)
            list->GetWindowRect(&drop);
        CRect cell = m_list->GetCellRect(1, 1);
        m_list->ClientToScreen(&cell);
        // Puts left before right again in case the conversion to screen coordinates swapped the
        // sides, as can happen in a mirrored window.
        cell.NormalizeRect();
        // Closed before returning, so that a second call within a test measures a newly opened
        // list.
        m_check->CloseDropList();
        return {drop, cell};
    }

    CListCtrlComboCheck* m_check = nullptr;
};

TEST_F(ListComboCheckTest, TheOwnersFillTicksTheValueAndTheTickedEntriesBecomeTheValue)
{
    CListCtrlComboCheckList* const list = Drop();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 3);
    EXPECT_EQ(m_check->GetCurrentText(1, 1), CString(L"Green"));
    // Index 2 is Blue, the third colour added. While the list is open the text follows its ticks,
    // joined by line breaks in the list's order, before anything is stored.
    list->SetCheck(2, 1);
    EXPECT_EQ(m_check->GetCurrentText(1, 1), CString(L"Green\nBlue"));
    // The list's own call to drop keeps it as it is.
    list->ShowDropDown(TRUE);
    // A list built anew would be filled again from the cell's value and could lose the tick just
    // set on Blue.
    ASSERT_EQ(m_check->GetDropList(), list);
    EXPECT_EQ(m_check->GetCurrentText(1, 1), CString(L"Green\nBlue"));
    // Closing from the list stores its ticks.
    list->ShowDropDown(FALSE);
    EXPECT_FALSE(m_check->IsDropped());
    EXPECT_EQ(m_list->GetCells().GetValue(1, 1), CString(L"Green\nBlue"));
    // With the list closed there are no ticks left to read, and the text still agrees with the
    // stored value.
    EXPECT_EQ(m_check->GetCurrentText(1, 1), CString(L"Green\nBlue"));
}

TEST_F(ListComboCheckTest, ATypedCharacterChangesNothing)
{
    ASSERT_TRUE(m_list->SetCurrentCell(1, 1));
    EXPECT_FALSE(m_list->ProcessChar(L'x'));
    EXPECT_FALSE(m_check->IsActive());
    // Leaving the cell would store an edit, had the character begun one.
    ASSERT_TRUE(m_list->SetCurrentCell(2, 1));
    EXPECT_EQ(m_list->GetCells().GetValue(1, 1), CString(L"Green"));
}

TEST_F(ListComboCheckTest, ACellWithoutAFillDropsAnEmptyListAndStoresTheEmptyText)
{
    CGXStyle noFill;
    // An empty item data takes the fill function out of the cell. The choice list set with it
    // shows that this control takes no entries from there.
    noFill.m_itemData = CGXItemData();
    noFill.m_choiceList = CString(L"One\nTwo\n");
    ASSERT_TRUE(m_list->SetStyleRange(CGXRange(1, 1), noFill));
    CListCtrlComboCheckList* const list = Drop();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCount(), 0);
    list->ShowDropDown(FALSE);
    // Closing stores the ticks even if there are no entries, so the earlier "Green" is replaced by
    // the empty text.
    EXPECT_EQ(m_list->GetCells().GetValue(1, 1), CString());
}

TEST_F(ListComboCheckTest, TheListDrops200PixelsSquareFromTheCellsLeftOrInRightToLeftItsRight)
{
    const auto [drop, cell] = DropAndCell();
    // The column is only 100 pixels wide, so the 200 do not come from the cell.
    EXPECT_EQ(drop, CRect(cell.left, cell.bottom, cell.left + 200, cell.bottom + 200));
    // Holds until the end of the test, so only the second drop is mirrored.
    ScopedSetting<bool> mirrored(g_bRightToLeft, true);
    const auto [mirroredDrop, mirroredCell] = DropAndCell();
    EXPECT_EQ(mirroredDrop, CRect(mirroredCell.right - 200, mirroredCell.bottom, mirroredCell.right, mirroredCell.bottom + 200));
}

TEST_F(ListComboCheckTest, OnlyTheCurrentCellShowsTheButtonAtTheSideTheLanguageStartsFrom)
{
    const CGXStyle style = m_list->LookupStyleRowCol(2, 1);
    const CRect rect(0, 0, 100, 20);
    ASSERT_TRUE(m_list->SetCurrentCell(1, 1));
    GridCanvas other;
    m_check->Draw(other.Dc(), rect, 2, 1, style);
    // The button's room is the last 18 of the 100 pixels, 82 to 99, so x = 97 falls inside it.
    EXPECT_NE(other.At(97, 10), GetThemeColor(THEME_FRAME));
    EXPECT_EQ(m_check->GetTextRect(2, 1, &rect, &style), CGXEditControl(m_list).GetTextRect(2, 1, &rect, &style));

    GridCanvas current;
    m_check->Draw(current.Dc(), rect, 1, 1, style);
    EXPECT_EQ(current.At(97, 10), GetThemeColor(THEME_FRAME));
    // Measured with a plain edit control before mirroring is switched on, and used as the base for
    // both directions: the 18 pixels come off the right first and off the left afterwards.
    const CRect full = CGXEditControl(m_list).GetTextRect(1, 1, &rect, &style);
    CRect text = m_check->GetTextRect(1, 1, &rect, &style);
    EXPECT_EQ(CRect(full.left, full.top, full.right - 18, full.bottom), text);

    ScopedSetting<bool> mirrored(g_bRightToLeft, true);
    text = m_check->GetTextRect(1, 1, &rect, &style);
    EXPECT_EQ(CRect(full.left + 18, full.top, full.right, full.bottom), text);
    GridCanvas mirroredCanvas;
    m_check->Draw(mirroredCanvas.Dc(), rect, 1, 1, style);
    EXPECT_EQ(mirroredCanvas.At(13, 10), GetThemeColor(THEME_FRAME));
    EXPECT_NE(mirroredCanvas.At(97, 10), GetThemeColor(THEME_FRAME));
}

TEST_F(ListComboCheckTest, TheButtonIsAsHighAsTheFontAndPlacedByTheVerticalAlignment)
{
    ASSERT_TRUE(m_list->SetCurrentCell(1, 1));
    const CRect tall(0, 0, 100, 60);
    CGXStyle alignment;
    // Stores the alignment in cell (1, 1), draws the cell 60 pixels high and returns the bounds of
    // the ink in the right-hand strip, where the button lies. The style carries nothing but the
    // alignment, so the cell's control and value stay.
    const auto button = [&](UINT vertical) {
        alignment.m_verticalAlignment = vertical;
        EXPECT_TRUE(m_list->SetStyleRange(CGXRange(1, 1), alignment));
        // The button is drawn only for the current cell, so the cell is made current again after
        // its style has changed.
        m_list->SetCurrentCell(1, 1);
        GridCanvas canvas;
        m_check->Draw(canvas.Dc(), tall, 1, 1, m_list->LookupStyleRowCol(1, 1));
        return canvas.Ink(CRect(85, 0, 100, 60));
    };
    const CRect top = button(DT_TOP);
    // Less than half of the 60 pixels, so the button is not stretched to the cell's height.
    EXPECT_LT(top.Height(), 30);
    EXPECT_LE(top.top, 1);
    const CRect middle = button(DT_VCENTER);
    EXPECT_NEAR(middle.CenterPoint().y, 30, 2);
    EXPECT_EQ(middle.Height(), top.Height());
    // The cell ends at 60, which leaves one pixel of slack.
    EXPECT_GE(button(DT_BOTTOM).bottom, 59);
}

}  // namespace
