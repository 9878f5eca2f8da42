/*
 * Checks two small list cells: a check box that a click can clear but not tick, and a constraint
 * text whose closing marks move to the front when reading right to left. The box is clicked
 * through mouse messages sent to the list and judged by the stored value. Its place and the
 * constraint text are asked for directly, in both directions.
 */
#include "grid/list/ListControlIds.h"
#include "grid/list/ListCtrlCheckBox.h"
#include "grid/list/ListCtrlConstraint.h"

#include "platform/ui/input/KeyState.h"
#include "tests/grid/list/ListViewFixture.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

class ListCheckBoxTest : public ListViewFixture {
protected:
    void SetUp() override
    {
        ListViewFixture::SetUp();
        m_list->RegisterControl(kListCheckBoxControl, std::make_unique<CListCtrlCheckBox>(m_list),
            kGridControlListByName, kListCheckBoxControlName);
    }
    // A press on the box of cell (2, 2).
    void Click()
    {
        const CRect cell = m_list->CalcRectFromRowCol(2, 2);
        // Two pixels up and left of the cell's middle. In a cell from (10, 0) to (110, 21) that is
        // (58, 8), inside the box at (52, 2) to (65, 15).
        const CPoint box((cell.left + cell.right) / 2 - 2, (cell.top + cell.bottom) / 2 - 2);
        const LPARAM at = MAKELPARAM(static_cast<WORD>(box.x), static_cast<WORD>(box.y));
        m_list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        // Sent after the press at the same point, so that the list sees a whole click.
        m_list->SendMessage(WM_LBUTTONUP, 0, at);
    }
};

TEST_F(ListCheckBoxTest, AClickOnlyClearsATickedBox)
{
    struct Case {
        const char* name;
        const wchar_t* value;
        // Without a value the attribute is left unset, and the box goes by "1" and "0".
        std::optional<std::wstring> checked;
        std::optional<std::wstring> unchecked;
        bool readOnly;
        const wchar_t* afterOne;
        const wchar_t* afterTwo;
    };
    // The second click shows that a cleared box is not ticked again. A text that is neither the
    // checked nor the unchecked value, such as "maybe", is left alone.
    const Case cases[] = {
        {"the kit's values", L"1", std::nullopt, std::nullopt, false, L"0", L"0"},
        {"values of the cell's own", L"Yes", L"Yes", L"No", false, L"No", L"No"},
        {"a clear box stays clear", L"No", L"Yes", L"No", false, L"No", L"No"},
        {"another value stays", L"maybe", std::nullopt, std::nullopt, false, L"maybe", L"maybe"},
        {"a read-only cell", L"1", std::nullopt, std::nullopt, true, L"1", L"1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGXStyle style;
        style.m_controlId = kListCheckBoxControl;
        style.m_value = CString(c.value);
        style.m_readOnly = c.readOnly;
        if (c.checked)
            style.SetUserAttribute(kGridCheckedValue, c.checked->c_str());
        if (c.unchecked)
            style.SetUserAttribute(kGridUncheckedValue, c.unchecked->c_str());
        // Replaces the whole style instead of merging into it. Otherwise the "Yes" and "No" of one
        // case would still be set in the next, which relies on having none.
        ASSERT_TRUE(m_list->SetStyleRange(CGXRange(2, 2), style, GridStyleMode::replace));
        Click();
        EXPECT_EQ(m_list->GetCells().GetValue(2, 2), CString(c.afterOne));
        Click();
        EXPECT_EQ(m_list->GetCells().GetValue(2, 2), CString(c.afterTwo));
    }
}

// The box's place, which the kit asks for its clicks and its drawing.
class PlacedCheckBox : public CListCtrlCheckBox {
public:
    using CListCtrlCheckBox::CListCtrlCheckBox;
    using CListCtrlCheckBox::GetMarkRect;
};

TEST_F(ListCheckBoxTest, TheBoxLiesLeftOfTheCentreOrRightOfItReadingRightToLeft)
{
    PlacedCheckBox box(m_list);
    const CRect cell(10, 0, 110, 21);
    // The box is 13 pixels square. The cell's middle is x = 60, so it reaches from 8 pixels before
    // it to 5 after, and mirrored from 3 before to 10 after.
    EXPECT_EQ(box.GetMarkRect(cell, CGXStyle()), CRect(52, 2, 65, 15));
    const ScopedSetting<bool> rightToLeft(g_bRightToLeft, true);
    EXPECT_EQ(box.GetMarkRect(cell, CGXStyle()), CRect(57, 2, 70, 15));
}

TEST(ListConstraintTest, TheClosingMarksLeadReadingRightToLeft)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* leftToRight;
        const wchar_t* rightToLeft;
    };
    // Only marks at the end move, and they change their order too: "Why?!" becomes "!?Why". A text
    // of nothing but marks is simply reversed.
    const Case cases[] = {
        {L"Limit!", L"Limit!", L"!Limit"},
        {L"Why?!", L"Why?!", L"!?Why"},
        {L"Plain", L"Plain", L"Plain"},
        {L"?!", L"?!", L"!?"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CListCtrlConstraint::ShownText(c.text), CString(c.leftToRight)) << c.text;
        // Ends with each pass of the loop, so the next case starts left to right again.
        const ScopedSetting<bool> rightToLeft(g_bRightToLeft, true);
        EXPECT_EQ(CListCtrlConstraint::ShownText(c.text), CString(c.rightToLeft)) << c.text;
    }
}

}  // namespace
