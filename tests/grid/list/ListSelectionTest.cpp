/*
 * Sends keyboard, mouse and focus messages to a list of six rows and three columns, then checks
 * the current cell, the selected ranges and the notices its owner receives. Sent messages do not
 * change the keyboard state, so Ctrl is noted by hand in the thread's KeyState around a key. Later
 * fixtures build on the first: one turns the reading direction, the other gives the cells an edit
 * control and opens it by typing a character.
 */
#include "grid/list/ListBase.h"

#include "platform/grid/controls/GridEditControl.h"
#include "platform/grid/controls/GridEditWindow.h"
#include "platform/ui/dialogs/DialogNavigation.h"
#include "platform/ui/input/KeyState.h"
#include "tests/grid/list/ListViewFixture.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ListSelectionTest : public ListViewFixture {
protected:
    void SetUp() override
    {
        // The base creates the list that Fill writes to, so it goes first.
        ListViewFixture::SetUp();
        Fill(6, 3);
    }
    void TearDown() override
    {
        // The key state belongs to the thread and outlasts the fixture; a Ctrl left down would
        // change the keys of later tests.
        KeyState::OfThread().NoteKey(WM_KEYUP, VK_CONTROL, 0);
        ListViewFixture::TearDown();
    }
    CGXRange Current() const
    {
        int row = -1;
        int col = -1;
        // Without a current cell this gives a default range, which differs from a range of row and
        // column 0.
        return m_list->GetCurrentCell(row, col) ? CGXRange(row, col) : CGXRange();
    }
    std::vector<CGXRange> Selection() const
    {
        return {m_list->GetSelection().begin(), m_list->GetSelection().end()};
    }
    void Key(UINT key, bool ctrl = false)
    {
        // Ctrl has to be down before the key arrives and stay down until its release has been
        // handled.
        if (ctrl)
            KeyState::OfThread().NoteKey(WM_KEYDOWN, VK_CONTROL, 0);
        m_list->SendMessage(WM_KEYDOWN, key, 1);
        m_list->SendMessage(WM_KEYUP, key, 1);
        if (ctrl)
            KeyState::OfThread().NoteKey(WM_KEYUP, VK_CONTROL, 0);
    }
    // The centre of a cell in client coordinates, packed as a mouse message carries it. Cell (0,
    // 0) is the corner.
    LPARAM At(int row, int col) const
    {
        const CPoint centre = m_list->CalcRectFromRowCol(row, col).CenterPoint();
        return MAKELPARAM(static_cast<WORD>(centre.x), static_cast<WORD>(centre.y));
    }
};

TEST_F(ListSelectionTest, HiddenRowsLeaveTheSelection)
{
    ASSERT_TRUE(m_list->SelectRange(CGXRange(1, 1, 6, 2)));
    ASSERT_TRUE(m_list->SelectRange(CGXRange::Rows(3, 4)));
    // Entry 0 stands for row 1, so rows 2 and 4 are hidden. The block of rows 1 to 6 falls into 1,
    // 3 and 5 to 6, and the selected rows 3 to 4 shrink to row 3.
    const std::vector<bool> hidden{false, true, false, true, false, false};
    ASSERT_TRUE(m_list->HideRows(1, 6, false, &hidden));
    EXPECT_EQ(Selection(),
        (std::vector<CGXRange>{CGXRange(1, 1, 1, 2), CGXRange(3, 1, 3, 2), CGXRange(5, 1, 6, 2), CGXRange::Rows(3, 3)}));
    const auto changed = std::ranges::find(notices, WM_APP_LIST_SELECTION_CHANGED, &ListNotice::message);
    EXPECT_NE(changed, notices.end());
}

TEST_F(ListSelectionTest, AHiddenCurrentRowGivesWayToTheNearestVisibleRowAboveElseBelow)
{
    // The listed rows are hidden one after another, so the current cell may move several times.
    // With row 3 current and all six going in turn, it passes through 4, 5 and 6 and ends on row
    // 0, keeping column 2 throughout.
    struct Case {
        const char* name;
        int current;
        std::vector<int> hidden;
        UINT mode;
        CGXRange moved;
        std::vector<CGXRange> selection;
    };
    const Case cases[] = {
        {"above", 4, {3, 4}, 0, CGXRange(2, 2), {}},
        {"below the first rows", 2, {1, 2}, 0, CGXRange(3, 2), {}},
        {"in single-row mode the row is selected", 4, {4}, kGridSelectSingleRow, CGXRange(3, 2), {CGXRange(3, 1, 3, 3)}},
        {"no row left", 3, {1, 2, 3, 4, 5, 6}, 0, CGXRange(0, 2), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Shows again what the case before has hidden, since the cases share one list.
        ASSERT_TRUE(m_list->HideRows(1, 6, false));
        // The mode must be in place before the current cell is set and its row hidden, as it
        // decides whether the new row gets selected.
        m_list->GetParam().m_selectionMode = c.mode;
        m_list->ClearSelection();
        ASSERT_TRUE(m_list->SetCurrentCell(c.current, 2));
        for (const int row : c.hidden)
            ASSERT_TRUE(m_list->HideRows(row, row, true));
        EXPECT_EQ(Current(), c.moved);
        EXPECT_EQ(Selection(), c.selection);
    }
}

TEST_F(ListSelectionTest, CtrlAAndTheCornerSelectAllButInSingleRowMode)
{
    // Row 0 and column 0 stay out of the selection: it covers the cells from (1, 1) on.
    const std::vector<CGXRange> all{CGXRange(1, 1, 6, 3)};
    struct Case {
        const char* name;
        UINT mode;
        bool corner;
        std::vector<CGXRange> selection;
    };
    const Case cases[] = {
        {"Ctrl+A", 0, false, all},
        {"Ctrl+A in multi-row mode", kGridSelectMultiRow, false, all},
        {"Ctrl+A in single-row mode", kGridSelectSingleRow, false, {}},
        {"the corner", 0, true, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_list->GetParam().m_selectionMode = c.mode;
        m_list->ClearSelection();
        if (c.corner) {
            m_list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(0, 0));
            m_list->SendMessage(WM_LBUTTONUP, 0, At(0, 0));
        } else {
            Key('A', true);
        }
        EXPECT_EQ(Selection(), c.selection);
    }
}

TEST_F(ListSelectionTest, TheFourKeysBecomeCommandsWhenAsked)
{
    ASSERT_TRUE(m_list->SetCurrentCell(2, 2));
    // First without the setting: the same keys send no commands.
    for (const UINT key : {VK_INSERT, VK_DELETE, VK_ADD, VK_SUBTRACT})
        Key(key);
    EXPECT_TRUE(m_list->commands.empty());

    m_list->SetKeysAsCommands(true);
    // VK_DOWN is not among the four. It adds no command and still moves the current cell from row
    // 2 to row 3.
    for (const UINT key : {VK_INSERT, VK_DELETE, VK_ADD, VK_SUBTRACT, VK_DOWN})
        Key(key);
    EXPECT_EQ(m_list->commands, (std::vector<UINT>{33473, 27849, 28117, 28243}));
    EXPECT_EQ(Current(), CGXRange(3, 2));
}

TEST_F(ListSelectionTest, EveryKeyIsWantedInADialog)
{
    EXPECT_EQ(m_list->SendMessage(WM_GETDLGCODE, 0, 0), 0x85);
}

TEST_F(ListSelectionTest, ADragWhoseButtonWentUpElsewhereEndsAtTheNextMove)
{
    m_list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(2, 1));
    ASSERT_EQ(m_list->GetMouseTracking(), kGridTrackSelecting);
    // The move carries no MK_LBUTTON, which tells the list that the button is up although no
    // WM_LBUTTONUP came.
    m_list->SendMessage(WM_MOUSEMOVE, 0, At(3, 1));
    EXPECT_EQ(m_list->GetMouseTracking(), kGridTrackNone);
    EXPECT_NE(std::ranges::find(notices, WM_APP_LIST_SELECTION_CHANGED, &ListNotice::message), notices.end());
}

TEST_F(ListSelectionTest, TheOwnerHearsOfACurrentCellTheKitRefused)
{
    // Cell (9, 9) lies outside the six rows and three columns. The call fails, and the notice
    // still names the cell asked for.
    EXPECT_FALSE(m_list->SetCurrentCell(9, 9));
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back().message, WM_APP_LIST_CURRENT_CELL_MOVED);
    EXPECT_EQ(notices.back().range, CGXRange(9, 9));
}

TEST_F(ListSelectionTest, RemovingRowsInSingleRowModeSelectsTheCurrentRow)
{
    m_list->GetParam().m_selectionMode = kGridSelectSingleRow;
    ASSERT_TRUE(m_list->SetCurrentCell(5, 2));
    // With two rows gone above it, the current row 5 becomes row 3, and that whole row is
    // selected.
    ASSERT_TRUE(m_list->RemoveRows(2, 3));
    EXPECT_EQ(Selection(), (std::vector<CGXRange>{CGXRange(3, 1, 3, 3)}));
}

class RightToLeftListSelectionTest : public ListSelectionTest {
    // Set as the fixture is constructed, so the direction already holds when SetUp runs.
    ScopedSetting<bool> m_rightToLeft{g_bRightToLeft, true};
};

TEST_F(RightToLeftListSelectionTest, TheRightArrowMovesAsTheLeftOneDoesLeftToRight)
{
    ASSERT_TRUE(m_list->SetCurrentCell(2, 2));
    Key(VK_RIGHT);
    EXPECT_EQ(Current(), CGXRange(2, 1));
    // From column 1 two steps with the left arrow lead to column 3.
    Key(VK_LEFT);
    Key(VK_LEFT);
    EXPECT_EQ(Current(), CGXRange(2, 3));
}

class ListEditingTest : public ListSelectionTest {
protected:
    void SetUp() override
    {
        ListSelectionTest::SetUp();
        CGXStyle edit;
        // The cells and Edit() below must name the same control id, or the lookup would not find
        // the control that edits them.
        edit.m_controlId = 33736U;
        ASSERT_TRUE(m_list->SetStyleRange(CGXRange(1, 1, 6, 3), edit));
        ASSERT_TRUE(m_list->SetCurrentCell(2, 2));
    }
    CGXEditControl& Edit() const { return dynamic_cast<CGXEditControl&>(*m_list->GetControls().Find(33736)); }
};

TEST_F(ListEditingTest, AnEditTheOwnerRefusesPutsTheOldValueBack)
{
    refuseEdits = true;
    // A typed character opens the edit in the current cell (2, 2), and Return then tries to store
    // it.
    m_list->SendMessage(WM_CHAR, L'x', 1);
    ASSERT_NE(Edit().GetEditWindow(), nullptr);
    Edit().GetEditWindow()->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(m_list->GetCells().GetValue(2, 2), CString(L"r2c2"));
    EXPECT_FALSE(Edit().IsActive());
}

TEST_F(ListEditingTest, LosingTheFocusToAnotherWindowStoresTheEdit)
{
    m_list->SendMessage(WM_CHAR, L'x', 1);
    ASSERT_TRUE(Edit().IsActive());
    // To the list's own child the edit goes on.
    m_list->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(Edit().GetEditWindow()->GetSafeHwnd()), 0);
    EXPECT_TRUE(Edit().IsActive());
    // WM_KILLFOCUS names the window that gains the focus. The host is not the list's child, so
    // this time the edit closes and its text is stored.
    m_list->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(m_host), 0);
    EXPECT_FALSE(Edit().IsActive());
    // The typed character replaced the old value and was not added to it.
    EXPECT_EQ(m_list->GetCells().GetValue(2, 2), CString(L"x"));
}

}  // namespace
