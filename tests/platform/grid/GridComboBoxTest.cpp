/*
 * Exercises a combo box cell with window messages: presses on the view drop the list, keys go to
 * the view or the edit window, and clicks in the list pick an entry. The tests then look at the
 * stored value, the list's window and the focus. Recording subclasses and a fill callback keep
 * what they were called with for later comparison. Most tests begin with Drop(), which relies on
 * the cell and focus that SetUp prepared. Two tests queue presses for the list and then remove its
 * host or its control before the queue is emptied.
 */
#include "platform/grid/controls/GridComboBox.h"
#include "platform/grid/controls/GridComboBoxButton.h"
#include "platform/grid/controls/GridComboListBox.h"
#include "platform/grid/controls/GridEditWindow.h"
#include "platform/ui/controls/ListBox.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowState.h"
#include "tests/platform/grid/GridControlRegistration.h"
#include "tests/platform/grid/GridViewFixture.h"
#include "tests/support/ui/InputScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace grid_combo_box_test {

constexpr UINT kComboId = 20136;

class ComboGridView : public CGXGridView {
public:
    ComboGridView() = default;

    // Counts texts stored in cells. SetUp writes its value with SetStyleRange, which must not
    // count, since a test expects 0 here after closing the list without a store.
    int stores = 0;

protected:
    void OnCellTextStored(int, int, const CString&, UINT, const CGXStyle&) override { ++stores; }
};

// Notes what the kit asks of a subclass: where its list is made and what its fill is given.
class NotingCombo : public CGXComboBox {
public:
    using CGXComboBox::CGXComboBox;

    CWnd* createdIn = nullptr;
    UINT createdId = 0;

protected:
    std::unique_ptr<CGXComboListBox> CreateDropList(CWnd* parent, UINT id) override
    {
        // Both arguments are noted before the base class makes the real list, so the combo behaves
        // as it would without the override.
        createdIn = parent;
        createdId = id;
        return CGXComboBox::CreateDropList(parent, id);
    }
};

struct Filled {
    CGXControl* control = nullptr;
    CGXGridCore* grid = nullptr;
    int row = -1;
    int col = -1;
    CString value;
    CWnd* list = nullptr;
};
// The callback is a plain function with no place for a test's own state, so its arguments are left
// here. Nothing resets them between tests.
Filled g_filled;

void FillTwo(CGXControl* control, CGXGridCore* grid, int row, int col, const CString& value, CWnd* list)
{
    // The braces fill the members in the order of their declaration, so the two orders must agree.
    g_filled = {control, grid, row, col, value, list};
    // The list arrives as a CWnd and is cast without a check; the callback depends on being given
    // a list box.
    static_cast<CListBox*>(list)->AddString(L"one");
    static_cast<CListBox*>(list)->AddString(L"two");
}

// Cell (1, 1), from x 64 to 128 and y 20 to 40, is a combo box of Mon, Tue and Wed holding Tue;
// its button lies from x 112.
class GridComboBoxTest : public GridViewFixture<ComboGridView> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(GridViewFixture::SetUp());
        // The arguments after the name go to the combo's constructor, behind the grid pointer. The
        // last one, 202, comes back as the id passed to CreateDropList.
        m_combo = RegisterListed<NotingCombo>(*m_view, kComboId, L"Textfit Combo Box", 201u, 202u);
        // The style is a member so that a test can change one field and set the whole of it on a
        // cell again.
        m_cell.m_controlId = kComboId;
        m_cell.m_choiceList = CString(L"Mon\nTue\nWed");
        m_cell.m_value = CString(L"Tue");
        ASSERT_TRUE(m_view->SetStyleRange(CGXRange(1, 1), m_cell));
        SetFocus(m_view->GetSafeHwnd());
    }
    HWND View() const { return m_view->GetSafeHwnd(); }
    // Gives null while no list is down, which lets a test compare the handle directly.
    HWND List() const { return m_combo->GetDropList() ? m_combo->GetDropList()->GetSafeHwnd() : nullptr; }
    // There is no null check here, so the combo's edit window has to exist before this is called.
    HWND Edit() const { return m_combo->GetEditWindow()->GetSafeHwnd(); }
    // The coordinates are relative to the window's client area. SendMessage returns once the
    // window has handled the message, so the effects are in place when this returns.
    void Click(HWND window, int x, int y)
    {
        SendMessage(window, WM_LBUTTONDOWN, 0, MAKELPARAM(x, y));
        SendMessage(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }
    // The ASSERTs return from this function only; a test has to wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void Drop()
    {
        Click(View(), 120, 30);
        ASSERT_NE(List(), nullptr);
        ASSERT_TRUE(IsWindowVisible(List()));
    }
    // The key goes straight to the edit window, whichever window has the focus. The 1 is the
    // repeat count.
    void Press(int key) { SendMessage(Edit(), WM_KEYDOWN, static_cast<WPARAM>(key), 1); }
    CString Value() const { return m_view->GetCells().GetValue(1, 1); }

    CGXStyle m_cell;
    NotingCombo* m_combo = nullptr;
};

TEST_F(GridComboBoxTest, TheButtonDropsTheChoicesBelowTheCellWithTheValueSelected)
{
    ASSERT_NO_FATAL_FAILURE(Drop());
    CListBox* const list = m_combo->GetDropList();
    EXPECT_EQ(list->GetCount(), 3);
    EXPECT_EQ(list->GetCurSel(), 1);
    RECT placed{};
    // This gives screen coordinates. They can be compared with the cell's 64, 128 and 40 because
    // the view's client area starts at the screen's origin.
    GetWindowRect(List(), &placed);
    EXPECT_EQ(placed.left, 64);
    EXPECT_EQ(placed.right, 128);
    EXPECT_EQ(placed.top, 40);
    EXPECT_EQ(m_combo->createdIn, static_cast<CWnd*>(m_view));
    EXPECT_EQ(m_combo->createdId, 202u);
    EXPECT_NE(GetFocus(), List());
}

TEST_F(GridComboBoxTest, F4AndAltDownDropTheListFromTheCurrentCellAndFromItsEdit)
{
    // Bit 29 is set in a WM_SYSKEYDOWN while Alt is held; the low word is a repeat count of 1.
    constexpr LPARAM kAltDown = 0x20000001;
    struct Case {
        const char* name;
        bool editing;
        UINT message;
        int key;
        LPARAM flags;
    };
    for (const Case& c : {Case{"F4 on the cell", false, WM_KEYDOWN, VK_F4, 1},
             Case{"Alt+Down on the cell", false, WM_SYSKEYDOWN, VK_DOWN, kAltDown},
             Case{"F4 in the edit", true, WM_KEYDOWN, VK_F4, 1},
             Case{"Alt+Down in the edit", true, WM_SYSKEYDOWN, VK_DOWN, kAltDown}}) {
        SCOPED_TRACE(c.name);
        // x 80 is left of the button at 112, so the press makes the cell current without dropping
        // the list.
        Click(View(), 80, 30);
        if (c.editing) {
            SendMessage(View(), WM_KEYDOWN, VK_F1 + 1, 1);  // F2
            ASSERT_TRUE(m_combo->IsActive());
        }
        ASSERT_EQ(List(), nullptr);
        SendMessage(c.editing ? Edit() : View(), c.message, static_cast<WPARAM>(c.key), c.flags);
        ASSERT_NE(List(), nullptr);
        EXPECT_TRUE(IsWindowVisible(List()));
        EXPECT_EQ(m_combo->GetDropList()->GetCurSel(), 1);
        // Escape is sent twice so that no list is left for the next case, which asserts that there
        // is none before it sends its key.
        Press(VK_ESCAPE);
        Press(VK_ESCAPE);
        EXPECT_EQ(Value(), CString(L"Tue"));
    }
}

TEST_F(GridComboBoxTest, ATextFitComboCompletesATypedTextToTheFirstEntryBeginningWithIt)
{
    struct Case {
        const wchar_t* typed;
        UINT flags;
        const wchar_t* shown;
        int selectedFrom;
    };
    Click(View(), 80, 30);
    // Typing t shows Tue with the added "ue" selected, so the next character replaces it. WE takes
    // the entry's own case, and wed leaves nothing selected. For mx, the m first gives Mon with
    // "on" selected; x replaces that, and Mx stays because no entry begins with it. Without the
    // flag, the typed text is left alone.
    for (const Case& c : {Case{L"t", CGXComboBox::kTextFit, L"Tue", 1}, Case{L"WE", CGXComboBox::kTextFit, L"Wed", 2},
             Case{L"wed", CGXComboBox::kTextFit, L"Wed", 3}, Case{L"mx", CGXComboBox::kTextFit, L"Mx", 2},
             Case{L"t", 0, L"t", 1}}) {
        SCOPED_TRACE(CStringA(c.typed) + (c.flags ? " text-fit" : " plain"));
        // The id is registered again with this case's flags. That deletes the combo of the case
        // before, so m_combo has to be replaced along with it.
        m_combo = RegisterListed<NotingCombo>(*m_view, kComboId, L"Textfit Combo Box", 201u, 202u, c.flags);
        // The first character goes to the view and opens the edit; the others can go to the edit
        // window, hence the loop starting at the second one.
        SendMessage(View(), WM_CHAR, c.typed[0], 1);
        ASSERT_TRUE(m_combo->IsActive());
        for (const wchar_t* character = c.typed + 1; *character; ++character)
            SendMessage(Edit(), WM_CHAR, *character, 1);
        CString shown;
        m_combo->GetEditWindow()->GetWindowText(shown);
        EXPECT_EQ(shown, CString(c.shown));
        int from = 0;
        int to = 0;
        m_combo->GetEditWindow()->GetSel(from, to);
        EXPECT_EQ(from, c.selectedFrom);
        // The selection runs to the end of the text; where it also starts there, as with Wed from
        // 3 to 3, it is just the caret.
        EXPECT_EQ(to, shown.GetLength());
        Press(VK_ESCAPE);
    }
}

TEST_F(GridComboBoxTest, DownAndEnterStoreTheNextEntry)
{
    ASSERT_NO_FATAL_FAILURE(Drop());
    // Tue is selected when the list drops, so one step down reaches Wed.
    Press(VK_DOWN);
    Press(VK_RETURN);
    EXPECT_EQ(Value(), CString(L"Wed"));
    EXPECT_EQ(List(), nullptr);
    EXPECT_FALSE(m_combo->IsActive());
}

TEST_F(GridComboBoxTest, APressOnAnEntryStoresIt)
{
    ASSERT_NO_FATAL_FAILURE(Drop());
    const int height = m_combo->GetDropList()->GetItemHeight(0);
    // Half the height of an entry is the middle of the first one, Mon.
    Click(List(), 5, height / 2);
    EXPECT_EQ(Value(), CString(L"Mon"));
    EXPECT_EQ(List(), nullptr);
    EXPECT_EQ(GetFocus(), View());
}

TEST_F(GridComboBoxTest, EscapeAndAPressElsewhereCloseWithoutStoring)
{
    ASSERT_NO_FATAL_FAILURE(Drop());
    // The selection is moved to Wed before each of the two closings, so that a closing that stored
    // it would change the value.
    Press(VK_DOWN);
    Press(VK_ESCAPE);
    EXPECT_EQ(List(), nullptr);
    ASSERT_NO_FATAL_FAILURE(Drop());
    Press(VK_DOWN);
    // The point lies in cell (2, 2), from x 128 and y 40, outside both the combo's cell and its
    // list.
    Click(View(), 150, 50);
    EXPECT_EQ(List(), nullptr);
    EXPECT_EQ(Value(), CString(L"Tue"));
    EXPECT_EQ(m_view->stores, 0);
}

TEST_F(GridComboBoxTest, OnlyAFillCallbackInTheItemDataFillsTheList)
{
    // The choice list still holds three texts, so a count of 2 shows that the callback takes its
    // place instead of adding to it.
    m_cell.m_itemData = CGXItemData::Fill(&FillTwo);
    ASSERT_TRUE(m_view->SetStyleRange(CGXRange(1, 1), m_cell));
    ASSERT_NO_FATAL_FAILURE(Drop());
    EXPECT_EQ(m_combo->GetDropList()->GetCount(), 2);
    EXPECT_EQ(g_filled.control, m_combo);
    EXPECT_EQ(g_filled.grid, static_cast<CGXGridCore*>(m_view));
    EXPECT_EQ(g_filled.row, 1);
    EXPECT_EQ(g_filled.col, 1);
    EXPECT_EQ(g_filled.value, CString(L"Tue"));
    EXPECT_EQ(g_filled.list, m_combo->GetDropList());
    Press(VK_ESCAPE);

    // Item data that is not a callback also sets the choice list aside, but nothing fills the
    // list, so it drops empty.
    m_cell.m_itemData = CGXItemData::Integer(7);
    ASSERT_TRUE(m_view->SetStyleRange(CGXRange(1, 1), m_cell));
    ASSERT_NO_FATAL_FAILURE(Drop());
    EXPECT_EQ(m_combo->GetDropList()->GetCount(), 0);
}

TEST_F(GridComboBoxTest, TheGridGoingFromAPostedMessageWhileAListIsDownLeavesItsQueuedPressNowhere)
{
    ASSERT_NO_FATAL_FAILURE(Drop());
    ScriptedWindow closer([this](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_APP)
            return std::nullopt;
        DestroyWindow(m_host);
        // Cleared so that the fixture no longer holds a destroyed window; the test also reads it
        // afterwards as proof that the message ran.
        m_host = nullptr;
        return 0;
    });
    // The window has no parent, so it outlives the host that it destroys from its own handler.
    const HWND posted = closer.Create(nullptr, WS_POPUP);
    // Posted messages are taken in order: the host, and the list with it, is gone by the time the
    // press and release come up. List() has to be read now, while the list still exists.
    PostMessage(posted, WM_APP, 0, 0);
    PostMessage(List(), WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
    PostMessage(List(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    PumpUntilIdle();
    EXPECT_EQ(m_host, nullptr);
    DestroyWindow(posted);
}

TEST_F(GridComboBoxTest, TheControlGoingWhileItsListIsDownLeavesItsQueuedPressNowhere)
{
    ASSERT_NO_FATAL_FAILURE(Drop());
    PostMessage(List(), WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
    PostMessage(List(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    // Registering another control under the id deletes the combo while its list is down and a
    // press on Mon is queued. m_combo points to a deleted object from here on, so only the cell is
    // read.
    m_view->RegisterControl(kComboId, std::make_unique<CGXStatic>(m_view), kGridControlListByName, L"Static");
    PumpUntilIdle();
    EXPECT_EQ(Value(), CString(L"Tue"));
}

// Notes where it is drawn.
class NotingButton : public CGXComboBoxButton {
public:
    explicit NotingButton(std::vector<CRect>& drawn)
        : m_drawn(drawn)
    {
    }
    void Draw(CDC*, const CRect& rect) override { m_drawn.push_back(rect); }

private:
    // The rectangles go to the test's vector, which can still be read once the button has been
    // handed to the combo.
    std::vector<CRect>& m_drawn;
};

TEST_F(GridComboBoxTest, ASubclassesButtonDrawsInTheCurrentCellAndWhereTheStyleAsks)
{
    std::vector<CRect> drawn;
    m_combo->SetButton(std::make_unique<NotingButton>(drawn));
    // Only the style of cell (2, 2) gets the flag. Cell (1, 1) keeps the one from SetUp and shows
    // its button because it is current.
    m_cell.m_comboButtonAlways = true;
    ASSERT_TRUE(m_view->SetStyleRange(CGXRange(2, 2), m_cell));
    ASSERT_TRUE(m_view->SetCurrentCell(1, 1));
    m_view->RedrawWindow();
    // Each button takes the last 16 pixels of its cell: 128 - 16 = 112 and 192 - 16 = 176. The
    // comparison also fixes that each is drawn once, and in this order.
    EXPECT_EQ(drawn, (std::vector<CRect>{CRect(112, 20, 128, 40), CRect(176, 40, 192, 60)}));
}

class MirroredGridComboBoxTest : public GridComboBoxTest {
protected:
    void SetUp() override
    {
        // Set before the base SetUp, which creates the windows with it.
        m_hostExStyle = WS_EX_LAYOUTRTL;
        GridComboBoxTest::SetUp();
    }
};

TEST_F(MirroredGridComboBoxTest, TheButtonShowsAtTheCellsLeftAndTheListUnderTheCell)
{
    // Cell (1, 1) shows from x 172 to 236 of the screen; its button from 172 to 188.
    const POINT button{180, 30};
    POINT client = button;
    // In a mirrored window, client x counts from the right edge. Cell (1, 1) keeps its client x of
    // 64 to 128, shown at 300 - 128 = 172 to 300 - 64 = 236, so screen x 180 lands near client x
    // 120, on the button.
    ScreenToClient(View(), &client);
    SendMessage(View(), WM_LBUTTONDOWN, 0, MAKELPARAM(client.x, client.y));
    ASSERT_NE(List(), nullptr);
    RECT placed{};
    GetWindowRect(List(), &placed);
    EXPECT_EQ(placed.left, 172);
    EXPECT_EQ(placed.right, 236);
}

}  // namespace grid_combo_box_test
