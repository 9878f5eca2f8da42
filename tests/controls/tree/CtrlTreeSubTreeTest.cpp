/*
 * Checks the band below a tree's rows, in which a second tree control shows either a given model
 * or the choice rows such as "Any" and "All". The choice mode decides which choice rows appear,
 * while the flags of the tree's choices decide which of them is checked. Clicks travel the other
 * way, from a choice row to the flags and entries of the main tree. Notices are told apart by the
 * control they name, since both trees report through the same parent.
 */
#include "controls/tree/CtrlTree.h"

#include "platform/ui/windows/WindowState.h"
#include "tests/controls/tree/TestTreeNotices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Node = CDataTreeNode;

// These are bits of the choice mode, not data words of the rows: mode 0x10 alone shows "Any",
// whose row carries the data word 0x02.
constexpr int kAllChoiceRows = 0x04 | 0x10 | 0x40 | 0x80;

class TreeSubTreeTest : public test::TreeNoticesTest {
protected:
    void SetUp() override
    {
        TreeNoticesTest::SetUp();
        m_model.AddColumn(1, L"Name", 0, -1, 100);
        MakeNoted(m_tree);
        m_tree.SetDataTree(&m_model, true, true, true);
    }
    void TearDown() override
    {
        m_tree.DestroyWindow();
        TreeNoticesTest::TearDown();
    }
    // Adds to the model directly rather than through the control, so the tests also see the
    // control follow its model.
    Node* Add(const wchar_t* text)
    {
        Node* const node = m_model.InsertItem(text, TVI_ROOT, TVI_LAST, nullptr, false);
        node->GetItem().SetStyle(2);
        return node;
    }
    // The choice rows shown, in their order.
    std::vector<std::wstring> ShownRows() const
    {
        std::vector<std::wstring> shown;
        const CDataTree* const rows = m_tree.GetSubTree()->GetDataTree();
        for (const Node* node = rows->GetRoot()->GetFirstChild(); node != nullptr; node = node->GetNext())
            if (node->IsVisible())
                shown.push_back(static_cast<LPCWSTR>(node->GetItem().GetText()));
        return shown;
    }
    // Finds a choice row by its data word, which is also the flag that checking the row sets.
    Node* ChoiceRow(DWORD data) const
    {
        return m_tree.GetSubTree()->GetDataTree()->FindItemByData(data, nullptr, false);
    }
    std::vector<DWORD> CheckedRows() const
    {
        std::vector<DWORD> checked;
        // The cast only gives access to GetChoices; nothing is changed through it.
        const CCtrlTreeChoices& rows = const_cast<CCtrlTree*>(m_tree.GetSubTree())->GetChoices();
        for (int i = 0; i < rows.GetCount(); ++i)
            checked.push_back(rows.GetAt(i).item->GetItem().GetData());
        return checked;
    }
    // Calls the sub-tree's click handler directly, with the row's style and its check state from
    // before the click, so no mouse position is involved.
    void ClickChoiceRow(DWORD data)
    {
        CCtrlTree& sub = *m_tree.GetSubTree();
        Node* const row = ChoiceRow(data);
        sub.OnItemCheckClicked(row, sub.GetItemStyle(row), sub.IsItemChecked(row));
    }
    // Replaces the tree's choices as a whole, entries and flags together, so nothing remains from
    // an earlier call.
    void Choose(std::initializer_list<Node*> entries, WORD flags)
    {
        CCtrlTreeChoices choices;
        for (Node* node : entries)
            choices.Add(CCtrlTreeChoice(node, 1));
        choices.SetFlags(flags);
        m_tree.SetChoices(choices, false);
    }
    // The tree's own batch notices, not those of the sub-tree passed on.
    int OwnUpdates() const
    {
        int count = 0;
        for (const auto& notice : m_notices.told)
            count += notice.record.header.code == TREEN_UPDATED && notice.record.control == &m_tree;
        return count;
    }

    // Declared before the tree, so it is destroyed after it and outlives the control attached to
    // it.
    CDataTree m_model{nullptr, 1};
    CCtrlTree m_tree;
};

TEST_F(TreeSubTreeTest, TheBandHoldsTheSubTreesRowsOrItsMostRows)
{
    CDataTree four(nullptr, 2);
    four.AddColumn(1, L"Row");
    for (const wchar_t* text : {L"1", L"2", L"3", L"4"})
        four.InsertItem(text, TVI_ROOT, TVI_LAST, nullptr, false);

    // The last argument is the most rows to show. With four rows in the model, 2 reserves two
    // rows, 0 sets no limit and 9 is cut to the four that exist, plus one pixel each time.
    m_tree.ShowSubTree(true, &four, 0, 2);
    CCtrlTree* const sub = m_tree.GetSubTree();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->GetDlgCtrlID(), static_cast<int>(kTreeSubTreeId));
    EXPECT_EQ(sub->GetOwner(), &m_tree);
    EXPECT_EQ(sub->m_nHeaderHeight, 0);
    EXPECT_TRUE(sub->IsWindowVisible());
    EXPECT_EQ(m_tree.m_nReservedHeight, 2 * sub->GetRowHeight() + 1);
    const CRect items = m_tree.GetItemsRect();
    CRect band;
    sub->GetWindowRect(&band);
    m_tree.ScreenToClient(&band);
    // The band starts where the items end and has their width, so the reserved height must come
    // off the items' rectangle.
    EXPECT_EQ(band, CRect(items.left, items.bottom, items.right, items.bottom + m_tree.m_nReservedHeight));

    m_tree.ShowSubTree(true, &four, 0, 0);
    EXPECT_EQ(m_tree.m_nReservedHeight, 4 * sub->GetRowHeight() + 1);
    m_tree.ShowSubTree(true, &four, 0, 9);
    EXPECT_EQ(m_tree.m_nReservedHeight, 4 * sub->GetRowHeight() + 1);

    m_tree.ShowSubTree(false, nullptr, 0, 0);
    EXPECT_EQ(m_tree.m_nReservedHeight, 0);
    // The sub-tree is hidden, not destroyed, so the pointer taken earlier can still be used.
    EXPECT_FALSE(sub->IsWindowVisible());
    EXPECT_EQ(m_tree.GetItemsRect().bottom, 200);
}

TEST_F(TreeSubTreeTest, TheChoiceModeShowsItsRowsAndTheFlagsCheckThem)
{
    m_tree.SetChoiceMode(0, kAllChoiceRows);
    // The model has no rows yet, and the two "available" rows stay out although the mode asks for
    // all four.
    EXPECT_EQ(ShownRows(), (std::vector<std::wstring>{L"Any", L"All"}));
    Node* const first = Add(L"First");
    Node* const second = Add(L"Second");
    m_tree.SetChoicesFlags(0x80, false);
    EXPECT_EQ(ShownRows(), (std::vector<std::wstring>{L"Any available", L"All available", L"Any", L"All"}));
    EXPECT_EQ(CheckedRows(), std::vector<DWORD>{0x80});
    EXPECT_EQ(m_tree.m_nReservedHeight, 4 * m_tree.GetSubTree()->GetRowHeight() + 1);

    // The wording follows the number of entries: two give "Any of the selected", one gives plain
    // "Any". Index 2 is that row's place among the four.
    Choose({first, second}, 0x02);
    EXPECT_EQ(CheckedRows(), std::vector<DWORD>{0x02});
    EXPECT_EQ(ShownRows()[2], L"Any of the selected");
    Choose({first}, 0x02);
    EXPECT_EQ(ShownRows()[2], L"Any");

    m_tree.SetChoiceMode(0, 0x10);
    EXPECT_EQ(ShownRows(), std::vector<std::wstring>{L"Any"});
    m_tree.SetChoiceMode(0, 0);
    EXPECT_FALSE(m_tree.GetSubTree()->IsWindowVisible());
    EXPECT_EQ(m_tree.m_nReservedHeight, 0);
}

TEST_F(TreeSubTreeTest, AStyleForADataWordMayBeTheChoiceModeToo)
{
    Node* const row = Add(L"Row");
    row->GetItem().SetData(5);
    // With false the word is only a style for rows with data 5, and no sub-tree is created. With
    // true the same word also sets the choice mode: 0x10 shows "Any" and 0x02 becomes the header's
    // check mode, while the row's style reads 0x12 as a whole.
    m_tree.SetStyleForData(5, 0x10 | 2, false);
    EXPECT_EQ(m_tree.GetSubTree(), nullptr);
    m_tree.SetStyleForData(5, 0x10 | 0x02, true);
    ASSERT_NE(m_tree.GetSubTree(), nullptr);
    EXPECT_EQ(ShownRows(), std::vector<std::wstring>{L"Any"});
    EXPECT_EQ(m_tree.GetHeader().GetCheckMode(0), 0x02);
    EXPECT_EQ(m_tree.GetItemStyle(row), 0x12u);
}

TEST_F(TreeSubTreeTest, CheckingAChoiceRowClearsTheEntriesItStandsFor)
{
    m_tree.SetChoiceMode(0, kAllChoiceRows);
    Node* const first = Add(L"First");
    Node* const second = Add(L"Second");
    // Here row is the data word clicked, flags the tree's flags afterwards, and left the number of
    // entries still checked.
    struct Case {
        const char* name;
        std::vector<Node*> entries;
        DWORD row;
        WORD flags;
        int left;
    };
    const Case cases[] = {
        {"\"Any\" of one entry", {first}, 0x02, 0x12, 0},
        {"\"Any\" of two entries", {first, second}, 0x02, 0x12, 2},
        {"\"All\"", {first, second}, 0x80, 0x90, 0},
        {"\"Any available\"", {first}, 0x20, 0x30, 0},
        {"\"All available\"", {second}, 0x40, 0x50, 0},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        CCtrlTreeChoices choices;
        for (Node* node : t.entries)
            choices.Add(CCtrlTreeChoice(node, 1));
        // Each case starts again from 0x11. The click keeps 0x10 and puts the row's word in place
        // of 0x01, so clicking 0x80 gives 0x90.
        choices.SetFlags(0x11);
        m_tree.SetChoices(choices, false);
        // Notices add up over the cases, so the count is compared with its value just before the
        // click.
        const int before = OwnUpdates();
        ClickChoiceRow(t.row);
        EXPECT_EQ(m_tree.GetChoices().GetFlags(), t.flags);
        EXPECT_EQ(m_tree.GetCheckCount(), t.left);
        EXPECT_EQ(CheckedRows(), std::vector<DWORD>{t.row});
        EXPECT_GT(OwnUpdates(), before);
    }

    // Unchecking the checked row leaves specific entries.
    ClickChoiceRow(0x40);
    EXPECT_EQ(m_tree.GetChoices().GetFlags(), 0x11);
    EXPECT_TRUE(CheckedRows().empty());
}

TEST_F(TreeSubTreeTest, TheChoiceRowsFollowOnlyTheOutermostBatch)
{
    m_tree.SetChoiceMode(0, 0x10);
    Node* const first = Add(L"First");
    Node* const second = Add(L"Second");
    m_tree.BeginUpdate();
    m_tree.BeginUpdate();
    m_tree.SetCheck(first, true, 1, false);
    m_tree.SetCheck(second, true, 1, false);
    m_tree.EndUpdate(true);
    // Two entries are checked by now, but the row keeps its old text until the outer batch ends.
    EXPECT_EQ(ShownRows(), std::vector<std::wstring>{L"Any"});
    m_tree.EndUpdate(true);
    EXPECT_EQ(ShownRows(), std::vector<std::wstring>{L"Any of the selected"});
    // The number matches the two EndUpdate(true) calls, so the inner end reports too, although the
    // choice rows wait.
    EXPECT_EQ(OwnUpdates(), 2);
}

TEST_F(TreeSubTreeTest, TheChoiceRowsHaveTipsAndAnotherSubTreesBatchIsPassedOn)
{
    m_tree.SetChoiceMode(0, kAllChoiceRows);
    struct Case {
        DWORD row;
        const wchar_t* tip;
    };
    for (const Case& t : {Case{0x20, L"Automatically selects one suitable available resource."},
             Case{0x40, L"Automatically selects as many suitable available resources as possible."},
             Case{0x02, L"Each cell of the activity can have any suitable resource."}, Case{0x80, L""}})
        EXPECT_EQ(std::wstring(m_tree.GetToolTip(m_tree.GetSubTree(), ChoiceRow(t.row), t.row, nullptr, 0)), t.tip);
    Node* const row = Add(L"Row");
    // The same data word gives no tip when the main tree asks; these tips belong to the choice
    // rows.
    EXPECT_EQ(std::wstring(m_tree.GetToolTip(&m_tree, row, 0x20, nullptr, 0)), L"");

    CDataTree other(nullptr, 2);
    other.AddColumn(1, L"Other");
    m_tree.ShowSubTree(true, &other, 0, 0);
    m_tree.GetSubTree()->BeginUpdate();
    m_tree.GetSubTree()->EndUpdate(true);
    // The sub-tree's batch reaches the parent under its own code, with the main tree named as the
    // sender.
    ASSERT_EQ(m_notices.Count(TREEN_SUBTREEUPDATED), 1);
    EXPECT_EQ(m_notices.Last(TREEN_SUBTREEUPDATED)->control, &m_tree);
    // The band is closed while its model, a local, still exists; TearDown destroys the tree only
    // later.
    m_tree.ShowSubTree(false, nullptr, 0, 0);
}

}  // namespace
