/*
 * Checks which rows end up checked, and what the parent is told, when the user clicks a check box
 * or the program sets one. Tests build rows with Add, whose style decides whether a row acts as a
 * box, a radio or an alternative, then use Click for the user's way and SetCheck or its relatives
 * for the program's. Both change one list of entries with flags in the control, read through
 * Checked, GetCheckCount and GetChoices. The later tests turn that list into summary texts and
 * look at batches of updates.
 */
#include "controls/tree/CtrlTree.h"

#include "tests/controls/tree/TestTreeInput.h"
#include "tests/controls/tree/TestTreeNotices.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using Node = CDataTreeNode;

constexpr DWORD kCheckBox = CCtrlTree::kCheckBoxKind;
constexpr DWORD kRadio = 1;
// This bit alone, without the box or radio kind, makes a row checkable and lets it act as a radio
// among its alternative siblings.
constexpr DWORD kAlternative = 0x400;
// A row of resource choices: a check box with the bit of the "Any" row.
constexpr DWORD kResourceRow = 0x10 | kCheckBox;

using test::HeldKey;

// While answers is false, the control writes its own summary; once true, the text given here
// replaces it. Count and mode are put in the text to show what was handed over.
class SummaryOwner : public CDataTreeOwner {
public:
    bool GetChoicesText(CCtrlTree*, CDataTree*, const CCtrlTreeChoices& choices, int mode, CString& text) override
    {
        if (!answers)
            return false;
        text.Format(L"%d checked, mode %d", choices.GetCount(), mode);
        return true;
    }
    bool answers = false;
};

class TreeChecksTest : public test::TreeNoticesTest {
protected:
    void SetUp() override
    {
        TreeNoticesTest::SetUp();
        m_model.AddColumn(1, L"Name", 0, -1, 60);
        m_model.AddColumn(2, L"Value", 0, -1, 40);
        MakeNoted(m_tree);
        m_tree.SetDataTree(&m_model, true, true, true);
    }
    void TearDown() override
    {
        m_tree.DestroyWindow();
        TreeNoticesTest::TearDown();
    }
    Node* Add(const wchar_t* text, DWORD style, HTREEITEM parent = TVI_ROOT)
    {
        Node* const node = m_model.InsertItem(text, parent, TVI_LAST, nullptr, false);
        node->GetItem().SetStyle(style);
        // Parents are opened because checks of ranges and of the root reach displayed rows.
        // TVI_ROOT is a marker and not a node, so it must not be cast and expanded.
        if (parent != TVI_ROOT)
            m_model.SetExpanded(static_cast<Node*>(parent), true);
        return node;
    }
    // Goes through the handler of a user's click, with the row's style and its state before the
    // click. The result is false when the click is refused.
    bool Click(Node* node)
    {
        return m_tree.OnItemCheckClicked(node, m_tree.GetItemStyle(node), m_tree.IsItemChecked(node));
    }
    std::vector<Node*> Checked(std::initializer_list<Node*> among) const
    {
        // The result keeps the order of the rows passed in, not the order of checking, so expected
        // lists must be written in that order too.
        std::vector<Node*> checked;
        for (Node* node : among)
            if (m_tree.IsItemChecked(node))
                checked.push_back(node);
        return checked;
    }
    // The notices that name an item, as the user's checks send them.
    int ItemNotices(UINT code) const
    {
        int count = 0;
        // Notices at the end of a batch carry a null item and are left out. Each comparison adds 0
        // or 1.
        for (const auto& notice : m_notices.told)
            count += notice.record.header.code == code && notice.record.item != nullptr;
        return count;
    }

    SummaryOwner m_owner;
    CDataTree m_model{&m_owner, 1};
    CCtrlTree m_tree;
};

TEST_F(TreeChecksTest, ARadioClearsEveryOtherEntry)
{
    Node* const box = Add(L"Box", kCheckBox);
    Node* const first = Add(L"First", kRadio);
    Node* const second = Add(L"Second", kRadio);
    m_tree.SetCheck(box, true, 1, false);
    m_tree.SetCheck(first, true, 1, false);
    ASSERT_TRUE(Click(second));
    // A plain radio is alone in the entire list: it clears the check box as well as the other
    // radio.
    EXPECT_EQ(Checked({box, first, second}), std::vector<Node*>{second});
    const CCtrlTreeNotify* const told = m_notices.Last(TREEN_UPDATED);
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->item, static_cast<HTREEITEM>(second));
    EXPECT_EQ(told->value, 1);
    EXPECT_EQ(told->control, &m_tree);

    // A click on the checked radio unchecks it.
    Click(second);
    EXPECT_EQ(m_tree.GetCheckCount(), 0);
}

TEST_F(TreeChecksTest, AlternativeRowsAreRadiosAmongTheirSiblingsUnlessCtrlToggles)
{
    Node* const group = Add(L"Group", 0);
    Node* const one = Add(L"One", kAlternative, group);
    Node* const two = Add(L"Two", kAlternative, group);
    Node* const plain = Add(L"Plain", kCheckBox, group);
    // A sibling without the alternative style. It stays checked in each case, as the radio
    // behaviour covers alternative rows alone.
    m_tree.SetCheck(plain, true, 1, false);

    struct Case {
        const char* name;
        bool ctrlToggles, ctrlHeld;
        std::vector<Node*> checked;
    };
    const Case cases[] = {
        {"plain click", false, false, {two, plain}},
        {"Ctrl without the option", false, true, {two, plain}},
        {"Ctrl with the option", true, true, {one, two, plain}},
        {"the option without Ctrl", true, false, {two, plain}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        // Puts the starting state back, since the case before has left "Two" checked.
        m_tree.SetCheck(one, true, 1, false);
        m_tree.SetCheck(two, false, 1, false);
        m_tree.m_bCtrlTogglesRadio = t.ctrlToggles;
        const int before = m_notices.Count(TREEN_CHECKCHANGED);
        // The key counts as held for as long as the HeldKey object lives, so the click has to be
        // inside the same block.
        if (t.ctrlHeld) {
            const HeldKey ctrl(VK_CONTROL);
            Click(two);
        } else {
            Click(two);
        }
        EXPECT_EQ(Checked({one, two, plain}), t.checked);
        EXPECT_EQ(m_notices.Count(TREEN_CHECKCHANGED), before + 1);
    }
    // Clicks on alternative rows are told as TREEN_CHECKCHANGED, one for each click, and not as an
    // update that names the row.
    EXPECT_EQ(ItemNotices(TREEN_UPDATED), 0);
}

TEST_F(TreeChecksTest, ShiftChecksEveryDisplayedRowFromTheLastEntry)
{
    Node* const rows[] = {Add(L"1", kCheckBox), Add(L"2", kCheckBox), Add(L"3", kCheckBox), Add(L"4", kCheckBox),
        Add(L"5", kCheckBox)};
    // Hidden, so the range must pass over it without checking it.
    m_model.SetHidden(rows[2], true);
    // Sets the start of the range. The Shift click on the first row then runs upwards from here
    // and checks rows 1, 2 and 4; row 5 lies outside.
    Click(rows[3]);
    {
        const HeldKey shift(VK_SHIFT);
        Click(rows[0]);
    }
    EXPECT_EQ(Checked({rows[0], rows[1], rows[2], rows[3], rows[4]}), (std::vector<Node*>{rows[0], rows[1], rows[3]}));
}

// Rows of resource choices move the flags between the choice rows and the entries.
TEST_F(TreeChecksTest, ResourceRowsMoveTheFlagsBetweenChoiceRowsAndEntries)
{
    Node* const rows[] = {Add(L"A", kResourceRow), Add(L"B", kResourceRow), Add(L"C", kResourceRow)};
    Node* const other = Add(L"Other", kCheckBox);
    struct Case {
        const char* name;
        WORD flags;
        std::vector<Node*> before;
        Node* clicked;
        WORD after;
    };
    // The flags tell choice rows from entries: 0x02 is "Any", 0x80 "All", 0x60 the available
    // choices. In the second case the click unchecks B and leaves A alone, so 0x12 loses 0x02 and
    // gains 0x01, making 0x11; the bit 0x10 passes through unchanged.
    const Case cases[] = {
        {"\"Any\" stays for a second entry", 0x12, {rows[0]}, rows[1], 0x12},
        {"\"Any\" gives way back to one entry", 0x12, {rows[0], rows[1]}, rows[1], 0x11},
        {"\"Any\" gives way to a first entry", 0x02, {}, rows[0], 0x01},
        {"\"All\" gives way to an entry", 0x80, {}, rows[2], 0x01},
        {"the available choices go", 0x60, {}, rows[2], 0x00},
        {"other rows leave \"Any\"", 0x02, {}, other, 0x02},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        // The whole list, flags included, is replaced for each case, so no case inherits the
        // result of the one before.
        CCtrlTreeChoices before;
        for (Node* node : t.before)
            before.Add(CCtrlTreeChoice(node, 1));
        before.SetFlags(t.flags);
        m_tree.SetChoices(before, false);
        Click(t.clicked);
        EXPECT_EQ(m_tree.GetChoices().GetFlags(), t.after);
    }
}

TEST_F(TreeChecksTest, AParentThatFollowsItsChildrenCascadesAndIsDerived)
{
    Node* const parent = Add(L"Parent", CCtrlTree::kParentCheck | kCheckBox);
    Node* const first = Add(L"First", kCheckBox, parent);
    Node* const second = Add(L"Second", kCheckBox, parent);
    Node* const disabled = Add(L"Disabled", kCheckBox, parent);
    disabled->GetItem().SetCellsDisabled(true, 0, -1);
    // This child is both disabled and hidden. The cascade leaves it out, and it does not keep the
    // parent from counting as fully checked.
    m_model.SetHidden(disabled, true);

    Click(parent);
    EXPECT_EQ(Checked({parent, first, second, disabled}), (std::vector<Node*>{parent, first, second}));
    // With one child unchecked the parent loses its check but the other child keeps its own.
    // Checking the first again completes the set and brings the parent back.
    Click(first);
    EXPECT_EQ(Checked({parent, first, second}), std::vector<Node*>{second});
    Click(first);
    EXPECT_EQ(Checked({parent, first, second}), (std::vector<Node*>{parent, first, second}));

    // Ctrl cascades from any parent, but only as the user checks.
    Node* const plain = Add(L"Plain", kCheckBox);
    Node* const child = Add(L"Child", kCheckBox, plain);
    m_tree.SetCheck(plain, true, 1, false);
    EXPECT_FALSE(m_tree.IsItemChecked(child));
    // Unchecked again first, because the click below toggles and has to switch the row on.
    m_tree.SetCheck(plain, false, 1, false);
    const HeldKey ctrl(VK_CONTROL);
    Click(plain);
    EXPECT_TRUE(m_tree.IsItemChecked(child));
}

TEST_F(TreeChecksTest, AnObjectShownInTwoRowsIsCheckedInBoth)
{
    int object = 0;
    Node* const here = Add(L"Here", kCheckBox);
    Node* const there = Add(L"There", kCheckBox);
    Node* const alone = Add(L"Alone", kCheckBox);
    // Both rows stand for one object, while the third has none and must stay out of it.
    for (Node* node : {here, there})
        m_tree.SetItemObject(node, reinterpret_cast<CObj*>(&object));
    Click(here);
    EXPECT_EQ(Checked({here, there, alone}), (std::vector<Node*>{here, there}));
    // The two rows share a single entry. That is why unchecking through the other row below leaves
    // none.
    EXPECT_EQ(m_tree.GetCheckCount(), 1);
    Click(there);
    EXPECT_EQ(m_tree.GetCheckCount(), 0);
}

TEST_F(TreeChecksTest, TheParentRevertsACheckWithItsEntriesAndFlags)
{
    Node* const first = Add(L"First", kResourceRow);
    Node* const second = Add(L"Second", kResourceRow);
    CCtrlTreeChoices before;
    before.Add(CCtrlTreeChoice(first, 1));
    before.SetFlags(0x80);
    m_tree.SetChoices(before, false);
    // Reverts notices that name a row. Notices of a whole batch, with a null item, pass untouched.
    m_notices.answer = [](CCtrlTreeNotify& record) { record.revert = record.item != nullptr; };
    const std::size_t told = m_notices.told.size();
    ASSERT_TRUE(Click(second));
    EXPECT_EQ(Checked({first, second}), std::vector<Node*>{first});
    // The click had changed the flags along with the entries, so the revert has to bring back 0x80
    // as well as the first row's entry.
    EXPECT_EQ(m_tree.GetChoices().GetFlags(), 0x80);
    EXPECT_EQ(ItemNotices(TREEN_UPDATED), 1);
    ASSERT_GT(m_notices.told.size(), told);
    // The reverted notice is the last one told: taking the check back is not announced in turn.
    EXPECT_EQ(m_notices.told.back().record.item, static_cast<HTREEITEM>(second));
}

TEST_F(TreeChecksTest, ReadOnlyAndHiddenChoicesKeepTheirState)
{
    Node* const fixed = Add(L"Fixed", kCheckBox);
    Node* const hidden = Add(L"Hidden", kCheckBox);
    m_model.SetHidden(hidden, true);
    m_tree.SetCheck(fixed, true, 1, false);
    CCtrlTreeChoices readOnly;
    readOnly.Add(CCtrlTreeChoice(fixed, 1));
    m_tree.SetReadOnlyChoices(readOnly);
    EXPECT_TRUE(m_tree.IsItemReadOnlyChoice(fixed));
    // A refused click returns false and sends no update, whether the row is read-only, as here, or
    // hidden, as in the next line.
    EXPECT_FALSE(m_tree.OnItemCheckClicked(fixed, kCheckBox, true));
    EXPECT_FALSE(m_tree.OnItemCheckClicked(hidden, kCheckBox, false));
    EXPECT_EQ(Checked({fixed, hidden}), std::vector<Node*>{fixed});
    EXPECT_EQ(m_notices.Count(TREEN_UPDATED), 0);
}

TEST_F(TreeChecksTest, TheRootChecksTheDisplayedRowsAndTheHeaderMarkCountsThem)
{
    m_tree.SetChoiceMode(0, 0x02);
    Node* const open = Add(L"Open", kCheckBox);
    Node* const inside = Add(L"Inside", kCheckBox, open);
    Node* const shut = Add(L"Shut", kCheckBox);
    Node* const below = Add(L"Below", kCheckBox, shut);
    // Add has opened this row for its child. Shutting it takes "Below" off the display, and so out
    // of reach of a check on the root.
    m_model.SetExpanded(shut, false);
    Node* const none = Add(L"No box", 0);

    // The root marker stands for the displayed rows that have a box. Three of the five qualify:
    // "Below" is not displayed and "No box" has no box. The header title shows that 3.
    m_tree.SetCheck(TVI_ROOT, true, 1, true);
    EXPECT_EQ(Checked({open, inside, shut, below, none}), (std::vector<Node*>{open, inside, shut}));
    EXPECT_TRUE(m_tree.GetHeader().IsColumnChecked(0));
    EXPECT_TRUE(m_tree.GetCheck(TVI_ROOT));
    EXPECT_EQ(m_tree.GetHeader().GetColumnTitle(0), CString(L"Name (3)"));

    m_tree.SetCheck(TVI_ROOT, false, 1, true);
    EXPECT_EQ(m_tree.GetCheckCount(), 0);
    EXPECT_FALSE(m_tree.GetHeader().IsColumnChecked(0));
    EXPECT_FALSE(m_tree.GetCheck(TVI_ROOT));
}

TEST_F(TreeChecksTest, CheckingExclusivelyUnchecksAndUnboldsTheAlternativeSiblings)
{
    Node* const one = Add(L"One", kAlternative);
    Node* const two = Add(L"Two", kAlternative);
    Node* const box = Add(L"Box", kCheckBox);
    // Differs from the later call for "Two" in its third argument, which makes the check exclusive
    // there. The exclusive call takes both check and bold from "One", but "Box" is not an
    // alternative and keeps its check.
    m_tree.CheckItem(one, true, false, true, true);
    m_tree.SetCheck(box, true, 1, false);
    EXPECT_TRUE(m_tree.IsItemBold(one, 1));
    m_tree.CheckItem(two, true, true, true, true);
    EXPECT_EQ(Checked({one, two, box}), (std::vector<Node*>{two, box}));
    EXPECT_FALSE(m_tree.IsItemBold(one, 0));
    EXPECT_TRUE(m_tree.IsItemBold(two, 0));
    EXPECT_TRUE(m_tree.IsItemBold(two, 1));
    // One update for the two CheckItem calls taken together.
    EXPECT_EQ(m_notices.Count(TREEN_UPDATED), 1);

    // Makes the alternative siblings bold in column 1; the check box among them is passed over.
    m_tree.SetSiblingsBold(two, 1, true, true);
    EXPECT_TRUE(m_tree.IsItemBold(one, 1));
    EXPECT_FALSE(m_tree.IsItemBold(box, 1));
    // "First" goes by the order of rows: "Box" is checked too but stands lower.
    EXPECT_EQ(m_tree.GetFirstCheckedChild(TVI_ROOT), static_cast<HTREEITEM>(two));
}

TEST_F(TreeChecksTest, CheckValuesAreKeptAndRangesAreOneBatch)
{
    Node* const rows[] = {Add(L"1", kCheckBox), Add(L"2", kCheckBox), Add(L"3", kCheckBox)};
    // The ends may be given in reverse order. Three rows change, but the parent gets one notice
    // for the batch.
    m_tree.SetCheckRange(rows[2], rows[0], true, 5, true);
    EXPECT_EQ(m_notices.Count(TREEN_UPDATED), 1);
    for (Node* node : rows) {
        int value = 0;
        EXPECT_TRUE(m_tree.GetCheck(node, &value));
        EXPECT_EQ(value, 5);
    }
    // A new value above 0 replaces the old; one below does not.
    m_tree.SetCheck(rows[0], true, 8, false);
    m_tree.SetCheck(rows[1], true, 0, false);
    int value = 0;
    m_tree.GetCheck(rows[0], &value);
    EXPECT_EQ(value, 8);
    m_tree.GetCheck(rows[1], &value);
    EXPECT_EQ(value, 5);
    m_tree.SetCheck(rows[2], false, 1, false);
    // Unchecking discards the value: the 5 held until now reads as 0.
    EXPECT_FALSE(m_tree.GetCheck(rows[2], &value));
    EXPECT_EQ(value, 0);
}

TEST_F(TreeChecksTest, SummariesNameTheFirstEntriesSorted)
{
    std::vector<Node*> rows;
    for (int i = 1; i <= 12; ++i) {
        CString name;
        name.Format(L"Item %02d", i);
        rows.push_back(Add(name, kCheckBox));
    }
    // Checked from the last to the first, so the list of entries begins with Item 12.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        m_tree.SetCheck(*row, true, 1, false);
    // The summary takes the first ten entries and sorts them afterwards. With 12 down to 1 in the
    // list, the ten are 12 to 03, and items 01 and 02 drop out.
    EXPECT_EQ(std::wstring(m_tree.GetChoicesText()),
        L"Item 03, Item 04, Item 05, Item 06, Item 07, Item 08, Item 09, Item 10, Item 11, Item 12");
    // A limit of -1 lifts the cut at ten, so Item 01 and Item 02 are back at the front.
    EXPECT_EQ(std::wstring(m_tree.FormatChoices(m_tree.GetChoices(), -1)).substr(0, 18), L"Item 01, Item 02, ");

    m_owner.answers = true;
    m_tree.SetChoicesTextMode(4);
    EXPECT_EQ(std::wstring(m_tree.GetChoicesText()), L"12 checked, mode 4");
    EXPECT_EQ(std::wstring(m_tree.GetDisplayText()), L"12 checked, mode 4");
    // With the choices' text switched off, the display text names the selected rows instead. They
    // are sorted as well: Item 05 was added first but comes second.
    m_tree.m_bChoicesTextShown = false;
    CDataArrMap<HTREEITEM> selected;
    selected.Add(rows[4]);
    selected.Add(rows[1]);
    m_tree.SetSelectedItems(selected, false);
    EXPECT_EQ(std::wstring(m_tree.GetDisplayText()), L"Item 02, Item 05");
}

TEST_F(TreeChecksTest, ACheckedParentStandsForItsChildrenAndValuesFollowNames)
{
    Node* const parent = Add(L"Science", CCtrlTree::kParentCheck | kCheckBox);
    Add(L"Physics", kCheckBox, parent);
    Add(L"Biology", kCheckBox, parent);
    Node* const art = Add(L"Art", 0x0800 | kCheckBox);
    m_tree.SetCheck(parent, true, 1, false);
    m_tree.SetCheck(art, true, 2, false);
    // The children are not listed because their checked parent speaks for them. Art comes first by
    // name although it was checked last.
    EXPECT_EQ(std::wstring(m_tree.GetChoicesText()), L"Art, Science");

    m_tree.m_nCheckValueColumn = 1;
    // The value is written after the name when the row has a number style and a matching edit kind
    // in the check value column. Science has neither and stays a bare name.
    m_tree.SetItemEditKind(art, 1, 1);
    EXPECT_EQ(std::wstring(m_tree.GetChoicesText()), L"Art:2, Science");
}

TEST_F(TreeChecksTest, SummariesReadTheNameColumnAndEntriesFindTheirRowsAgain)
{
    int object = 0;
    Node* const row = Add(L"Row", kCheckBox);
    row->GetItem().SetCellText(1, CDataStringID(L"Named"));
    m_tree.SetItemObject(row, reinterpret_cast<CObj*>(&object));
    m_tree.SetCheck(row, true, 1, false);
    // Moves the summary's source from column 0, "Row", to column 1, "Named".
    m_tree.m_nNameColumn = 1;
    EXPECT_EQ(std::wstring(m_tree.GetChoicesText()), L"Named");

    // Attached again, the entries name their objects only until they are asked for afresh.
    m_tree.SetDataTree(&m_model, false, false, false);
    // Attaching drops the row pointers in the entries. GetChoices(true) finds the row again
    // through its object, so this plain read has to come before it.
    EXPECT_EQ(m_tree.GetChoices().GetAt(0).item, nullptr);
    EXPECT_EQ(m_tree.GetChoices(true).GetAt(0).item, row);
    EXPECT_TRUE(m_tree.IsItemChecked(row));
}

TEST_F(TreeChecksTest, EveryEndOfABatchWithNoticeTellsTheParent)
{
    m_tree.BeginUpdate();
    m_tree.BeginUpdate();
    // The inner end tells the parent although the outer batch is still open. The first pair gives
    // one notice, since its outer end asks for none, and the second pair gives two: three in
    // total.
    m_tree.EndUpdate(true);
    m_tree.EndUpdate(false);
    m_tree.BeginUpdate();
    m_tree.BeginUpdate();
    m_tree.EndUpdate(true);
    m_tree.EndUpdate(true);
    ASSERT_EQ(m_notices.Count(TREEN_UPDATED), 3);
    for (const auto& notice : m_notices.told) {
        // Such notices speak for a batch as a whole, so they name no row and carry the value 0.
        EXPECT_EQ(notice.record.item, nullptr);
        EXPECT_EQ(notice.record.value, 0);
        EXPECT_EQ(notice.record.control, &m_tree);
        EXPECT_EQ(notice.id, 100u);
    }
}

}  // namespace
