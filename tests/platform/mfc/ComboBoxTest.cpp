/*
 * Runs the combo box and list box wrappers against real windows and checks them by return values
 * and by what the test subclasses recorded. The fixture makes a parent and a drop-down combo for
 * each test, and the list box test adds its own list on the same parent. Measuring, drawing and
 * open or close notices arrive in the subclass while a call such as AddString, UpdateWindow or
 * ShowDropDown runs. They pile up in vectors, so a test clears a vector before the step whose
 * calls it counts.
 */
#include "platform/mfc/controls/ComboBox.h"
#include "platform/mfc/controls/ListBox.h"

#include "platform/ui/input/Activation.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/ListBox.h"
#include "tests/support/ui/InputScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace combo_test {

// A check-list-like combo box: owner-drawn from its subclassing on, measuring and drawing itself,
// and hearing back when its list opens and closes.
class CCheckCombo : public CComboBox {
public:
    std::vector<UINT> measured;
    // Holds copies, because the structure DrawItem gets is good only during the call. Its fields
    // can be compared later, but the device context in a copy must not be drawn on.
    std::vector<DRAWITEMSTRUCT> drawn;
    std::vector<int> heard;

    void MeasureItem(LPMEASUREITEMSTRUCT item) override
    {
        measured.push_back(item->itemID);
        // This height comes back from GetItemHeight(0) as 15, even after the selection field gets
        // a height of its own.
        item->itemHeight = 15;
    }
    void DrawItem(LPDRAWITEMSTRUCT item) override { drawn.push_back(*item); }

protected:
    void PreSubclassWindow() override
    {
        // The variable style makes the control ask for a height as each item is added, so it must
        // be set before the first AddString. CBS_HASSTRINGS keeps the texts in the control;
        // without it the text lookups would have only item data to work on.
        ModifyStyle(0, CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS);
        SetExtendedUI(FALSE);
    }
    void OnDropDown() { heard.push_back(CBN_DROPDOWN); }
    void OnCloseUp() { heard.push_back(CBN_CLOSEUP); }

    DECLARE_MESSAGE_MAP()
};

// A combo box sends these notifications to its parent. The reflecting entries bring them back to
// the combo's own object, so the plain CWnd parent needs no handlers.
BEGIN_MESSAGE_MAP(CCheckCombo, CComboBox)
    ON_CONTROL_REFLECT(CBN_DROPDOWN, &CCheckCombo::OnDropDown)
    ON_CONTROL_REFLECT(CBN_CLOSEUP, &CCheckCombo::OnCloseUp)
END_MESSAGE_MAP()

class CDrawnList : public CListBox {
public:
    std::vector<UINT> drawnItems;

    void DrawItem(LPDRAWITEMSTRUCT item) override { drawnItems.push_back(item->itemID); }
};

class MfcComboBoxTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_VISIBLE, 300, 300, 400, 300, nullptr, nullptr));
        SetActiveWindow(parent.m_hWnd);
        // The height of 200 covers the opened list as well as the field, as is usual for a
        // drop-down combo box.
        ASSERT_TRUE(combo.Create(WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, RECT{10, 10, 210, 210}, &parent, 21823));
    }
    void TearDown() override
    {
        // The child goes before its parent, and the queue is emptied while both objects still
        // exist.
        combo.DestroyWindow();
        parent.DestroyWindow();
        PumpUntilIdle();
    }

    CWnd parent;
    CCheckCombo combo;
};

}  // namespace combo_test

using combo_test::MfcComboBoxTest;

TEST_F(MfcComboBoxTest, TheMembersSendTheComboBoxsMessages)
{
    wchar_t className[16] = {};
    GetClassNameW(combo.m_hWnd, className, 16);
    EXPECT_STREQ(className, L"ComboBox");
    EXPECT_TRUE(combo.IsKindOf(RUNTIME_CLASS(CComboBox)));
    EXPECT_FALSE(combo.Create(0, RECT{0, 0, 10, 10}, &parent, 1)) << "one window per object";

    EXPECT_EQ(combo.AddString(L"first"), 0);
    EXPECT_EQ(combo.AddString(L"third"), 1);
    // Inserting at 1 moves "third" from index 1 to 2, which is why the item data and the text are
    // read at 2 below.
    EXPECT_EQ(combo.InsertString(1, L"second"), 1);
    EXPECT_EQ(combo.GetCount(), 3);
    EXPECT_EQ(combo.SetItemData(2, 33), TRUE);
    EXPECT_EQ(combo.GetItemData(2), 33u);
    // The search starts after the index given, so -1 begins at the first item, and case is
    // ignored.
    EXPECT_EQ(combo.FindStringExact(-1, L"SECOND"), 1);
    EXPECT_EQ(combo.SetCurSel(1), 1);
    EXPECT_EQ(combo.GetCurSel(), 1);
    CString text;
    combo.GetLBText(2, text);
    EXPECT_EQ(text, CString(L"third"));
    // Index 7 is past the three items. The string still holds "third" from the call before, so an
    // empty result shows that it was cleared.
    combo.GetLBText(7, text);
    EXPECT_TRUE(text.IsEmpty());
    // The result is the number of items left. The selection stays with "second", which moves from
    // index 1 to 0.
    EXPECT_EQ(combo.DeleteString(0), 2);
    EXPECT_EQ(combo.GetCurSel(), 0);

    // Index -1 means the selection field, whose height is kept apart from that of the list's
    // items.
    combo.SetItemHeight(-1, 20);
    EXPECT_EQ(combo.GetItemHeight(-1), 20);
    EXPECT_EQ(combo.GetItemHeight(0), 15);
    // The control is 200 wide and an open list is never narrower than that, so the test asks for a
    // larger width to see its own number come back.
    EXPECT_EQ(combo.SetDroppedWidth(250), 250);
    EXPECT_EQ(SendMessage(combo.m_hWnd, CB_GETDROPPEDWIDTH, 0, 0), 250);
    EXPECT_EQ(SendMessage(combo.m_hWnd, CB_GETEXTENDEDUI, 0, 0), FALSE);
    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);
}

TEST_F(MfcComboBoxTest, ItemsAreMeasuredAndDrawnByTheObjectAndItHearsItsListOpenAndClose)
{
    for (const wchar_t* text : {L"a", L"b", L"c"})
        combo.AddString(text);
    EXPECT_EQ(combo.measured, (std::vector<UINT>{0, 1, 2})) << "the style added at subclassing counts";

    combo.SetCurSel(1);
    // Drops what the selection change may have drawn, so that the single forced repaint is counted
    // alone. A closed combo draws just its field, here with item 1.
    combo.drawn.clear();
    InvalidateRect(combo.m_hWnd, nullptr, FALSE);
    UpdateWindow(combo.m_hWnd);
    ASSERT_EQ(combo.drawn.size(), 1u);
    EXPECT_EQ(combo.drawn[0].itemID, 1u);
    EXPECT_NE(combo.drawn[0].itemState & ODS_COMBOBOXEDIT, 0u);

    combo.drawn.clear();
    combo.ShowDropDown();
    EXPECT_TRUE(combo.GetDroppedState());
    PumpUntilIdle();
    // The field may be drawn again while the list is open, so its calls are told apart by
    // ODS_COMBOBOXEDIT and left out of the count.
    const auto listItems = std::ranges::count_if(
        combo.drawn, [](const DRAWITEMSTRUCT& item) { return (item.itemState & ODS_COMBOBOXEDIT) == 0; });
    EXPECT_EQ(listItems, 3) << "the open list's items, beside the field with its button pressed";
    combo.ShowDropDown(FALSE);
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_EQ(combo.heard, (std::vector<int>{CBN_DROPDOWN, CBN_CLOSEUP}));
}

TEST_F(MfcComboBoxTest, AnOwnerDrawnListBoxDrawsItselfThroughReflection)
{
    combo_test::CDrawnList list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, RECT{220, 10, 380, 200}, &parent, 40));
    for (const wchar_t* text : {L"x", L"y"})
        list.AddString(text);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.SetCurSel(1), 1);
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(list.SetItemData(0, 5), TRUE);
    EXPECT_EQ(list.GetItemData(0), 5u);
    EXPECT_EQ(list.FindStringExact(-1, L"Y"), 1);
    // With LBS_OWNERDRAWFIXED one height serves all items, so setting it through index 0 also puts
    // the top of item 1 at 19.
    EXPECT_EQ(list.SetItemHeight(0, 19), 0);
    EXPECT_EQ(list.GetItemHeight(0), 19);
    EXPECT_EQ(list.GetTopIndex(), 0);
    RECT rect{};
    EXPECT_NE(list.GetItemRect(1, &rect), LB_ERR);
    EXPECT_EQ(rect.top, 19);
    // Paints at once instead of waiting for the queue. The comparison below also shows that
    // neither item was drawn before this.
    UpdateWindow(list.m_hWnd);
    EXPECT_EQ(list.drawnItems, (std::vector<UINT>{0, 1}));
    EXPECT_EQ(list.DeleteString(0), 1);
    list.ResetContent();
    EXPECT_EQ(list.GetCount(), 0);
    // The list is local to the test, so its window is destroyed here, before TearDown destroys the
    // parent.
    list.DestroyWindow();
}
