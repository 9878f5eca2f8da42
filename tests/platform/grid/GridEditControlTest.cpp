/*
 * Edits one grid cell through its edit control by sending mouse and key messages to the view and
 * then to the edit window. The messages are sent and not posted, so each step is finished before
 * the next line checks it. The view notes its editing hooks and stores in one list, which lets a
 * test compare their order. StartTyping opens the edit; Enter, a move of the current cell or a
 * loss of focus then stores the text, while Escape drops it.
 */
#include "platform/gdi/DrawText.h"
#include "platform/grid/controls/GridEditControl.h"
#include "platform/grid/controls/GridEditWindow.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/win/NativeText.h"
#include "tests/platform/grid/GridControlRegistration.h"
#include "tests/platform/grid/GridViewFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace grid_edit_control_test {

constexpr UINT kEditId = 33736;

std::string Narrow(const CString& text)
{
    return WideToUtf8(static_cast<LPCTSTR>(text));
}

// A grid that notes its editing hooks and its stores.
class HookedGridView : public CGXGridView {
public:
    HookedGridView() = default;

    BOOL OnStartEditing(int row, int col) override
    {
        // Noted before the refusal, so a refused start appears in the list as well.
        seen.push_back("start " + std::to_string(row) + " " + std::to_string(col));
        return refuseStart ? FALSE : CGXGridView::OnStartEditing(row, col);
    }
    void OnModifyCell(int, int) override { seen.emplace_back("changed"); }
    BOOL OnEndEditing(int, int) override
    {
        seen.emplace_back("end");
        return TRUE;
    }

    std::vector<std::string> seen;
    bool refuseStart = false;

protected:
    void OnCellTextStored(int, int, const CString& text, UINT, const CGXStyle&) override
    {
        seen.push_back("stored " + Narrow(text));
    }
};

// Cell (1, 1), from x 64 and y 20, is edited by the edit control and holds "old".
class GridEditControlTest : public GridViewFixture<HookedGridView> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(GridViewFixture::SetUp());
        m_control = RegisterListed<CGXEditControl>(*m_view, kEditId, L"List Edit");
        // The style names its control by this id, so it has to be the one registered above.
        m_cell.m_controlId = kEditId;
        m_cell.m_value = CString(L"old");
        ASSERT_TRUE(m_view->SetStyleRange(CGXRange(1, 1), m_cell));
        SetFocus(m_view->GetSafeHwnd());
    }
    HWND View() const { return m_view->GetSafeHwnd(); }
    // Null as long as the control has no edit window, so it is asked for again at each use and not
    // kept from before the editing.
    HWND Edit() const { return m_control->GetEditWindow() ? m_control->GetEditWindow()->GetSafeHwnd() : nullptr; }
    void Click(int x, int y) { SendMessage(View(), WM_LBUTTONDOWN, 0, MAKELPARAM(x, y)); SendMessage(View(), WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }
    void Type(HWND window, const wchar_t* text)
    {
        // Sends bare characters without key presses, one UTF-16 unit at a time.
        for (; *text; ++text)
            SendMessage(window, WM_CHAR, *text, 1);
    }
    // A sent key press is not translated, so no character message follows it.
    void Press(HWND window, int key) { SendMessage(window, WM_KEYDOWN, static_cast<WPARAM>(key), 1); }
    // A click on the cell, then a typed "ab": the first character on the grid, the second in the
    // edit that it showed.
    void StartTyping()
    {
        // This click only makes the cell current; the typed character is what starts the editing.
        Click(70, 25);
        ASSERT_TRUE(m_view->IsCurrentCell(1, 1));
        Type(View(), L"a");
        ASSERT_NE(Edit(), nullptr);
        ASSERT_TRUE(IsWindowVisible(Edit()));
        Type(Edit(), L"b");
    }
    CString Value() const { return m_view->GetCells().GetValue(1, 1); }

    CGXStyle m_cell;
    CGXEditControl* m_control = nullptr;
};

TEST_F(GridEditControlTest, EnterStoresTheTypedTextAfterTheHooksInTheirOrder)
{
    ASSERT_NO_FATAL_FAILURE(StartTyping());
    EXPECT_EQ(GetFocus(), Edit());
    // The first character replaces "old" instead of being added to it.
    EXPECT_EQ(m_control->GetCurrentText(1, 1), CString(L"ab"));
    Press(Edit(), VK_RETURN);
    EXPECT_EQ(Value(), CString(L"ab"));
    // One "changed" for each of the two characters; the text is stored only after the end hook has
    // agreed.
    EXPECT_EQ(m_view->seen, (std::vector<std::string>{"start 1 1", "changed", "changed", "end", "stored ab"}));
    EXPECT_FALSE(IsWindowVisible(Edit()));
    EXPECT_FALSE(m_control->IsActive());
    EXPECT_EQ(GetFocus(), View());
}

TEST_F(GridEditControlTest, EscapeLeavesTheCellItsValue)
{
    ASSERT_NO_FATAL_FAILURE(StartTyping());
    Press(Edit(), VK_ESCAPE);
    EXPECT_EQ(Value(), CString(L"old"));
    // The end hook runs here too, but no store follows it.
    EXPECT_EQ(m_view->seen, (std::vector<std::string>{"start 1 1", "changed", "changed", "end"}));
    EXPECT_FALSE(IsWindowVisible(Edit()));
}

TEST_F(GridEditControlTest, F2AndAPressOnTheCurrentCellEditTheValue)
{
    ASSERT_TRUE(m_view->SetCurrentCell(1, 1));
    // This is F2, which opens the edit with the cell's value kept, where typing would replace it.
    Press(View(), VK_F1 + 1);
    ASSERT_NE(Edit(), nullptr);
    EXPECT_EQ(m_control->GetCurrentText(1, 1), CString(L"old"));
    Press(Edit(), VK_ESCAPE);
    // The cell is already current, so one click is enough to open the edit.
    Click(70, 25);
    EXPECT_TRUE(IsWindowVisible(Edit()));
    // Showing the existing value is no change, so "changed" is missing.
    EXPECT_EQ(m_view->seen, (std::vector<std::string>{"start 1 1", "end", "start 1 1"}));
}

TEST_F(GridEditControlTest, ARefusedStartShowsNoEdit)
{
    m_view->refuseStart = true;
    ASSERT_TRUE(m_view->SetCurrentCell(1, 1));
    Type(View(), L"a");
    // The refusal may come before the edit window is made or leave it hidden; both count as not
    // shown.
    EXPECT_TRUE(Edit() == nullptr || !IsWindowVisible(Edit()));
    EXPECT_FALSE(m_control->IsActive());
}

TEST_F(GridEditControlTest, AReadOnlyCellShowsAReadOnlyEditAndNeverStores)
{
    m_cell.m_readOnly = true;
    ASSERT_TRUE(m_view->SetStyleRange(CGXRange(1, 1), m_cell));
    ASSERT_NO_FATAL_FAILURE(StartTyping());
    EXPECT_NE(GetWindowLongPtr(Edit(), GWL_STYLE) & ES_READONLY, 0);
    // The character that opened the edit is shown, but the read-only edit then ignores the b.
    EXPECT_EQ(m_control->GetCurrentText(1, 1), CString(L"a"));
    Press(Edit(), VK_RETURN);
    EXPECT_EQ(Value(), CString(L"old"));
}

TEST_F(GridEditControlTest, AMoveOfTheCurrentCellAndAFocusLossStoreFirst)
{
    ASSERT_NO_FATAL_FAILURE(StartTyping());
    // The open edit has to be stored into (1, 1) before (2, 2) becomes current.
    ASSERT_TRUE(m_view->SetCurrentCell(2, 2));
    EXPECT_EQ(Value(), CString(L"ab"));
    EXPECT_FALSE(IsWindowVisible(Edit()));

    ScriptedWindow other;
    const HWND elsewhere = other.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{400, 0, 500, 100});
    ASSERT_TRUE(m_view->SetCurrentCell(1, 1));
    Type(View(), L"c");
    // The focus goes to a window outside the grid while the current cell stays, so the loss of
    // focus alone must store.
    SetFocus(elsewhere);
    EXPECT_EQ(Value(), CString(L"c"));
    EXPECT_FALSE(m_control->IsActive());
    DestroyWindow(elsewhere);
}

TEST_F(GridEditControlTest, TheEditLiesOverTheTextRectangleWithTheCellsAlignmentAndLimit)
{
    m_cell.m_horizontalAlignment = DT_RIGHT;
    m_cell.m_maxLength = 4;
    ASSERT_TRUE(m_view->SetStyleRange(CGXRange(1, 1), m_cell));
    ASSERT_NO_FATAL_FAILURE(StartTyping());
    RECT placed{};
    GetWindowRect(Edit(), &placed);
    // Brings both corners from the screen into the view's coordinates, which GetTextRect uses.
    MapWindowPoints(nullptr, View(), reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(CRect(placed), m_control->GetTextRect(1, 1));
    EXPECT_NE(GetWindowLongPtr(Edit(), GWL_STYLE) & ES_RIGHT, 0);
    // The limit of 4 counts the "ab" already there, so c and d still fit and e and f are dropped.
    Type(Edit(), L"cdef");
    EXPECT_EQ(m_control->GetCurrentText(1, 1), CString(L"abcd"));
}

TEST_F(GridEditControlTest, TheEditTakesTheCellsFontAtTheZoomAndItsInterior)
{
    m_cell.m_fontSize = 12;
    m_cell.m_fontWeight = FW_BOLD;
    m_cell.m_interior = CGXInterior{RGB(0, 0, 255)};
    ASSERT_TRUE(m_view->SetStyleRange(CGXRange(1, 1), m_cell));
    ASSERT_TRUE(m_view->SetZoom(150));
    ASSERT_TRUE(m_view->SetCurrentCell(1, 1));
    Type(View(), L"a");
    ASSERT_NE(Edit(), nullptr);
    CClientDC screen(m_view);
    // Lets the grid select its own font for the style at this zoom, so the expected height is not
    // written down here; the earlier font is put back once it is read.
    CFont* const before = m_view->SelectFontForStyle(&screen, m_cell);
    LOGFONT wanted{};
    LOGFONT got{};
    CFont::FromHandle(static_cast<HFONT>(GetCurrentObject(screen, OBJ_FONT)))->GetLogFont(&wanted);
    screen.SelectObject(before);
    ASSERT_NE(m_control->GetEditWindow()->GetFont(), nullptr);
    m_control->GetEditWindow()->GetFont()->GetLogFont(&got);
    EXPECT_EQ(got.lfHeight, wanted.lfHeight);
    EXPECT_EQ(got.lfWeight, FW_BOLD);
    // The grid is painted first and the edit after it, so the capture shows the edit on top.
    m_view->RedrawWindow();
    m_control->GetEditWindow()->RedrawWindow();
    RECT placed{};
    GetWindowRect(Edit(), &placed);
    // Two pixels in from the lower right corner, away from the text at the left, so the interior
    // colour is what shows.
    EXPECT_EQ(PixelsOf(m_host).At(placed.right - 2, placed.bottom - 2), PixelOf(RGB(0, 0, 255)));
}

TEST_F(GridEditControlTest, TheGridGoingWhileAnEditIsActiveLeavesNothingBehind)
{
    ASSERT_NO_FATAL_FAILURE(StartTyping());
    DestroyWindow(m_host);
    // The handle is dead now and must not be used again after the test.
    m_host = nullptr;
}

class MirroredGridEditControlTest : public GridEditControlTest {
protected:
    void SetUp() override
    {
        // Has to precede the base SetUp, which makes the host window.
        m_hostExStyle = WS_EX_LAYOUTRTL;
        GridEditControlTest::SetUp();
    }
};

TEST_F(MirroredGridEditControlTest, TheEditShowsMirroredOverTheCellAndStoresAHebrewTextAsTyped)
{
    // Cell (1, 1) shows from x 172 to 236 of the screen.
    Click(70, 25);
    ASSERT_TRUE(m_view->IsCurrentCell(1, 1));
    const wchar_t hebrew[] = L"\u05e9\u05dc\u05d5\u05dd";
    // The first letter goes to the view and opens the edit; the rest go to the edit, as in
    // StartTyping.
    SendMessage(View(), WM_CHAR, hebrew[0], 1);
    ASSERT_NE(Edit(), nullptr);
    Type(Edit(), hebrew + 1);
    EXPECT_NE(GetWindowLongPtr(Edit(), GWL_EXSTYLE) & WS_EX_LAYOUTRTL, 0);
    RECT placed{};
    GetWindowRect(Edit(), &placed);
    const CRect text = m_control->GetTextRect(1, 1);
    // Edges mirror about 300 and not 299, and left and right swap: a right edge at 128 becomes a
    // left edge at 172.
    EXPECT_EQ(placed.left, 300 - text.right);
    EXPECT_EQ(placed.right, 300 - text.left);
    Press(Edit(), VK_RETURN);
    // Mirroring affects only the display; the letters are stored in the order typed.
    EXPECT_EQ(Value(), CString(hebrew));
}

}  // namespace grid_edit_control_test
