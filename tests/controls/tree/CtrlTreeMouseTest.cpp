/*
 * Drives a live tree control with mouse messages and checks what it selects, scrolls, edits and
 * shows, and which notices its parent records in m_notices. Messages reach the tree by two routes:
 * Press and Click send them straight to the window, while Input posts them through the thread's
 * queue for tests that depend on held buttons, the cursor or the capture. SetUp builds four
 * visible rows, and the tests take most of their points from the rectangles the tree itself
 * reports, so they follow its layout. Two tests attach a local model with an owner of its own and
 * detach it before that model goes out of scope.
 */
#include "controls/tree/CtrlTree.h"

#include "controls/ControlMessages.h"
#include "controls/CtrlButton.h"
#include "controls/CtrlTip.h"
#include "controls/status/StatusHintFrame.h"
#include "controls/tree/CtrlTreeEditKinds.h"
#include "graphics/GrfxUiMetrics.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/ui/input/Cursor.h"
#include "platform/ui/input/HitTest.h"
#include "platform/ui/input/Input.h"
#include "tests/controls/TestSkinnedWindows.h"
#include "tests/controls/tree/TestTreeInput.h"
#include "tests/controls/tree/TestTreeNotices.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/mfc/ThreadPump.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using test::HeldKey;


// Alpha (Inner), Bravo, Charlie, Delta: two columns, Alpha collapsed.
class TreeMouseTest : public test::TreeNoticesTest {
protected:
    // Columns go in before the rows, and OnTreeChanged is called once after the last insertion
    // instead of per row. Inner lies under the collapsed Alpha, so the visible rows are the four
    // in rows, in index order.
    void SetUp() override
    {
        TreeNoticesTest::SetUp();
        MakeNotedShowing(m_tree, m_model);
        m_tree.InsertColumn(0, L"Name", 0, 150, -1, static_cast<COLORREF>(-1));
        m_tree.InsertColumn(1, L"Rank", 0, 100, -1, static_cast<COLORREF>(-1));
        for (const wchar_t* name : {L"Alpha", L"Bravo", L"Charlie", L"Delta"})
            rows.push_back(m_tree.InsertItem(name, TVI_ROOT, TVI_LAST));
        inner = m_tree.InsertItem(L"Inner", rows[0], TVI_LAST);
        m_tree.OnTreeChanged(true, false);
    }
    // A test that only presses, or stops half way through a drag, can leave the mouse captured.
    // The capture goes first, then the window, then what the base fixture set up.
    void TearDown() override
    {
        if (GetCapture() != nullptr)
            ReleaseCapture();
        m_tree.DestroyWindow();
        TreeNoticesTest::TearDown();
    }
    // The point is in client coordinates and is computed at each call, so it follows the row after
    // a scroll or a change of model.
    CPoint CellPoint(HTREEITEM item, int column = 0) const
    {
        return m_tree.GetCellRect(item, column, 0, 0).CenterPoint();
    }
    // Sent, not posted: the tree has handled the message when this returns. The wParam is 0, so
    // the message carries no key flags; tests that need Shift or Ctrl hold the key through
    // HeldKey.
    void Press(CPoint point, UINT message = WM_LBUTTONDOWN)
    {
        m_tree.SendMessage(message, 0, PointParameter(point));
    }
    // Both halves are needed for a selection test, because the tree reports a changed selection
    // only as the button goes up.
    void Click(CPoint point)
    {
        Press(point);
        Press(point, WM_LBUTTONUP);
    }
    // As the devices hand it over, so that the thread's key state holds the button.
    void Input(UINT message, CPoint point, WPARAM buttons)
    {
        // point is a copy, so the caller's stays in client coordinates. buttons gives the state
        // after the event: MK_LBUTTON for a press or a drag, 0 for a release or a plain move.
        m_tree.ClientToScreen(&point);
        PostMouseInput(message, point, buttons);
        PumpThroughThread();
    }
    std::vector<HTREEITEM> Selected() const { return test::SelectedItems(m_tree); }

    // Fixed sizes keep the rectangles of boxes and buttons independent of the machine's metrics.
    // Being declared before the tree, they are destroyed after it.
    ScopedValue<CSize> m_box{UiCheckBoxSize, CSize(15, 15)};
    ScopedValue<CSize> m_button{UiSmallCheckSize, CSize(13, 13)};
    // Declared before the tree, so the model outlives the control that shows it.
    CDataTree m_model{nullptr, 1};
    CCtrlTree m_tree;
    std::vector<HTREEITEM> rows;
    HTREEITEM inner = nullptr;
};

TEST_F(TreeMouseTest, HitTestsNameTheRowTheColumnAndThePart)
{
    // The box must exist before the cases are built, as GetCheckBoxRect is read while the array is
    // initialised.
    m_tree.SetItemCheckBox(rows[1], true, false, false);
    struct Case {
        const char* where;
        CPoint point;
        HTREEITEM item;
        int column;
        int part;
    };
    // The last point lies three row heights under the centre of the last row, so no row is there:
    // a null item, column -1 and part 0.
    const Case cases[] = {
        {"a cell of the first column", CellPoint(rows[2]), rows[2], 0, CCtrlTree::kHitCells},
        {"a cell of the second column", CellPoint(rows[2], 1), rows[2], 1, CCtrlTree::kHitCells},
        {"the expand button", m_tree.GetExpandButtonRect(rows[0]).CenterPoint(), rows[0], 0,
            CCtrlTree::kHitExpandButton},
        {"the check box", m_tree.GetCheckBoxRect(rows[1]).CenterPoint(), rows[1], 0, CCtrlTree::kHitCheckBox},
        {"below the last row", CPoint(20, CellPoint(rows[3]).y + 3 * m_tree.GetRowHeight()), nullptr, -1, 0},
    };
    for (const Case& c : cases) {
        // No case expects column 7, so an output that HitTest left unwritten would show. That
        // matters most below the rows, where column and part must be written although nothing is
        // hit.
        int column = 7;
        int part = 7;
        EXPECT_EQ(m_tree.HitTest(c.point.x, c.point.y, &column, &part), c.item) << c.where;
        EXPECT_EQ(column, c.column) << c.where;
        EXPECT_EQ(part, c.part) << c.where;
    }
}

TEST_F(TreeMouseTest, TheExpandButtonExpandsAndTellsTheParentOfThatAlone)
{
    // No button-up follows: the row expands on the press itself.
    Press(m_tree.GetExpandButtonRect(rows[0]).CenterPoint());
    EXPECT_TRUE(CCtrlTree::IsItemExpanded(rows[0]));
    ASSERT_EQ(m_notices.Count(TREEN_CLICKEXPAND), 1);
    EXPECT_EQ(m_notices.Last(TREEN_CLICKEXPAND)->value, 1);
    // A press on the button is not a click on its row, so it neither sends an item click nor
    // selects Alpha.
    EXPECT_EQ(m_notices.Count(TREEN_ITEMCLICK), 0);
    EXPECT_TRUE(Selected().empty());
}

// Each click builds on the selection before it: Bravo alone, then Shift with Delta takes Bravo to
// Delta, then Ctrl with Charlie removes the middle row and leaves Bravo and Delta.
TEST_F(TreeMouseTest, PlainCtrlAndShiftClicksSelectAsUsersExpect)
{
    Click(CellPoint(rows[1], 1));
    EXPECT_EQ(Selected(), std::vector<HTREEITEM>{rows[1]});
    ASSERT_EQ(m_notices.Count(TREEN_ITEMCLICK), 1);
    EXPECT_EQ(m_notices.Last(TREEN_ITEMCLICK)->column, 1);
    EXPECT_EQ(m_notices.Last(TREEN_ITEMCLICK)->value, CCtrlTree::kHitCells);
    EXPECT_EQ(m_notices.Count(TVN_SELCHANGEDW), 1);  // as the button goes up
    {
        // The inner braces end the key's hold before the next click, which would otherwise be read
        // with Shift still down.
        const HeldKey shift(VK_SHIFT);
        Click(CellPoint(rows[3]));
    }
    EXPECT_EQ(Selected(), (std::vector<HTREEITEM>{rows[1], rows[2], rows[3]}));
    {
        const HeldKey ctrl(VK_CONTROL);
        Click(CellPoint(rows[2]));
    }
    EXPECT_EQ(Selected(), (std::vector<HTREEITEM>{rows[1], rows[3]}));

    // With multiple selection off, Ctrl no longer adds a row: Alpha replaces both Bravo and Delta.
    m_tree.m_bMultipleSelection = false;
    {
        const HeldKey ctrl(VK_CONTROL);
        Click(CellPoint(rows[0]));
    }
    EXPECT_EQ(Selected(), std::vector<HTREEITEM>{rows[0]});
}

TEST_F(TreeMouseTest, DraggingSelectsTheRowsFromTheAnchorAndTellsOnceAtTheEnd)
{
    // Input is used here because a drag goes by the button held in the thread's key state, which a
    // message sent directly leaves unchanged.
    Input(WM_LBUTTONDOWN, CellPoint(rows[0]), MK_LBUTTON);
    EXPECT_EQ(GetCapture(), m_tree.GetSafeHwnd());
    Input(WM_MOUSEMOVE, CellPoint(rows[2]), MK_LBUTTON);
    EXPECT_EQ(Selected(), (std::vector<HTREEITEM>{rows[0], rows[1], rows[2]}));
    // Moving back shrinks the selection: it is taken anew from the anchor Alpha to the row under
    // the mouse, not added to, so Charlie drops out.
    Input(WM_MOUSEMOVE, CellPoint(rows[1]), MK_LBUTTON);
    EXPECT_EQ(Selected(), (std::vector<HTREEITEM>{rows[0], rows[1]}));
    // The selection has changed several times by now without a notice; the one notice comes with
    // the release, which also gives up the capture.
    EXPECT_EQ(m_notices.Count(TVN_SELCHANGEDW), 0);
    Input(WM_LBUTTONUP, CellPoint(rows[1]), 0);
    EXPECT_EQ(m_notices.Count(TVN_SELCHANGEDW), 1);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(TreeMouseTest, APlainClickInFullRowModeChecksTheRowAndUnchecksThoseThatDoNotKeepTheirs)
{
    m_tree.m_bFullRowMode = true;
    for (HTREEITEM item : rows)
        m_tree.SetItemCheckBox(item, true, false, false);
    m_tree.SetItemStyle(rows[3], 2 | 0x8000);  // a check box that keeps its check
    // Bravo and Delta start checked and Charlie does not. The click on Charlie must check it and
    // clear Bravo, while Delta stays checked because of its style.
    m_tree.SetCheck(rows[1], true, 1, false);
    m_tree.SetCheck(rows[3], true, 1, false);
    Click(CellPoint(rows[2]));
    EXPECT_FALSE(m_tree.GetCheck(rows[1]));
    EXPECT_TRUE(m_tree.GetCheck(rows[2]));
    EXPECT_TRUE(m_tree.GetCheck(rows[3]));
    EXPECT_EQ(m_notices.Count(TREEN_ITEMCLICK), 0);  // the check changed
}

TEST_F(TreeMouseTest, ADoubleClickOnACellTellsTheParent)
{
    Press(CellPoint(rows[1]), WM_LBUTTONDBLCLK);
    ASSERT_EQ(m_notices.Count(TREEN_DBLCLK), 1);
    EXPECT_EQ(m_notices.Last(TREEN_DBLCLK)->item, rows[1]);
    // A double click on the expand button is kept from the parent, so the count stays at the one
    // from the cell.
    Press(m_tree.GetExpandButtonRect(rows[0]).CenterPoint(), WM_LBUTTONDBLCLK);
    EXPECT_EQ(m_notices.Count(TREEN_DBLCLK), 1);
}

TEST_F(TreeMouseTest, TheWheelScrollsAStepANotchOrTellsTheParentWhenNothingScrolls)
{
    // The four rows fit in the view, so there is nothing to scroll and the parent gets the wheel's
    // distance unchanged.
    m_tree.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -240), 0);
    ASSERT_EQ(m_notices.Count(TREEN_WHEEL), 1);
    EXPECT_EQ(m_notices.Last(TREEN_WHEEL)->value, -240);

    // Twenty more rows make the list longer than the view, and from here on the wheel scrolls.
    for (int i = 0; i < 20; ++i)
        m_tree.InsertItem(L"More", TVI_ROOT, TVI_LAST);
    m_tree.OnTreeChanged(true, false);
    // A notch is 120, so -240 is two notches down at one row each: the top row goes from Alpha,
    // index 0, to Charlie, index 2.
    m_tree.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -240), 0);
    EXPECT_EQ(m_tree.GetFirstVisibleItem(), rows[2]);
    m_tree.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 60), 0);  // less than a notch is a step
    EXPECT_EQ(m_tree.GetFirstVisibleItem(), rows[1]);
    // Only one row is left above, so a whole page up stops at the first row.
    m_tree.SendMessage(WM_VSCROLL, SB_PAGEUP, 0);
    EXPECT_EQ(m_tree.GetFirstVisibleItem(), rows[0]);
    // Still the one notice from before the rows were added: a wheel message that scrolls is not
    // passed on.
    EXPECT_EQ(m_notices.Count(TREEN_WHEEL), 1);

    // The wheel keeps an edit open, with its editor over the cell; the scroll bar ends it.
    m_tree.SetItemEditKind(rows[3], 0, kEditText);
    ASSERT_TRUE(m_tree.EditItem(rows[3], 0, false, 0));
    m_tree.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -120), 0);
    EXPECT_EQ(m_tree.GetEditItem(), rows[3]);
    CRect editor;
    // The editor's rectangle comes in screen coordinates and the cell's in client coordinates, so
    // one is converted before their tops are compared.
    m_tree.GetVisibleEdit().GetWindowRect(&editor);
    m_tree.ScreenToClient(&editor);
    EXPECT_EQ(editor.top, m_tree.GetCellRect(rows[3], 0, 0, 0).top);
    m_tree.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(m_tree.GetEditItem(), nullptr);
}

TEST_F(TreeMouseTest, ADropTargetIsAskedForOnceARowAndToldOfTheDrop)
{
    // result is the parent's answer to the tree's notices; 1 accepts the row as a target.
    m_notices.result = 1;
    // Without BeginDropTarget there is no drag to follow, so the update refuses even though the
    // parent would accept.
    EXPECT_FALSE(m_tree.UpdateDropTarget());
    CCtrlTree source;
    m_tree.BeginDropTarget(&source);
    Input(WM_MOUSEMOVE, CellPoint(rows[2]), 0);
    EXPECT_TRUE(m_tree.UpdateDropTarget());
    // The second update finds the cursor on the same row and returns the answer already given, so
    // only one query is counted.
    EXPECT_TRUE(m_tree.UpdateDropTarget());
    ASSERT_EQ(m_notices.Count(TREEN_DROPQUERY), 1);
    EXPECT_EQ(m_notices.Last(TREEN_DROPQUERY)->item, rows[2]);
    // The target is marked by selecting it.
    EXPECT_EQ(Selected(), std::vector<HTREEITEM>{rows[2]});
    m_tree.EndDropTarget();
    ASSERT_EQ(m_notices.Count(TREEN_DROP), 1);
    EXPECT_EQ(m_notices.Last(TREEN_DROP)->item, rows[2]);
    EXPECT_FALSE(m_tree.UpdateDropTarget());
}

// The drop goes to the row under the cursor as the drag ends, wherever the last update left the target.
TEST_F(TreeMouseTest, TheDropIsForTheRowUnderTheCursorAtTheEnd)
{
    struct Case {
        const char* what;
        int updatedAt;  // the row of the last update during the drag; -1 none
        int endedAt;
        bool endRowAccepts;
        int dropped;  // -1: none
    };
    // In the second case Bravo was accepted during the drag but Delta refuses at the end. The
    // parent is still told of a drop, with a null item, and Bravo does not get it in Delta's
    // place.
    const Case cases[] = {
        {"moved on to a row that accepts", 1, 3, true, 3},
        {"moved on to a row that refuses", 1, 3, false, -1},
        {"never updated", -1, 2, true, 2},
        {"still on the target", 2, 2, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Notices are cleared for each case, so that a count of one means one drop in this case.
        m_notices.told.clear();
        CCtrlTree source;
        m_tree.BeginDropTarget(&source);
        m_notices.result = 1;
        if (c.updatedAt >= 0) {
            Input(WM_MOUSEMOVE, CellPoint(rows[c.updatedAt]), 0);
            ASSERT_TRUE(m_tree.UpdateDropTarget());
        }
        Input(WM_MOUSEMOVE, CellPoint(rows[c.endedAt]), 0);
        // The answer changes after the last move, so a refusal can only come from asking again as
        // the drag ends.
        m_notices.result = c.endRowAccepts ? 1 : 0;
        m_tree.EndDropTarget();
        ASSERT_EQ(m_notices.Count(TREEN_DROP), 1);
        EXPECT_EQ(m_notices.Last(TREEN_DROP)->item, c.dropped >= 0 ? rows[c.dropped] : nullptr);
    }
}

// Gives a tip for column 1 only; for other columns the empty string means no tip. A \r divides the
// first line from the rest, so Alpha's row gives "Rank of Alpha", then "The rank".
class TipOwner : public CDataTreeOwner {
public:
    CString GetToolTip(CCtrlTree*, CDataTreeNode* item, DWORD, CObj*, int column) override
    {
        CString tip;
        if (column == 1)
            tip.Format(L"Rank of %s\rThe rank", static_cast<LPCWSTR>(item->GetItem().GetCellText(0)));
        return tip;
    }
};

TEST_F(TreeMouseTest, TheTipOverACellIsTheOwnersTextAsTheCellsOwnTool)
{
    TipOwner owner;
    CDataTree model{&owner, 1};
    // The fixture's columns and rows belong to m_model, so the new model needs its own, and the
    // handles in rows are not used in this test.
    m_tree.SetDataTree(&model, true, true, true);
    m_tree.InsertColumn(0, L"Name", 0, 150, -1, static_cast<COLORREF>(-1));
    m_tree.InsertColumn(1, L"Rank", 0, 100, -1, static_cast<COLORREF>(-1));
    const HTREEITEM first = m_tree.InsertItem(L"Alpha", TVI_ROOT, TVI_LAST);
    const HTREEITEM second = m_tree.InsertItem(L"Bravo", TVI_ROOT, TVI_LAST);
    m_tree.OnTreeChanged(true, false);
    // The mouse moves first because the query is answered for the hovered cell. The id starts at
    // 1, so a 0 afterwards shows that the tree cleared it.
    const auto query = [this](HTREEITEM item, int column) {
        Input(WM_MOUSEMOVE, CellPoint(item, column), 0);
        CCtrlTipToolInfo tool;
        tool.id = 1;
        m_tree.SendMessage(WM_APP_TIP_QUERY, reinterpret_cast<WPARAM>(&tool), 0);
        return tool;
    };
    EXPECT_EQ(query(first, 1).id, 0) << "no tips without the status hint";
    m_tree.m_bStatusHint = true;
    const CCtrlTipToolInfo tip = query(first, 1);
    EXPECT_EQ(tip.text.GetText(), L"Rank of Alpha\rThe rank");
    EXPECT_EQ(tip.rect, m_tree.GetCellRect(first, 1, 0, 0));
    EXPECT_NE(tip.id, 0);
    const CCtrlTipToolInfo other = query(second, 1);
    EXPECT_EQ(other.text.GetText(), L"Rank of Bravo\rThe rank");
    EXPECT_NE(other.id, tip.id) << "another cell is another tool";
    const CCtrlTipToolInfo none = query(first, 0);
    EXPECT_EQ(none.id, 0);
    EXPECT_EQ(none.rect, CRect(-1, -1, -1, -1));
    // model and owner are locals and end before TearDown destroys the tree, so the tree must let
    // go of them here.
    m_tree.SetDataTree(nullptr, true, true, true);
}

TEST_F(TreeMouseTest, TheHandShowsOverALinkAndTheArrowOverAButtonLink)
{
    m_tree.SetItemLink(rows[1], 1, true);
    m_tree.SetItemLink(rows[2], 1, true);
    // Charlie's cell is both a link and a link button; the button decides the cursor.
    m_tree.SetItemLinkButton(rows[2], 1, true);
    const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    struct Case {
        const char* where;
        CPoint point;
        HCURSOR cursor;
    };
    // The last case goes back to the first link, so the hand must also return after an arrow.
    for (const Case& c : {Case{"a link", CellPoint(rows[1], 1), HandCursor()},
             Case{"a button link", CellPoint(rows[2], 1), arrow}, Case{"a plain cell", CellPoint(rows[3], 1), arrow},
             Case{"a link again", CellPoint(rows[1], 1), HandCursor()}}) {
        Input(WM_MOUSEMOVE, c.point, 0);
        EXPECT_EQ(::GetCursor(), c.cursor) << c.where;
    }
    // The rows keep the cursor set as the mouse moved; children show their own.
    const auto keeps = [this](HWND under) {
        return m_tree.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(under), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    };
    // TRUE tells Windows that the cursor is settled, so it is not replaced by the class cursor;
    // FALSE leaves the choice to the child under the mouse.
    EXPECT_TRUE(keeps(m_tree.m_hWnd));
    EXPECT_FALSE(keeps(m_tree.GetVisibleEdit().m_hWnd));
}

TEST_F(TreeMouseTest, APressOverTheEditorsSpinButtonReachesItAndTheCaptureComesBack)
{
    m_tree.SetItemText(rows[1], 1, CDataStringID(L"5"));
    m_tree.SetItemEditKind(rows[1], 1, kEditNumber);
    ASSERT_TRUE(m_tree.EditItem(rows[1], 1, false, 0));
    CWnd* const spin = m_tree.GetDlgItem(kTreeSpinId);
    ASSERT_TRUE(spin->IsWindowVisible());
    // With the capture on the tree, a press over the spin button arrives at the tree first, which
    // has to pass it on.
    m_tree.SetCapture();
    CRect arrows;
    spin->GetWindowRect(&arrows);
    m_tree.ScreenToClient(&arrows);
    // A quarter of the height down lies in the upper arrow, so one press counts up, from 5 to 6.
    const CPoint up(arrows.CenterPoint().x, arrows.top + arrows.Height() / 4);
    Input(WM_LBUTTONDOWN, up, MK_LBUTTON);
    Input(WM_LBUTTONUP, up, 0);
    CString text;
    m_tree.GetVisibleEdit().GetWindowText(text);
    EXPECT_EQ(text, L"6");
    EXPECT_EQ(m_tree.GetEditItem(), rows[1]) << "the press did not end the edit";
    EXPECT_EQ(GetCapture(), m_tree.m_hWnd);
    m_tree.EndEdit(false, true, false, false);
}

// Keeps every text in the order it came, empty ones included, so a test can see how often the hint
// was set as well as to what.
class HintFrame : public CFrameWnd, public CStatusHintFrame {
public:
    void SetStatusHint(const CString& text, const CGrfxImage&) override { hints.push_back(text); }
    std::vector<CString> hints;
};

TEST_F(TreeMouseTest, TheStatusHintShowsTheHoveredCellsTipAfterItsFirstLine)
{
    test::MainWindowThread thread;
    auto* const main = new HintFrame;  // deletes itself with its window
    main->CreateEx(0, nullptr, L"Main", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr);
    thread.SetMainWnd(main->m_hWnd);
    TipOwner owner;
    CDataTree model{&owner, 1};
    m_tree.SetDataTree(&model, true, true, true);
    m_tree.InsertColumn(0, L"Name", 0, 150, -1, static_cast<COLORREF>(-1));
    m_tree.InsertColumn(1, L"Rank", 0, 100, -1, static_cast<COLORREF>(-1));
    const HTREEITEM first = m_tree.InsertItem(L"Alpha", TVI_ROOT, TVI_LAST);
    m_tree.OnTreeChanged(true, false);
    m_tree.m_bStatusHint = true;
    Input(WM_MOUSEMOVE, CellPoint(first, 1), 0);
    Input(WM_MOUSEMOVE, CellPoint(first, 1) + CPoint(3, 0), 0);  // the same cell: nothing new
    Input(WM_MOUSEMOVE, CellPoint(first, 0), 0);
    Input(WM_MOUSEMOVE, CPoint(5, 190), 0);  // below the rows
    // Four moves give three hints: the tip's second line on entering the cell, nothing for the
    // move within it, then an empty text for the cell without a tip and another for the space
    // below.
    EXPECT_EQ(main->hints, (std::vector<CString>{L"The rank", L"", L""}));
    m_tree.SetDataTree(nullptr, true, true, true);
    main->DestroyWindow();
}

}  // namespace
