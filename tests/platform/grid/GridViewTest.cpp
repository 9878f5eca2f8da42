/*
 * Sends window messages to a live grid view and checks the current cell, selection, scroll
 * position and update region that result. LoggingGridView overrides the handlers the view calls,
 * notes each call in a log and, for keys, scrolling and focus, passes it on to the base, so a test
 * can check the calls as well as their effect. The helpers in GridViewTest turn cells into mouse
 * positions and read the state back. The log grows through a test, so it is cleared wherever
 * earlier entries would mix in.
 */
#include "platform/grid/GridView.h"
#include "tests/platform/grid/GridViewFixture.h"
#include "platform/mfc/DC.h"
#include "platform/ui/input/Activation.h"
#include "platform/ui/dialogs/DialogNavigation.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/HitTest.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/painting/Redraw.h"
#include "platform/ui/scrolling/ScrollBars.h"
#include "platform/ui/messages/WindowMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Notes the handlers the view calls; its mouse activation answers what the test asks.
class LoggingGridView : public CGXGridView {
public:
    LoggingGridView() = default;

    BOOL ProcessKeys(UINT message, WPARAM key, LPARAM keyData) override
    {
        // The entry is made before the base class acts on the key, so it holds the cell the key
        // starts from. VK_DOWN pressed in 2,2 logs "down 40 at 2,2", and its release, coming after
        // the move, logs "up 40 at 3,2".
        int row = -1;
        int col = -1;
        GetCurrentCell(row, col);
        log.push_back((message == WM_KEYDOWN ? "down " : "up ") + std::to_string(key) + " at " + std::to_string(row)
            + "," + std::to_string(col));
        return CGXGridView::ProcessKeys(message, key, keyData);
    }
    BOOL OnGridMouseActivate(UINT, UINT, int& answer) override
    {
        // The answer is filled in even when the return value is FALSE; the caller must then ignore
        // it, which the test sees as MA_ACTIVATE instead of MA_NOACTIVATE.
        answer = MA_NOACTIVATE;
        return activates;
    }
    BOOL OnGridVScroll(UINT code, UINT position) override
    {
        log.push_back("vscroll " + std::to_string(code));
        return CGXGridView::OnGridVScroll(code, position);
    }
    BOOL OnGridHScroll(UINT code, UINT position) override
    {
        log.push_back("hscroll " + std::to_string(code));
        return CGXGridView::OnGridHScroll(code, position);
    }
    BOOL OnGridSetCursor(UINT hitTest, UINT message, CPoint) override
    {
        // The base is not called, so the TRUE that WM_SETCURSOR gives back comes from here.
        log.push_back("cursor " + std::to_string(hitTest) + " " + std::to_string(message));
        return TRUE;
    }
    void OnGridSetFocus() override
    {
        log.push_back("focus");
        CGXGridView::OnGridSetFocus();
    }

    std::vector<std::string> log;
    bool activates = false;
};

class GridViewTest : public GridViewFixture<LoggingGridView> {
protected:
    void Press(int row, int col, WPARAM keys = MK_LBUTTON)
    {
        // For cell 2,2 the rectangle is 128 to 192 by 40 to 60, so the press lands on 160,50.
        // SendMessage returns once the message is handled, so both press and release are done when
        // this method ends.
        const CPoint centre = m_view->CalcRectFromRowCol(row, col).CenterPoint();
        const LPARAM at = MAKELPARAM(static_cast<WORD>(centre.x), static_cast<WORD>(centre.y));
        m_view->SendMessage(WM_LBUTTONDOWN, keys, at);
        m_view->SendMessage(WM_LBUTTONUP, 0, at);
    }
    std::string Current() const
    {
        // The -1 values stay visible in the result if the view leaves them untouched.
        int row = -1;
        int col = -1;
        m_view->GetCurrentCell(row, col);
        return std::to_string(row) + "," + std::to_string(col);
    }
    CRect UpdateRect() const
    {
        // FALSE keeps the background from being erased, and reading the rectangle does not
        // validate it, so a test may ask again. It is empty when no paint is pending.
        CRect rect;
        GetUpdateRect(m_view->m_hWnd, &rect, FALSE);
        return rect;
    }
};

TEST_F(GridViewTest, ItsRectangleIsTheClientArea)
{
    EXPECT_EQ(m_view->GetGridRect(), CRect(0, 0, 300, 100));
    // Row 0 and column 0 come first, 20 pixels high and 64 wide, so cell 1,1 starts at 64,20.
    EXPECT_EQ(m_view->CalcRectFromRowCol(1, 1), CRect(64, 20, 128, 40));
}

TEST_F(GridViewTest, MouseAndKeyMessagesReachTheCore)
{
    Press(2, 2);
    EXPECT_EQ(Current(), "2,2");
    ASSERT_EQ(m_view->GetSelection().GetCount(), 1U);
    EXPECT_EQ(m_view->GetSelection()[0], CGXRange(2, 2));
    // The release must also give up the mouse capture, or later mouse input would still go to the
    // grid.
    EXPECT_EQ(::GetCapture(), nullptr);

    m_view->SendMessage(WM_KEYDOWN, VK_DOWN, 1);
    m_view->SendMessage(WM_KEYUP, VK_DOWN, 1);
    EXPECT_EQ(Current(), "3,2");
    // The key processing sees each key before the current cell moves.
    EXPECT_EQ(m_view->log, (std::vector<std::string>{"down 40 at 2,2", "up 40 at 3,2"}));
}

TEST_F(GridViewTest, FocusDialogCodeActivationAndCursorGoToTheCore)
{
    m_view->SetFocus();
    EXPECT_EQ(m_view->log, std::vector<std::string>{"focus"});
    EXPECT_EQ(m_view->SendMessage(WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);

    // The low word is the hit test and the high word the mouse message. WM_SETCURSOR packs its
    // parameter the same way, so the value is used again below, where HTCLIENT and WM_LBUTTONDOWN
    // are logged as 1 and 513.
    const LPARAM press = MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN);
    m_view->activates = true;
    EXPECT_EQ(m_view->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(m_host), press), MA_NOACTIVATE);
    m_view->activates = false;
    EXPECT_EQ(m_view->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(m_host), press), MA_ACTIVATE);

    m_view->log.clear();
    EXPECT_EQ(m_view->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_view->m_hWnd), press), TRUE);
    EXPECT_EQ(m_view->log, std::vector<std::string>{"cursor 1 513"});
}

TEST_F(GridViewTest, ARedrawOfACellInvalidatesItsRectangleOnly)
{
    // Painting what is pending since creation empties the update region, so what is found in it
    // afterwards comes from the value change.
    m_view->UpdateWindow();
    ASSERT_TRUE(UpdateRect().IsRectEmpty());
    ASSERT_TRUE(m_view->SetValueRange(CGXRange(2, 3), CString(L"x")));
    EXPECT_EQ(UpdateRect(), m_view->CalcRectFromRowCol(2, 3));

    m_view->UpdateWindow();
    // Both of these calls leave nothing pending, for different reasons: the first asks for no
    // redraw, the second paints before it returns.
    ASSERT_TRUE(m_view->SetValueRange(CGXRange(2, 3), CString(L"y"), kGridNoRedraw));
    EXPECT_TRUE(UpdateRect().IsRectEmpty());
    ASSERT_TRUE(m_view->SetValueRange(CGXRange(1, 1), CString(L"z"), kGridInvalidate | kGridUpdateNow));
    EXPECT_TRUE(UpdateRect().IsRectEmpty());
}

TEST_F(GridViewTest, ARedrawOfACoveredCellInvalidatesItsWholeBlock)
{
    // The value goes to 2,2, a corner inside the block, yet the area expected is that of all four
    // cells, 64 to 192 by 20 to 60.
    const CGXRange block(1, 1, 2, 2);
    ASSERT_TRUE(m_view->SetCoveredCells(block));
    m_view->UpdateWindow();
    ASSERT_TRUE(m_view->SetValueRange(CGXRange(2, 2), CString(L"x")));
    EXPECT_EQ(UpdateRect(), m_view->CalcRectFromRange(block));
}

TEST_F(GridViewTest, TheWindowsBarsScrollByRowsAndColumns)
{
    // The bar counts from 0 and rows from 1, so 20 rows give a range of 0 to 19 and the position
    // is the top row less one: thumb position 7 puts row 8 on top.
    ASSERT_TRUE(m_view->SetRowCount(20));
    int minimum = -1;
    int maximum = -1;
    m_view->GetScrollRange(SB_VERT, &minimum, &maximum);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 19);

    m_view->UpdateWindow();
    m_view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    EXPECT_EQ(m_view->GetTopRow(), 2);
    EXPECT_EQ(m_view->GetScrollPos(SB_VERT), 1);
    EXPECT_EQ(UpdateRect(), m_view->GetGridRect());
    m_view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 7), 0);
    EXPECT_EQ(m_view->GetTopRow(), 8);
    EXPECT_EQ(m_view->GetScrollPos(SB_VERT), 7);
    // The end of scrolling must not move the grid.
    m_view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
    EXPECT_EQ(m_view->GetTopRow(), 8);

    // SB_LINEDOWN has the same value as SB_LINERIGHT. The left column moves although all the
    // columns fit, since they end at 256 of 300 pixels.
    m_view->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    EXPECT_EQ(m_view->GetLeftCol(), 2);
    EXPECT_EQ(m_view->GetScrollPos(SB_HORZ), 1);
}

// Rows 1 to 4 show in the 100 pixels.
// From row 4 rows 4 to 7 show, the last in part; from column 4 columns 4 to 7.
TEST_F(GridViewTest, ADragPastAnEdgeScrollsThatWayUntilItEnds)
{
    // The step and end texts hold the scroll codes: 1 is a line down or right, 8 is SB_ENDSCROLL.
    struct Case {
        const char* what;
        bool rows;
        int x;
        int y;
        CGXRange selected;
        const char* step;
        const char* end;
    };
    // Taken before anything scrolls, this is 96,50; each case returns to row 1 and column 1 first,
    // so the same point hits cell 2,1 again.
    const CPoint press = m_view->CalcRectFromRowCol(2, 1).CenterPoint();
    const Case cases[] = {
        {"below the rows", true, press.x, 130, CGXRange(2, 1, 7, 1), "vscroll 1", "vscroll 8"},
        {"right of the columns", false, 310, press.y, CGXRange(2, 1, 2, 7), "hscroll 1", "hscroll 8"},
    };
    for (const Case& drag : cases) {
        ManualClock clock;
        ASSERT_TRUE(drag.rows ? m_view->SetRowCount(20) : m_view->SetColCount(20));
        ASSERT_TRUE(m_view->SetTopRow(1) && m_view->SetLeftCol(1));
        m_view->log.clear();
        m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
        m_view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(drag.x, drag.y));
        // The mouse stays still outside the grid while the clock moves on by hand; each round of
        // 60 gives one step, so three rounds take the first row or column from 1 to 4.
        for (int tick = 0; tick < 3; ++tick) {
            clock.Advance(60);
            DrainMessages();
        }
        EXPECT_EQ(drag.rows ? m_view->GetTopRow() : m_view->GetLeftCol(), 4) << drag.what;
        ASSERT_EQ(m_view->GetSelection().GetCount(), 1U) << drag.what;
        // The range keeps its start in row 2 or column 1 although that has scrolled out, and
        // reaches the last one showing: row 7 lies at 80 to 100, column 7 at 256 to 320.
        EXPECT_EQ(m_view->GetSelection()[0], drag.selected) << drag.what;

        // After the release another round of the clock must add no step, so the log ends with a
        // single end code after its three steps.
        m_view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(drag.x, drag.y));
        clock.Advance(60);
        DrainMessages();
        EXPECT_EQ(drag.rows ? m_view->GetTopRow() : m_view->GetLeftCol(), 4) << drag.what;
        EXPECT_EQ(m_view->log, (std::vector<std::string>{drag.step, drag.step, drag.step, drag.end})) << drag.what;
    }
}

}  // namespace
