/*
 * Checks what the common list class adds to the grid kit: data kept per row, visible rows, a text
 * in place of the cells, notices to the owner, selection and print rectangles, cursors, activation
 * and mirroring. Most tests work on the fixture's list, which notes every renumbering of a row,
 * while its notices to the owner gather in one vector. Both records grow throughout a test, so
 * they are cleared before a later step is measured. Row data carries a number given when it is
 * made, which lets a test follow it as its row moves.
 */
#include "grid/list/ListBase.h"

#include "controls/CtrlTip.h"
#include "graphics/theme/ThemeColors.h"
#include "controls/scroll/CtrlScrollBars.h"
#include "platform/gdi/Drawing.h"
#include "platform/grid/controls/GridEditControl.h"
#include "platform/grid/controls/GridEditWindow.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/ui/input/Activation.h"
#include "platform/ui/input/Cursor.h"
#include "platform/ui/input/HitTest.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowTree.h"
#include "tests/grid/list/ListViewFixture.h"
#include "tests/platform/grid/GridCanvas.h"
#include "tests/support/gdi/TestPrinters.h"
#include "tests/support/ui/InputScript.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class ListBaseTest : public ListViewFixture {
protected:
    // Into the current cell's list edit.
    void TypeAndEnter(wchar_t character)
    {
        // The character opens the editor of the current cell, so a current cell must be set
        // beforehand, and the edit window may be looked for only after this message.
        m_list->SendMessage(WM_CHAR, character, 1);
        // The list's edit control is registered under this id, the same one that a cell's style
        // has to name to be edited with it.
        auto* edit = dynamic_cast<CGXEditControl*>(m_list->GetControls().Find(33736));
        ASSERT_NE(edit, nullptr);
        ASSERT_NE(edit->GetEditWindow(), nullptr);
        // Return goes to the edit window itself, not to the list, and ends the editing.
        edit->GetEditWindow()->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
    }
};

// Null and data of another class both give 0. Numbers start at 1 in these tests, so 0 stands for a
// row without numbered data.
int Number(const CListRowData* data)
{
    const auto* numbered = dynamic_cast<const NumberedRowData*>(data);
    return numbered ? numbered->number : 0;
}

TEST_F(ListBaseTest, RowDataFollowsInsertedRowsAndTheirRenumbering)
{
    // Two rows go in at row 2 of three, which makes five. Old row 2 becomes row 4, and row 1 stays
    // where it is.
    ASSERT_TRUE(m_list->InsertRows(2, 2));
    // The header row and the rows there before have none; the two new rows have theirs.
    EXPECT_EQ(m_list->GetRowData(0), nullptr);
    EXPECT_EQ(Number(m_list->GetRowData(1)), 0);
    EXPECT_EQ(Number(m_list->GetRowData(2)), 1);
    EXPECT_EQ(Number(m_list->GetRowData(3)), 2);
    EXPECT_EQ(Number(m_list->GetRowData(4)), 0);
    // A row past the last one is answered with null as well.
    EXPECT_EQ(m_list->GetRowData(m_list->GetRowCount() + 1), nullptr);
    // Every row from the first inserted one to the last is told its number.
    EXPECT_EQ(m_list->renumbered, (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}, {0, 4}, {0, 5}}));

    m_list->renumbered.clear();
    ASSERT_TRUE(m_list->InsertRows(1, 1));
    // The numbering goes on at 3 for the new row, while the data numbered 1 has moved with its row
    // from 2 to 3.
    EXPECT_EQ(Number(m_list->GetRowData(1)), 3);
    EXPECT_EQ(Number(m_list->GetRowData(3)), 1);
    // A pair holds the data's number and then the row's new number. As the insertion is at row 1,
    // all six rows are told.
    EXPECT_EQ(m_list->renumbered.front(), std::make_pair(3, 1));
    EXPECT_EQ(m_list->renumbered.size(), 6U);
}

TEST_F(ListBaseTest, ListsThatMakeNoRowDataStillRenumberTheirRows)
{
    // With no data made, the rows are still reported, each with 0 as its data's number.
    m_list->makesData = false;
    ASSERT_TRUE(m_list->InsertRows(3, 2));
    for (int row = 0; row <= m_list->GetRowCount(); ++row)
        EXPECT_EQ(m_list->GetRowData(row), nullptr) << row;
    EXPECT_EQ(m_list->renumbered, (std::vector<std::pair<int, int>>{{0, 3}, {0, 4}, {0, 5}}));
}

TEST_F(ListBaseTest, RemovedRowsDeleteTheirDataAndRenumberTheRowsAfter)
{
    // The counter of living data is shared by all lists, so the test compares with its value at
    // the start and does not expect zero.
    const int aliveBefore = NumberedRowData::alive;
    ASSERT_TRUE(m_list->InsertRows(1, 4));
    ASSERT_EQ(NumberedRowData::alive, aliveBefore + 4);
    m_list->renumbered.clear();

    // The arguments are the first and the last row, unlike InsertRows, which takes a row and a
    // count. Rows 2 and 3 go with data 2 and 3, and data 4 moves up from row 4 to row 2.
    ASSERT_TRUE(m_list->RemoveRows(2, 3));
    EXPECT_EQ(NumberedRowData::alive, aliveBefore + 2);
    EXPECT_EQ(Number(m_list->GetRowData(1)), 1);
    EXPECT_EQ(Number(m_list->GetRowData(2)), 4);
    // Seven rows less two leave five. Row 1 lies before the removed ones and is not told anything.
    EXPECT_EQ(m_list->renumbered, (std::vector<std::pair<int, int>>{{4, 2}, {0, 3}, {0, 4}, {0, 5}}));

    m_list->DeleteAllRowData();
    EXPECT_EQ(NumberedRowData::alive, aliveBefore);
    EXPECT_EQ(m_list->GetRowData(1), nullptr);
}

TEST_F(ListBaseTest, TheFirstAndLastVisibleRowsSkipHiddenOnes)
{
    struct Case {
        std::set<int> hidden;
        int first;
        int last;
    };
    // With rows 1 and 3 hidden, row 2 is both the first and the last. When none of the three
    // shows, both answers are 0, the number of the header row.
    for (const Case& c : {Case{{}, 1, 3}, Case{{3}, 1, 2}, Case{{1, 3}, 2, 2}, Case{{1, 2, 3}, 0, 0}}) {
        // The cases share one list, so all rows are shown again before each case hides its own.
        ASSERT_TRUE(m_list->HideRows(1, 3, false));
        for (const int row : c.hidden)
            ASSERT_TRUE(m_list->HideRows(row, row, true));
        EXPECT_EQ(m_list->GetFirstVisibleRow(), c.first) << c.hidden.size();
        EXPECT_EQ(m_list->GetLastVisibleRow(), c.last) << c.hidden.size();
    }
}

TEST_F(ListBaseTest, AnEmptyTextDisablesTheListAndShowsInPlaceOfItsCells)
{
    constexpr COLORREF red = RGB(255, 0, 0);
    CGXStyle marked;
    marked.m_interior = CGXInterior{red};
    ASSERT_TRUE(m_list->SetStyleRange(CGXRange(1, 1), marked));
    // Looks for the marker colour of cell (1, 1) in the upper left 200 by 100 pixels and stops at
    // the first hit.
    const auto drawsRed = [this] {
        GridCanvas canvas;
        m_list->OnDraw(canvas.Dc());
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                if (canvas.At(x, y) == red)
                    return true;
        return false;
    };
    // Makes sure that the marker can be seen to begin with; otherwise its absence further down
    // would prove nothing.
    ASSERT_TRUE(drawsRed());

    m_list->SetEmptyText(CString(L"Nothing to show"));
    EXPECT_TRUE(m_list->HasEmptyText());
    EXPECT_FALSE(m_list->IsWindowEnabled());
    EXPECT_FALSE(drawsRed());
    {
        GridCanvas canvas;
        m_list->OnDraw(canvas.Dc());
        // The cells are not drawn, but the area is not blank either: the text is there.
        EXPECT_FALSE(canvas.Ink(CRect(0, 0, 200, 100)).IsRectEmpty());
    }

    // An empty string takes the text away, which enables the list again and brings its cells back.
    m_list->SetEmptyText(CString());
    EXPECT_FALSE(m_list->HasEmptyText());
    EXPECT_TRUE(m_list->IsWindowEnabled());
    EXPECT_TRUE(drawsRed());
}

TEST_F(ListBaseTest, ClearingAnEmptyTextThatIsNotSetLeavesTheListAlone)
{
    // The list is disabled by other means than an empty text. Clearing a text that was never set
    // must not enable it.
    m_list->EnableWindow(FALSE);
    m_list->ClearEmptyText();
    EXPECT_FALSE(m_list->IsWindowEnabled());
}

TEST_F(ListBaseTest, TheTipQueryIsAnsweredWithNoTip)
{
    CCtrlTipToolInfo tool;
    tool.window = m_list->m_hWnd;
    // Starts at 1 so that the 0 found afterwards must have been written by the list. The message
    // carries the structure's address, and the answer is filled in there.
    tool.id = 1;
    EXPECT_EQ(m_list->SendMessage(WM_APP_TIP_QUERY, reinterpret_cast<WPARAM>(&tool), 0), 0);
    EXPECT_EQ(tool.id, 0);
    EXPECT_EQ(tool.rect, CRect(-1, -1, -1, -1));
}

TEST_F(ListBaseTest, TheSetUpGivesTheKitTheListsSettings)
{
    EXPECT_EQ(m_list->GetParam().m_hideCurrentCell, kGridHideCurrentCell);
    EXPECT_EQ(m_list->GetParam().m_clipboardFlags, 0x608U);
    EXPECT_TRUE(m_list->GetParam().m_bDrawOffScreen);
    EXPECT_EQ(m_list->GetProperties().GetColor(kGridColourBackground), GetThemeColor(THEME_WINDOW));
    EXPECT_EQ(m_list->GetStandardStyle().m_textColour, GetThemeColor(THEME_EDIT_TEXT));
    // The edit control is registered during the set-up; typing into a cell depends on finding it
    // under this id.
    EXPECT_NE(m_list->GetControls().Find(33736), nullptr);
}

TEST_F(ListBaseTest, TheOwnerHearsOfTheCurrentCellAndEditing)
{
    // The cells must name the list's edit control before anything is typed, or another control
    // would be in charge of them.
    ASSERT_TRUE(m_list->SetStyleRange(CGXRange(1, 1, 3, 3), [] {
        CGXStyle edit;
        edit.m_controlId = 33736U;
        return edit;
    }()));
    ASSERT_TRUE(m_list->SetCurrentCell(2, 2));
    // The single notice also shows that styling the cells told the owner nothing.
    ASSERT_EQ(notices.size(), 1U);
    EXPECT_EQ(notices[0].message, WM_APP_LIST_CURRENT_CELL_MOVED);
    EXPECT_EQ(notices[0].range, CGXRange(2, 2));

    notices.clear();
    TypeAndEnter(L'x');
    std::vector<UINT> messages;
    for (const ListNotice& notice : notices) {
        messages.push_back(notice.message);
        EXPECT_EQ(notice.range, CGXRange(2, 2));
    }
    // One typed character and Return give three notices, in this order: the modification comes
    // before the end of the editing. Each names the edited cell.
    EXPECT_EQ(messages, (std::vector<UINT>{WM_APP_LIST_EDIT_STARTED, WM_APP_LIST_CELL_MODIFIED, WM_APP_LIST_EDIT_ENDED}));
    EXPECT_EQ(m_list->GetCells().GetValue(2, 2), CString(L"x"));
}

TEST_F(ListBaseTest, AUserSelectionTellsTheOwnerWhatChanged)
{
    const CPoint centre = m_list->CalcRectFromRowCol(2, 1).CenterPoint();
    // Mouse messages carry the point in client coordinates, x in the low and y in the high 16
    // bits.
    const LPARAM at = MAKELPARAM(static_cast<WORD>(centre.x), static_cast<WORD>(centre.y));
    m_list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    m_list->SendMessage(WM_LBUTTONUP, 0, at);
    // Looked up and not taken by its position, since a click may bring the owner other notices
    // too.
    const auto selection = std::ranges::find(notices, WM_APP_LIST_SELECTION_CHANGED, &ListNotice::message);
    ASSERT_NE(selection, notices.end());
    EXPECT_EQ(selection->range, CGXRange(2, 1));
}

TEST_F(ListBaseTest, ARowIsFullyVisibleFromTheTopRowToTheLastThatShowsWhole)
{
    // The header row 0 to 30 and rows of 30 below it in a client area of 100: row 3 shows in part.
    Fill(20, 3);
    ASSERT_TRUE(m_list->SetColWidth(0, 3, 50));
    ASSERT_TRUE(m_list->SetRowHeight(0, 20, 30));
    // The expected rows hold only for this height, so the test stops here if the area is
    // different.
    ASSERT_EQ(m_list->GetGridRect().Height(), 100);
    struct Case {
        const char* name;
        int topRow;
        int hiddenRow;
        std::vector<bool> fully;  // rows 0 to 5
    };
    // Unscrolled, rows 1 and 2 take 30 to 90, and row 3 would end at 120, beyond 100. With row 2
    // hidden, row 3 moves up to 60 to 90 and is whole. With row 2 on top, rows 2 and 3 fill the
    // same 30 to 90 and row 1 is scrolled away. The header row does not count in any case.
    const Case cases[] = {
        {"from the first row", 1, 0, {false, true, true, false, false, false}},
        {"row 2 hidden", 1, 2, {false, true, false, true, false, false}},
        {"scrolled to row 2", 2, 0, {false, false, true, true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes what the case before has hidden. A hiddenRow of 0 means that none is to be
        // hidden.
        ASSERT_TRUE(m_list->HideRows(1, 20, false));
        if (c.hiddenRow) {
            ASSERT_TRUE(m_list->HideRows(c.hiddenRow, c.hiddenRow, true));
        }
        ASSERT_TRUE(m_list->SetTopRow(c.topRow));
        for (int row = 0; row < static_cast<int>(c.fully.size()); ++row)
            EXPECT_EQ(m_list->IsRowFullyVisible(row), c.fully[static_cast<std::size_t>(row)]) << "row " << row;
    }
}

TEST_F(ListBaseTest, TheSelectionsScreenRectangleIsItsHighestRowThatShows)
{
    Fill(20, 3);
    ASSERT_TRUE(m_list->SetColWidth(0, 3, 50));
    ASSERT_TRUE(m_list->SetRowHeight(0, 20, 20));
    CRect client;
    m_list->GetClientRect(&client);
    m_list->ClientToScreen(&client);
    // The expected rectangle of a row: columns 1 to 3 without the header column, moved to screen
    // coordinates.
    const auto rowOnScreen = [this](int row) {
        CRect rect = m_list->CalcRectFromRange(CGXRange(row, 1, row, 3));
        m_list->ClientToScreen(&rect);
        return rect;
    };
    // Without a selection the answer is the whole client area.
    EXPECT_EQ(m_list->GetSelectionScreenRect(), client);

    // Two ranges, the lower given first; the header column is left out.
    ASSERT_TRUE(m_list->SelectRange(CGXRange(3, 2, 4, 3)));
    ASSERT_TRUE(m_list->SelectRange(CGXRange::Rows(2, 2)));
    EXPECT_EQ(m_list->GetSelectionScreenRect(), rowOnScreen(2));
    ASSERT_TRUE(m_list->HideRows(2, 2, true));
    // The range chosen here covers only columns 2 and 3, yet the rectangle runs over all of the
    // row's columns from 1 to 3.
    EXPECT_EQ(m_list->GetSelectionScreenRect(), rowOnScreen(3));

    // Selected rows that do not show give the client area.
    m_list->ClearSelection();
    // With row 2 hidden, the header and 16 rows of 20 pixels come before row 18, so it would start
    // at 340, far below the area.
    ASSERT_TRUE(m_list->SelectRange(CGXRange(18, 1, 19, 3)));
    EXPECT_EQ(m_list->GetSelectionScreenRect(), client);

    // A row showing in part gives all of its rectangle: row 4 from 90 to 120, row 2 still hidden.
    ASSERT_TRUE(m_list->SetRowHeight(0, 20, 30));
    m_list->ClearSelection();
    ASSERT_TRUE(m_list->SelectRange(CGXRange::Rows(4, 5)));
    EXPECT_EQ(m_list->GetSelectionScreenRect(), rowOnScreen(4));
    // The row ends 20 pixels below the client area of 100, which shows that the rectangle is not
    // cut off at the edge.
    EXPECT_EQ(rowOnScreen(4).bottom, client.top + 120);
}

TEST(ListBase, IsBetweenTakesItsBoundsInEitherOrderAndIncluded)
{
    struct Case {
        int value;
        int first;
        int second;
        bool between;
    };
    // Both bounds belong to the range, whichever comes first, and equal bounds leave a range of
    // one value. With -1 and -2 as bounds, -2 lies inside and -3 outside.
    const Case cases[] = {{5, 1, 9, true}, {5, 9, 1, true}, {1, 1, 9, true}, {1, 9, 1, true}, {9, 9, 9, true},
        {0, 1, 9, false}, {10, 9, 1, false}, {-3, -1, -2, false}, {-2, -1, -2, true}};
    for (const Case& c : cases)
        EXPECT_EQ(IsBetween(c.value, c.first, c.second), c.between) << c.value << " " << c.first << " " << c.second;
}

TEST_F(ListBaseTest, APagePrintsInsideThePrintRectangleInTheContextsUnits)
{
    const TestPrinter printer{300};
    CDC printing;
    // The printer object owns this context. CDC deletes the context it still holds when it is
    // destroyed, so it has to be detached at the end.
    printing.Attach(printer.Dc());
    // The page is made white first, so that any red found later comes from the list.
    printing.FillSolidRect(0, 0, printer.Page().cx, printer.Page().cy, RGB(255, 255, 255));
    constexpr COLORREF red = RGB(255, 0, 0);
    CGXStyle marked;
    marked.m_interior = CGXInterior{red};
    ASSERT_TRUE(m_list->SetStyleRange(CGXRange(1, 1, 3, 3), marked));
    const auto shows = [&](const CRect& rect) {
        // Reading every second pixel in both directions cuts the slow GetPixel calls to a quarter,
        // and the filled cells are much larger than that step.
        for (int y = rect.top; y < rect.bottom; y += 2) {
            for (int x = rect.left; x < rect.right; x += 2) {
                if (GetPixel(printer.Dc(), x, y) == red)
                    return true;
            }
        }
        return false;
    };

    // A mirrored rectangle comes with its left and right swapped.
    const CRect page(400, 200, 900, 1000);
    // Passed with left and right exchanged; the rectangle that comes back has them in order again.
    m_list->SetPrintRect(CRect(page.right, page.top, page.left, page.bottom));
    EXPECT_EQ(m_list->GetPrintRect(&printing), page);
    ASSERT_TRUE(m_list->PrintRange(&printing, CGXRange(1, 1, 3, 3)));
    EXPECT_TRUE(shows(page));
    // The two strips beside and above the print rectangle must stay free of red.
    EXPECT_FALSE(shows(CRect(0, 0, page.left, printer.Page().cy)));
    EXPECT_FALSE(shows(CRect(0, 0, printer.Page().cx, page.top)));

    // Two device pixels a logical one.
    printing.SetMapMode(MM_ANISOTROPIC);
    // The extents count only in a mapping mode such as this one, so the mode is set first. The
    // stored rectangle is in device pixels: with two of them to a unit, 400, 200, 900, 1000
    // becomes 200, 100, 450, 500.
    printing.SetWindowExt(1, 1);
    printing.SetViewportExt(2, 2);
    EXPECT_EQ(m_list->GetPrintRect(&printing), CRect(200, 100, 450, 500));
    printing.Detach();
}

TEST_F(ListBaseTest, ThePointerShowsTheSystemsCursors)
{
    const CRect header = m_list->CalcRectFromRowCol(0, 1);
    const CRect rowHeader = m_list->CalcRectFromRowCol(1, 0);
    // The first point is one pixel inside the right edge of a column's header, where its width is
    // dragged, and the second the same at the lower edge of a row's header. The third is the
    // middle of an ordinary cell.
    const std::pair<CPoint, LPCWSTR> places[] = {{CPoint(header.right - 1, header.CenterPoint().y), IDC_SIZEWE},
        {CPoint(rowHeader.CenterPoint().x, rowHeader.bottom - 1), IDC_SIZENS},
        {m_list->CalcRectFromRowCol(2, 2).CenterPoint(), IDC_ARROW}};
    for (const auto& [point, shape] : places) {
        CPoint screen = point;
        m_list->ClientToScreen(&screen);
        MoveTo(screen);
        // The cursor changes only once the messages that follow the pointer's move are handled.
        PumpUntilIdle();
        EXPECT_EQ(GetCursor(), Cursor::SystemCursor(shape)) << point.x << ", " << point.y;
    }
}

TEST_F(ListBaseTest, TheListsClassRepaintsNoWholeWindowAsItIsSized)
{
    wchar_t name[64] = {};
    ASSERT_GT(GetClassNameW(m_list->m_hWnd, name, 64), 0);
    WNDCLASSEX description;
    ASSERT_TRUE(GetClassInfoEx(nullptr, name, &description));
    // Either style makes the system invalidate the whole client area when the width or the height
    // changes.
    EXPECT_EQ(description.style & (CS_HREDRAW | CS_VREDRAW), 0U);
}

TEST(ListBase, AClickActivatesTheListWithoutMakingItTheFramesActiveView)
{
    // The frame deletes itself and its views with its window.
    auto* const frame = new CFrameWnd;
    ASSERT_TRUE(frame->CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    const auto addList = [frame](UINT id) {
        auto* const list = new RecordingList;
        EXPECT_TRUE(list->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 100}, frame, id));
        // Called by hand, since this frame is created bare, without the framework's step that
        // gives views their first update.
        list->OnInitialUpdate();
        return list;
    };
    RecordingList* const active = addList(AFX_IDW_PANE_FIRST);
    RecordingList* const clicked = addList(AFX_IDW_PANE_FIRST + 1);
    frame->SetActiveView(active);
    // The low word says where the click fell and the high word which button message follows. The
    // framework's own view class would make the clicked view the active one on this message. The
    // list takes the activation, but the frame must keep its active view.
    EXPECT_EQ(::SendMessage(clicked->m_hWnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(frame->m_hWnd),
                  MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
        MA_ACTIVATE);
    EXPECT_EQ(frame->GetActiveView(), active);
    frame->DestroyWindow();
}

class RightToLeftListTest : public ListViewFixture {
    // As a member it is set while the fixture is constructed, which googletest does before it
    // calls SetUp, so the list is already created under this direction.
    ScopedSetting<bool> m_rightToLeft{g_bRightToLeft, true};
};

TEST_F(RightToLeftListTest, AListMadeReadingRightToLeftIsMirrored)
{
    EXPECT_TRUE(m_list->GetExStyle() & WS_EX_LAYOUTRTL);
}

// The vertical bar's side of the list, with rows enough to scroll.
template <class Fixture>
class ListBarSideTest : public Fixture {
protected:
    bool VerticalBarAtTheLeft()
    {
        // The list needs the scroll style for its bar to show, and the frame change makes the new
        // style take effect at once.
        this->m_list->ModifyStyle(0, WS_VSCROLL, SWP_FRAMECHANGED);
        this->Fill(20, 3);
        // The bars follow the list as it paints its frame.
        PumpUntilIdle();
        // The bar is a child of the host window and stands beside the list, not inside it.
        const HWND bar = GetDlgItem(this->m_host, kVerticalScrollBarId);
        EXPECT_NE(bar, nullptr);
        EXPECT_TRUE(IsWindowVisible(bar));
        RECT list{};
        RECT shown{};
        GetWindowRect(this->m_list->m_hWnd, &list);
        GetWindowRect(bar, &shown);
        // The bar has to be flush with one edge of the list. Without this check, a bar that stands
        // somewhere else would pass as being at the right.
        EXPECT_TRUE(shown.left == list.left || shown.right == list.right) << shown.left << " " << shown.right;
        return shown.left == list.left;
    }
};

using ListBarSideLeftToRight = ListBarSideTest<ListBaseTest>;
using ListBarSideRightToLeft = ListBarSideTest<RightToLeftListTest>;

TEST_F(ListBarSideLeftToRight, TheVerticalBarIsAtTheRight)
{
    EXPECT_FALSE(VerticalBarAtTheLeft());
}

TEST_F(ListBarSideRightToLeft, TheVerticalBarIsAtTheLeft)
{
    EXPECT_TRUE(VerticalBarAtTheLeft());
}

}  // namespace
