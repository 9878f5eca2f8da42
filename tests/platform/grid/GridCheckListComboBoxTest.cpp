/*
 * Works a drop-down check list in a live grid view by sending messages to its windows: a press on
 * the cell's button drops the list, presses in the list tick entries, and Enter in the edit window
 * stores the ticked texts. SetUp ends with the list already down, so each test starts from there.
 * Validation is reduced to a flag, which lets a test refuse the store. The drawing test calls the
 * list's DrawItem itself and compares pixels.
 */
#include "platform/grid/controls/GridCheckComboListBox.h"
#include "platform/grid/controls/GridCheckListComboBox.h"
#include "platform/grid/controls/GridEditWindow.h"
#include "platform/ui/OwnerDraw.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/messages/WindowMessages.h"
#include "tests/platform/grid/GridCanvas.h"
#include "tests/platform/grid/GridControlRegistration.h"
#include "tests/platform/grid/GridViewFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace grid_check_list_combo_box_test {

constexpr UINT kGroupId = 20133;

// A check list whose validation the test decides.
class JudgedCheckList : public CGXCheckListComboBox {
public:
    using CGXCheckListComboBox::CGXCheckListComboBox;

    // The cell is ignored; with the flag true by default, a store goes through unless a test
    // clears it.
    BOOL ValidateControl(int, int) override { return accepts; }

    bool accepts = true;
};

class CheckListGridView : public CGXGridView {
public:
    CheckListGridView() = default;
};

// Cell (1, 1), from x 64 to 128 and y 20 to 40, ticks Red, Green and Blue, Blue ticked; its
// button lies from x 112.
class GridCheckListComboBoxTest : public GridViewFixture<CheckListGridView> {
protected:
    void SetUp() override
    {
        // An ASSERT that fails inside the base SetUp returns from that function alone, so the
        // wrapper is what stops this one before it uses the view.
        ASSERT_NO_FATAL_FAILURE(GridViewFixture::SetUp());
        m_combo = RegisterListed<JudgedCheckList>(*m_view, kGroupId, L"Group Combo Box");
        CGXStyle cell;
        cell.m_controlId = kGroupId;
        cell.m_choiceList = CString(L"Red\nGreen\nBlue");
        cell.m_value = CString(L"Blue");
        ASSERT_TRUE(m_view->SetStyleRange(CGXRange(1, 1), cell));
        SetFocus(m_view->GetSafeHwnd());
        // x 120 falls on the button, which spans 112 to 128. The press alone drops the list; no
        // release is sent.
        SendMessage(m_view->GetSafeHwnd(), WM_LBUTTONDOWN, 0, MAKELPARAM(120, 30));
        ASSERT_NE(m_combo->GetDropList(), nullptr);
    }
    void ClickEntry(int entry)
    {
        // Aims at the middle of the entry: with a height of 16, entry 1 is pressed at y 16 + 8 =
        // 24. This holds while the list is scrolled to its top and its entries are equally high.
        const int height = m_combo->GetDropList()->GetItemHeight(0);
        const LPARAM at = MAKELPARAM(5, entry * height + height / 2);
        SendMessage(m_combo->GetDropList()->GetSafeHwnd(), WM_LBUTTONDOWN, 0, at);
        SendMessage(m_combo->GetDropList()->GetSafeHwnd(), WM_LBUTTONUP, 0, at);
    }
    void Enter()
    {
        SendMessage(m_combo->GetEditWindow()->GetSafeHwnd(), WM_KEYDOWN, static_cast<WPARAM>(VK_RETURN), 1);
    }
    CString Value() const { return m_view->GetCells().GetValue(1, 1); }

    JudgedCheckList* m_combo = nullptr;
};

TEST_F(GridCheckListComboBoxTest, PressesTickEntriesAndEnterStoresTheTickedTexts)
{
    EXPECT_EQ(m_combo->GetCurrentText(1, 1), CString(L"Blue"));
    ClickEntry(0);
    // Green is ticked and then unticked again by the second press, so it is missing from the text
    // below.
    ClickEntry(1);
    ClickEntry(1);
    ASSERT_NE(m_combo->GetDropList(), nullptr);
    // The texts come in list order, not in the order of ticking: Blue was ticked from the start,
    // yet it follows Red.
    EXPECT_EQ(m_combo->GetCurrentText(1, 1), CString(L"Red\nBlue"));
    Enter();
    EXPECT_EQ(m_combo->GetDropList(), nullptr);
    EXPECT_EQ(Value(), CString(L"Red\nBlue"));
}

TEST_F(GridCheckListComboBoxTest, ARefusedValidationStoresNothing)
{
    m_combo->accepts = false;
    // Ticking Red makes the text differ from the stored value, so a store that went through would
    // be seen.
    ClickEntry(0);
    Enter();
    EXPECT_EQ(Value(), CString(L"Blue"));
}

TEST_F(GridCheckListComboBoxTest, ATickedEntryShowsItsBoxFilled)
{
    // The cast is unchecked and relies on this combo making a CGXCheckComboListBox for its list.
    auto* const list = static_cast<CGXCheckComboListBox*>(m_combo->GetDropList());
    int inked[2] = {};
    // Entry 1 is Green, unticked, and entry 2 is Blue, ticked; `entry - 1` turns them into the
    // indexes 0 and 1 of `inked`.
    for (const int entry : {1, 2}) {
        GridCanvas canvas(RGB(0, 128, 0));
        // The zeroed structure leaves itemState at 0, so the entry is drawn neither selected nor
        // focused.
        DRAWITEMSTRUCT item{};
        item.itemID = static_cast<UINT>(entry);
        item.itemData = list->GetItemData(entry);
        item.hDC = canvas.Dc()->GetSafeHdc();
        item.rcItem = RECT{0, 0, 100, 16};
        list->DrawItem(&item);
        // Inside the box's frame, from x 3 and y 3 to x 12 and y 12.
        for (int y = 4; y < 11; ++y) {
            // Pixel (3, 3) gives the colour to compare with. The loops visit 6 x 7 = 42 pixels:
            // none may differ in the unticked box, and more than 10 must in the ticked one.
            for (int x = 5; x < 11; ++x)
                inked[entry - 1] += canvas.At(x, y) != canvas.At(3, 3);
        }
    }
    EXPECT_EQ(inked[0], 0);
    EXPECT_GT(inked[1], 10);
}

}  // namespace grid_check_list_combo_box_test
