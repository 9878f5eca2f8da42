/*
 * Drives a real combo box window through mouse clicks and direct calls and compares the resulting
 * item states. The tests build the combo with Make, add the items, and call Open before clicking,
 * because click points come from the item rectangles of the dropped list. States then gives one
 * number for each row in row order: 0 for unchecked, 1 for checked, a counter's value, or -1 for a
 * bare string. Clicks use x offsets from the row's left edge to choose between check area, arrows
 * and text.
 */
#include "controls/combo/CtrlCombo.h"

#include "tests/controls/combo/TestComboWindows.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using test::ComboTest;

constexpr int kInCheck = 10;   // the check area of an item at level 0 without an image
constexpr int kInArrows = 30;  // a counter's arrow column
constexpr int kOnText = 120;

using Checks = std::vector<int>;

TEST_F(ComboTest, ARadioItemUnchecksTheOtherRadiosWhileCheckBoxesToggleAlone)
{
    Make();
    m_combo->AddItem(L"First radio", kComboItemRadio);
    m_combo->AddItem(L"Second radio", kComboItemRadio);
    m_combo->AddItem(L"Box", kComboItemCheck);
    Open();
    const struct {
        int item;
        Checks after;
    } clicks[] = {
        {0, {1, 0, 0}}, {2, {1, 0, 1}}, {1, {0, 1, 1}}, {2, {0, 1, 0}}, {1, {0, 0, 0}},
    };
    // The clicks build on each other. Clicking item 1 moves the check from radio 0 to radio 1 and
    // leaves the box at 1; the last click unchecks radio 1 itself, so a radio group may end with
    // nothing checked.
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.item);
        ClickItem(click.item, kInCheck);
        EXPECT_EQ(States(), click.after);
        EXPECT_TRUE(Dropped()) << "a click in a check area keeps the list open";
    }
}

TEST_F(ComboTest, ACounterStepsWithinItsMaximumAndNeverBelowZero)
{
    const struct {
        int maximum;
        int ups;
        int afterUps;
    } cases[] = {{3, 5, 3}, {-1, 5, 5}};
    // With a maximum of 3, five clicks up stop at 3; with -1 there is no limit in the way, and
    // they reach 5.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maximum);
        Make();
        m_combo->AddItem(L"Lessons", kComboItemCounter);
        m_combo->SetCheck(0, 0, -1, c.maximum);
        Open();
        for (int up = 0; up < c.ups; ++up) {
            // One pixel below the item's top hits the up arrow; the -2 further down counts from
            // the bottom and hits the down arrow.
            Click(ItemPoint(0, kInArrows, 1));
            PumpUntilIdle();
        }
        EXPECT_EQ(m_combo->GetItem(0)->state, c.afterUps);
        for (int down = 0; down < c.afterUps + 2; ++down) {
            Click(ItemPoint(0, kInArrows, -2));
            PumpUntilIdle();
        }
        EXPECT_EQ(m_combo->GetItem(0)->state, 0);
        EXPECT_EQ(m_combo->GetCheckedCount(), 0);
        // The box itself toggles between nothing and one.
        ClickItem(0, kInCheck);
        EXPECT_EQ(m_combo->GetItem(0)->state, 1);
        ClickItem(0, kInCheck);
        EXPECT_EQ(m_combo->GetItem(0)->state, 0);
    }
}

// A checked cycling item among several checked turns every badge to the next, until "One", whose
// click unchecks the item and makes the others "All".
TEST_F(ComboTest, ClickingACheckedCyclingItemCyclesTheBadgesOfAll)
{
    Make();
    for (const wchar_t* text : {L"Maths", L"Physics", L"Music"})
        m_combo->AddItem(text, kComboItemAll | kComboItemCycling);
    // Two items have to be checked for the cycling: with a single one, a click just unchecks it,
    // as the end of the test shows.
    m_combo->SetCheck(0, 1);
    m_combo->SetCheck(1, 1);
    Open();
    const struct {
        const char* name;
        int badge;
        Checks states;
    } steps[] = {
        {"to any", kComboItemAny, {1, 1, 0}},
        {"to one", kComboItemOne, {1, 1, 0}},
        {"unchecked, the rest to all", kComboItemAll, {0, 1, 0}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        ClickItem(0, kInCheck);
        EXPECT_EQ(States(), step.states);
        // Music is still unchecked in these steps, yet its badge turns with the rest.
        for (int item = 0; item < 3; ++item)
            EXPECT_EQ(m_combo->GetItemKind(item), step.badge | kComboItemCycling) << item;
    }
    // The only checked item unchecks, an unchecked one checks.
    ClickItem(1, kInCheck);
    EXPECT_EQ(States(), (Checks{0, 0, 0}));
    ClickItem(2, kInCheck);
    EXPECT_EQ(States(), (Checks{0, 0, 1}));
}

TEST_F(ComboTest, AGroupHeaderAndSelectOnlyCheckTheChildrenAndChildrenFollowTheirLevel)
{
    Make();
    const struct {
        const wchar_t* text;
        int kind;
        int level;
    } tree[] = {
        {L"Teachers", kComboItemGroup, 0}, {L"Ann", kComboItemCheck, 1}, {L"Ann's group", kComboItemRadio, 2},
        {L"Bob", kComboItemCheck, 1}, {L"Rooms", kComboItemGroup, 0}, {L"Lab", kComboItemCheck, 1},
    };
    for (const auto& entry : tree)
        m_combo->AddItem(entry.text, entry.kind, 0, entry.level);

    m_combo->SetChildrenCheck(1, 1);
    EXPECT_EQ(States(), (Checks{0, 0, 1, 0, 0, 0})) << "only what lies deeper below";
    // Ann and Bob are set by this call; the 1 of the radio item between them is left from the call
    // before.
    m_combo->SetChildrenCheck(0, 1, kComboItemCheck);
    EXPECT_EQ(States(), (Checks{0, 1, 1, 1, 0, 0})) << "only children of the kind, up to the next header";
    m_combo->SetCheck(5, 1);
    EXPECT_EQ(m_combo->SelectOnly(3), 3);
    EXPECT_EQ(States(), (Checks{0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(m_combo->SelectOnly(4), 4);
    EXPECT_EQ(States(), (Checks{0, 0, 0, 0, 0, 1})) << "a header checks its children, not itself";
    EXPECT_EQ(m_combo->SelectOnly(6), -1);
    EXPECT_EQ(m_combo->SelectOnly(-1), -1);
    EXPECT_EQ(States(), (Checks{0, 0, 0, 0, 0, 1}));

    Open();
    // A click on a header's text works as SelectOnly does: Lab loses its check, the three children
    // gain theirs, and the list closes.
    ClickItem(0, kOnText);
    EXPECT_EQ(States(), (Checks{0, 1, 1, 1, 0, 0}));
    EXPECT_FALSE(Dropped());
}

TEST_F(ComboTest, TheCheckedSetKeepsTheOrderOfCheckingAndAnIndexOutsideHasNoItem)
{
    Make();
    for (const DWORD_PTR data : {100u, 200u, 300u})
        m_combo->AddItem(L"Item", kComboItemCheck, data);
    DWORD_PTR data = 0;
    EXPECT_EQ(m_combo->GetFirstChecked(), -1);
    EXPECT_FALSE(m_combo->GetFirstCheckedData(&data));
    // Item 2 is checked before item 0, so the first checked is 2, with the data 300, although 0
    // comes first in the list.
    m_combo->SetCheck(2, 1);
    m_combo->SetCheck(0, 1);
    EXPECT_EQ(m_combo->GetFirstChecked(), 2);
    ASSERT_TRUE(m_combo->GetFirstCheckedData(&data));
    EXPECT_EQ(data, 300u);
    for (const int outside : {-1, 3})
        EXPECT_EQ(m_combo->GetItem(outside), nullptr) << outside;

    // Index -1 with a kind takes only the items of that kind.
    m_combo->SetCheck(1, 0, kComboItemRadio);
    // The call above made item 1 a radio item, which is why it stays at 0 here.
    m_combo->SetCheck(-1, 1, kComboItemCheck);
    EXPECT_EQ(States(), (Checks{1, 0, 1}));
    m_combo->ReplaceKind(-1, kComboItemCheck, kComboItemCounter);
    EXPECT_EQ(m_combo->GetItemKind(0), kComboItemCounter);
    EXPECT_EQ(m_combo->GetItemKind(1), kComboItemRadio);

    // A string of the window's without a record is no item of the model.
    m_combo->InsertString(-1, L"Bare");
    EXPECT_EQ(m_combo->GetItem(3), nullptr);
    Open();
    ClickItem(3, kInCheck);
    EXPECT_EQ(States(), (Checks{1, 0, 1, -1}));

    m_combo->DeleteAllItems();
    EXPECT_EQ(m_combo->GetCount(), 0);
    EXPECT_EQ(m_combo->GetFirstChecked(), -1);
}

TEST_F(ComboTest, AReferencedTextIsShownWithItsSecondColumn)
{
    Make();
    const CString shared = L"Room 12";
    m_combo->AddItem(L"Own");
    m_combo->AddItem(L"Own");
    m_combo->GetItem(0)->textReference = &shared;
    m_combo->GetItem(1)->textReference = &shared;
    m_combo->GetItem(1)->secondColumn = CString(L"30 seats");
    CString text;
    m_combo->GetItemText(0, text);
    EXPECT_EQ(text, L"Room 12");
    m_combo->GetItemText(1, text);
    EXPECT_EQ(text, L"Room 12\t30 seats");
    // The string still holds the text of item 1 here, so an index outside has to empty it.
    m_combo->GetItemText(5, text);
    EXPECT_TRUE(text.IsEmpty());
}

}  // namespace
