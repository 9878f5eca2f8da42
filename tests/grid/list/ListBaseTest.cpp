#include "grid/list/ListBase.h"

#include "controls/CtrlTip.h"
#include "graphics/theme/ThemeColors.h"
#include "platform/grid/controls/GridEditControl.h"
#include "platform/grid/controls/GridEditWindow.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/windows/WindowState.h"
#include "tests/grid/list/ListViewFixture.h"
#include "tests/platform/grid/GridCanvas.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class ListBaseTest : public ListViewFixture {
protected:
    // Into the current cell's list edit.
    void TypeAndEnter(wchar_t character)
    {
        m_list->SendMessage(WM_CHAR, character, 1);
        auto* edit = dynamic_cast<CGXEditControl*>(m_list->GetControls().Find(33736));
        ASSERT_NE(edit, nullptr);
        ASSERT_NE(edit->GetEditWindow(), nullptr);
        edit->GetEditWindow()->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
    }
};

int Number(const CListRowData* data)
{
    const auto* numbered = dynamic_cast<const NumberedRowData*>(data);
    return numbered ? numbered->number : 0;
}

TEST_F(ListBaseTest, RowDataFollowsInsertedRowsAndTheirRenumbering)
{
    ASSERT_TRUE(m_list->InsertRows(2, 2));
    // The header row and the rows there before have none; the two new rows have theirs.
    EXPECT_EQ(m_list->GetRowData(0), nullptr);
    EXPECT_EQ(Number(m_list->GetRowData(1)), 0);
    EXPECT_EQ(Number(m_list->GetRowData(2)), 1);
    EXPECT_EQ(Number(m_list->GetRowData(3)), 2);
    EXPECT_EQ(Number(m_list->GetRowData(4)), 0);
    EXPECT_EQ(m_list->GetRowData(m_list->GetRowCount() + 1), nullptr);
    // Every row from the first inserted one to the last is told its number.
    EXPECT_EQ(m_list->renumbered, (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}, {0, 4}, {0, 5}}));

    m_list->renumbered.clear();
    ASSERT_TRUE(m_list->InsertRows(1, 1));
    EXPECT_EQ(Number(m_list->GetRowData(1)), 3);
    EXPECT_EQ(Number(m_list->GetRowData(3)), 1);
    EXPECT_EQ(m_list->renumbered.front(), std::make_pair(3, 1));
    EXPECT_EQ(m_list->renumbered.size(), 6U);
}

TEST_F(ListBaseTest, ListsThatMakeNoRowDataStillRenumberTheirRows)
{
    m_list->makesData = false;
    ASSERT_TRUE(m_list->InsertRows(3, 2));
    for (int row = 0; row <= m_list->GetRowCount(); ++row)
        EXPECT_EQ(m_list->GetRowData(row), nullptr) << row;
    EXPECT_EQ(m_list->renumbered, (std::vector<std::pair<int, int>>{{0, 3}, {0, 4}, {0, 5}}));
}

TEST_F(ListBaseTest, RemovedRowsDeleteTheirDataAndRenumberTheRowsAfter)
{
    const int aliveBefore = NumberedRowData::alive;
    ASSERT_TRUE(m_list->InsertRows(1, 4));
    ASSERT_EQ(NumberedRowData::alive, aliveBefore + 4);
    m_list->renumbered.clear();

    ASSERT_TRUE(m_list->RemoveRows(2, 3));
    EXPECT_EQ(NumberedRowData::alive, aliveBefore + 2);
    EXPECT_EQ(Number(m_list->GetRowData(1)), 1);
    EXPECT_EQ(Number(m_list->GetRowData(2)), 4);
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
    for (const Case& c : {Case{{}, 1, 3}, Case{{3}, 1, 2}, Case{{1, 3}, 2, 2}, Case{{1, 2, 3}, 0, 0}}) {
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
    const auto drawsRed = [this] {
        GridCanvas canvas;
        m_list->OnDraw(canvas.Dc());
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                if (canvas.At(x, y) == red)
                    return true;
        return false;
    };
    ASSERT_TRUE(drawsRed());

    m_list->SetEmptyText(CString(L"Nothing to show"));
    EXPECT_TRUE(m_list->HasEmptyText());
    EXPECT_FALSE(m_list->IsWindowEnabled());
    EXPECT_FALSE(drawsRed());
    {
        GridCanvas canvas;
        m_list->OnDraw(canvas.Dc());
        EXPECT_FALSE(canvas.Ink(CRect(0, 0, 200, 100)).IsRectEmpty());
    }

    m_list->SetEmptyText(CString());
    EXPECT_FALSE(m_list->HasEmptyText());
    EXPECT_TRUE(m_list->IsWindowEnabled());
    EXPECT_TRUE(drawsRed());
}

TEST_F(ListBaseTest, ClearingAnEmptyTextThatIsNotSetLeavesTheListAlone)
{
    m_list->EnableWindow(FALSE);
    m_list->ClearEmptyText();
    EXPECT_FALSE(m_list->IsWindowEnabled());
}

TEST_F(ListBaseTest, TheTipQueryIsAnsweredWithNoTip)
{
    CCtrlTipToolInfo tool;
    tool.window = m_list->m_hWnd;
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
    EXPECT_NE(m_list->GetControls().Find(33736), nullptr);
}

TEST_F(ListBaseTest, TheOwnerHearsOfTheCurrentCellAndEditing)
{
    ASSERT_TRUE(m_list->SetStyleRange(CGXRange(1, 1, 3, 3), [] {
        CGXStyle edit;
        edit.m_controlId = 33736U;
        return edit;
    }()));
    ASSERT_TRUE(m_list->SetCurrentCell(2, 2));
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
    EXPECT_EQ(messages, (std::vector<UINT>{WM_APP_LIST_EDIT_STARTED, WM_APP_LIST_CELL_MODIFIED, WM_APP_LIST_EDIT_ENDED}));
    EXPECT_EQ(m_list->GetCells().GetValue(2, 2), CString(L"x"));
}

TEST_F(ListBaseTest, AUserSelectionTellsTheOwnerWhatChanged)
{
    const CPoint centre = m_list->CalcRectFromRowCol(2, 1).CenterPoint();
    const LPARAM at = MAKELPARAM(static_cast<WORD>(centre.x), static_cast<WORD>(centre.y));
    m_list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    m_list->SendMessage(WM_LBUTTONUP, 0, at);
    const auto selection = std::ranges::find(notices, WM_APP_LIST_SELECTION_CHANGED, &ListNotice::message);
    ASSERT_NE(selection, notices.end());
    EXPECT_EQ(selection->range, CGXRange(2, 1));
}

class RightToLeftListTest : public ListViewFixture {
    ScopedSetting<bool> m_rightToLeft{g_bRightToLeft, true};
};

TEST_F(RightToLeftListTest, AListMadeReadingRightToLeftIsMirrored)
{
    EXPECT_TRUE(m_list->GetExStyle() & WS_EX_LAYOUTRTL);
}

}  // namespace
