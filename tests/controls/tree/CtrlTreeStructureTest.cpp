/*
 * Checks how the tree control changes and walks its rows: inserting, deleting, moving, hiding,
 * searching, merging and switching models. Each test starts from the same five rows and compares
 * handles, counts and sibling order afterwards. Notices recorded by the base fixture show whether
 * the parent was told of a move. Rows live in a data model that the control either owns or shares,
 * so several tests look at the model as well as the control.
 */
#include "controls/tree/CtrlTree.h"

#include "platform/ui/windows/WindowState.h"
#include "tests/controls/tree/TestTreeNotices.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Node = CDataTreeNode;

// Fills a model with exactly one row, so an item count of 1 proves that the fill ran once.
class FillOwner : public CDataTreeOwner {
public:
    void FillTree(CDataTree* model) override { model->InsertItem(L"Filled", TVI_ROOT, TVI_LAST, nullptr, false); }
};

// Alpha (Inner, Deep under Inner), Bravo, Charlie.
class TreeStructureTest : public test::TreeNoticesTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the tree and torn down after it, so the tree's window
        // is gone before the base cleans up.
        TreeNoticesTest::SetUp();
        m_tree.m_nMinRowHeight = 20;  // above a line of text, so that each further line needs a row
        m_tree.UpdateRowHeight();
        MakeNoted(m_tree);
        m_tree.InsertColumn(0, L"Name", 0, -1, 100, static_cast<COLORREF>(-1));
        alpha = m_tree.InsertItem(L"Alpha", TVI_ROOT, TVI_LAST);
        bravo = m_tree.InsertItem(L"Bravo", TVI_ROOT, TVI_LAST);
        charlie = m_tree.InsertItem(L"Charlie", TVI_ROOT, TVI_LAST);
        // Inner and Deep bring the count to five, the base for the item counts expected below.
        inner = m_tree.InsertItem(L"Inner", alpha, TVI_LAST);
        deep = m_tree.InsertItem(L"Deep", inner, TVI_LAST);
    }
    void TearDown() override
    {
        m_tree.DestroyWindow();
        TreeNoticesTest::TearDown();
    }
    // Collects the top-level rows in sibling order. Hidden rows are included, because false is
    // passed to GetNextSiblingItem; the move test relies on this to see Bravo's place while it is
    // hidden.
    std::vector<HTREEITEM> TopLevel() const
    {
        std::vector<HTREEITEM> items;
        for (HTREEITEM item = m_tree.GetRootItem(); item != nullptr; item = CCtrlTree::GetNextSiblingItem(item, false))
            items.push_back(item);
        return items;
    }

    CCtrlTree m_tree;
    HTREEITEM alpha = nullptr;
    HTREEITEM bravo = nullptr;
    HTREEITEM charlie = nullptr;
    HTREEITEM inner = nullptr;
    HTREEITEM deep = nullptr;
};

TEST_F(TreeStructureTest, RowsAreInsertedWhereAskedAndDeletedWithTheirChildren)
{
    const HTREEITEM first = m_tree.InsertItem(L"First", TVI_ROOT, TVI_FIRST);
    // An ordinary row handle as the third argument means "directly after this row", so the new row
    // lands between Alpha and Bravo.
    const HTREEITEM after = m_tree.InsertItem(L"After Alpha", TVI_ROOT, alpha);
    EXPECT_EQ(TopLevel(), (std::vector<HTREEITEM>{first, alpha, after, bravo, charlie}));
    EXPECT_EQ(m_tree.GetItemText(after, 0), L"After Alpha");

    // A node of another model must be refused and left in place, which the descendant count of 1
    // confirms. TVI_ROOT is refused as well: emptying the tree goes through DeleteChildItems or
    // DeleteAllItems.
    CDataTree other(nullptr, 1);
    Node* const stranger = other.InsertItem(L"Elsewhere", TVI_ROOT, TVI_LAST, nullptr, false);
    EXPECT_FALSE(m_tree.DeleteItem(stranger));
    EXPECT_FALSE(m_tree.DeleteItem(TVI_ROOT));
    EXPECT_EQ(other.GetRoot()->GetDescendantCount(), 1);

    EXPECT_TRUE(m_tree.DeleteItem(alpha));
    // Five rows plus the two inserted make 7; Alpha takes Inner and Deep with it, which leaves 4.
    EXPECT_EQ(m_tree.GetItemCount(), 4);
    m_tree.DeleteChildItems(TVI_ROOT);
    EXPECT_EQ(m_tree.GetItemCount(), 0);
}

TEST_F(TreeStructureTest, DeletingEverythingForgetsTheSelectionAndTheChoices)
{
    // Bravo is checked and Charlie selected, so the check and the selection sit on different rows
    // and each has to be dropped on its own.
    m_tree.SetItemCheckBox(bravo, true, true, false);
    m_tree.SelectItem(charlie, CCtrlTree::kSelectAdd, true, false, false, false);
    ASSERT_EQ(m_tree.GetCheckCount(), 1);
    m_tree.DeleteChildItems(alpha);
    EXPECT_EQ(CCtrlTree::GetChildItem(alpha), nullptr);

    EXPECT_TRUE(m_tree.DeleteAllItems());
    EXPECT_EQ(m_tree.GetItemCount(), 0);
    EXPECT_EQ(m_tree.GetSelectedItems().GetCount(), 0);
    EXPECT_EQ(m_tree.GetCheckCount(), 0);
    EXPECT_EQ(m_tree.GetFirstVisibleItem(), nullptr);
    // Zero shows that each suspension of painting was matched by a resume; a leftover count would
    // keep the control from painting.
    EXPECT_EQ(m_tree.m_nPaintingSuspended, 0);
}

TEST_F(TreeStructureTest, MovingTheSelectedRowPassesVisibleSiblingsAndTellsTheParent)
{
    m_tree.SelectItem(alpha, CCtrlTree::kSelectAdd, true, false, false, false);
    // Alpha is already first, so the move returns null and the parent hears nothing.
    EXPECT_EQ(m_tree.MoveItemUp(), nullptr);
    EXPECT_EQ(m_notices.Count(TREEN_ITEMCHANGED), 0);

    // With Bravo hidden, one step down has to pass Charlie, the next visible sibling. Stopping
    // after Bravo would change nothing on screen.
    m_tree.HideItem(bravo, true, false);
    EXPECT_EQ(m_tree.MoveItemDown(), alpha);
    EXPECT_EQ(TopLevel(), (std::vector<HTREEITEM>{bravo, charlie, alpha}));
    ASSERT_EQ(m_notices.Count(TREEN_ITEMCHANGED), 1);
    EXPECT_EQ(m_notices.Last(TREEN_ITEMCHANGED)->item, alpha);
    // Alpha is last now, so there is no sibling left to pass.
    EXPECT_EQ(m_tree.MoveItemDown(), nullptr);

    EXPECT_FALSE(m_tree.MoveItem(alpha, deep, TVI_LAST, true));  // into its own sub-tree
    EXPECT_TRUE(m_tree.MoveItem(charlie, TVI_ROOT, TVI_FIRST, true));
    EXPECT_EQ(TopLevel().front(), charlie);
}

TEST_F(TreeStructureTest, MovingAMiddleRowUpPutsItFirstWithItsChildrenAndKeepsItSelected)
{
    // Gives Bravo a sub-tree of two levels, Inner with Deep below it, to be carried along by the
    // move. This call sends no TREEN_ITEMCHANGED, as the count of 1 further down shows.
    m_tree.MoveItem(inner, bravo, TVI_LAST, true);
    m_tree.SelectItem(bravo, CCtrlTree::kSelectAdd, true, false, false, false);
    // Alpha, the row passed, has no sibling before it, so Bravo must become the first child
    // instead of being placed after some other row.
    EXPECT_EQ(m_tree.MoveItemUp(), bravo);
    EXPECT_EQ(TopLevel(), (std::vector<HTREEITEM>{bravo, alpha, charlie}));
    // The same handles are found after the move, so handles kept by callers stay valid and the
    // selection still points at Bravo.
    EXPECT_EQ(CCtrlTree::GetChildItem(bravo), inner);
    EXPECT_EQ(CCtrlTree::GetChildItem(inner), deep);
    EXPECT_EQ(m_tree.GetSelectedItem(false), bravo);
    ASSERT_EQ(m_notices.Count(TREEN_ITEMCHANGED), 1);
    EXPECT_EQ(m_notices.Last(TREEN_ITEMCHANGED)->item, bravo);
    EXPECT_EQ(m_tree.MoveItemUp(), nullptr) << "first now";
}

TEST_F(TreeStructureTest, HidingWithChildrenReachesEveryDescendant)
{
    m_tree.HideItem(alpha, true, true);
    for (HTREEITEM item : {alpha, inner, deep})
        EXPECT_TRUE(m_tree.IsItemHidden(item));
    // Works on the rows below Alpha at every depth, Deep included, but leaves Alpha's own hidden
    // state alone.
    m_tree.HideChildItems(alpha, false);
    EXPECT_TRUE(m_tree.IsItemHidden(alpha));
    EXPECT_FALSE(m_tree.IsItemHidden(inner));
    EXPECT_FALSE(m_tree.IsItemHidden(deep));
}

TEST_F(TreeStructureTest, TextSearchIgnoresCaseAndStaysBelowTheParent)
{
    // The last argument chooses the depth: true searches all levels, false only the direct
    // children of the given parent. Deep is two levels below the root, so the second search misses
    // it.
    EXPECT_EQ(m_tree.FindItemByText(L"dEEp", 0, TVI_ROOT, true), deep);
    EXPECT_EQ(m_tree.FindItemByText(L"deep", 0, TVI_ROOT, false), nullptr);
    EXPECT_EQ(m_tree.FindItemByText(L"inner", 0, alpha, false), inner);
    EXPECT_EQ(m_tree.FindItemByText(L"bravo", 0, alpha, true), nullptr);
    // A null parent searches from the root, like TVI_ROOT.
    EXPECT_EQ(m_tree.FindItemByText(L"charlie", 0, nullptr, false), charlie);

    m_tree.SetItemData(inner, 7);
    EXPECT_EQ(m_tree.FindItemByData(7, TVI_ROOT, true), inner);
    // Inner carries the data but lies below Alpha, so a search under Bravo must not find it.
    EXPECT_EQ(m_tree.FindItemByData(7, bravo, true), nullptr);
}

TEST_F(TreeStructureTest, WalksPassRowsNotShownAndReadOnlyChoicesAndStopBelowTheStopRow)
{
    // The second argument bounds the walk to the rows below it. Deep is the last row under Alpha,
    // so the bounded walk ends with null instead of going on to Bravo, and walking back from Inner
    // does not return Alpha itself.
    EXPECT_EQ(m_tree.GetNextItem(alpha, nullptr, true, false, false, false), inner);
    EXPECT_EQ(m_tree.GetNextItem(alpha, nullptr, true, true, false, false), bravo);  // Alpha is collapsed
    EXPECT_EQ(m_tree.GetNextItem(deep, alpha, true, false, false, false), nullptr);
    // Walking back enters the previous sibling's sub-tree and gives its last descendant, not
    // Alpha.
    EXPECT_EQ(m_tree.GetPrevItem(bravo, nullptr, true, false, false, false), deep);
    EXPECT_EQ(m_tree.GetPrevItem(inner, alpha, true, false, false, false), nullptr);

    m_tree.HideItem(alpha, true, false);  // hidden and collapsed: its rows are not shown
    // Inner is not hidden itself; it is passed over because its parent is hidden and collapsed.
    EXPECT_EQ(m_tree.GetNextItem(alpha, nullptr, true, false, true, false), bravo);
    EXPECT_EQ(m_tree.GetPrevItem(bravo, nullptr, true, false, true, false), nullptr);

    CCtrlTreeChoices readOnly;
    readOnly.Add(CCtrlTreeChoice(static_cast<Node*>(bravo), 1));
    m_tree.SetReadOnlyChoices(readOnly);
    ASSERT_TRUE(m_tree.IsItemReadOnlyChoice(bravo));
    // Bravo would follow Deep, but it is a read-only choice and the last argument asks to pass
    // those.
    EXPECT_EQ(m_tree.GetNextItem(deep, nullptr, true, false, false, true), charlie);
}

TEST_F(TreeStructureTest, PendingChildrenAndMergedRowsAreTheModelsMarks)
{
    m_tree.SetItemChildrenPending(bravo, true);
    EXPECT_TRUE(m_tree.IsItemChildrenPending(bravo));
    m_tree.SetItemChildrenPending(bravo, false);
    EXPECT_FALSE(m_tree.IsItemChildrenPending(bravo));

    const HTREEITEM last = m_tree.InsertItem(L"Delta", TVI_ROOT, TVI_LAST);
    // Bravo now covers the two rows after it, Charlie and Delta. The head holds the positive
    // count, and Delta holds -2, its distance back to the head. A row outside any merge is its own
    // head.
    m_tree.SetItemMergeCount(bravo, 2);
    EXPECT_EQ(m_tree.GetItemMergeCount(bravo), 2);
    EXPECT_EQ(m_tree.GetItemMergeCount(last), -2);
    EXPECT_EQ(m_tree.GetMergeHeadItem(last), bravo);
    EXPECT_EQ(m_tree.GetMergeHeadItem(charlie), bravo);
    EXPECT_EQ(m_tree.GetMergeHeadItem(alpha), alpha);
}

TEST_F(TreeStructureTest, AnAutoSpanRowCoversTheRowsItsWrappedTextNeeds)
{
    // A hidden column's text needs no rows.
    m_tree.InsertColumn(1, L"Note", 0, 60, -1, static_cast<COLORREF>(-1));
    m_tree.HideColumn(1, true);
    m_tree.SetItemText(bravo, 1, CDataStringID(L"1\n2\n3\n4\n5\n6"));
    // Three lines need three rows: Bravo and two added below it, so the merge count is 2 and the
    // item count goes from 5 to 7. Had the hidden column's six lines counted, the merge count
    // would be 5.
    m_tree.SetItemText(bravo, 0, CDataStringID(L"One\nTwo\nThree"));
    m_tree.SetItemAutoSpan(bravo, true);
    EXPECT_TRUE(m_tree.GetItemAutoSpan(bravo));
    EXPECT_TRUE(m_tree.UpdateAutoSpans());
    EXPECT_EQ(m_tree.GetItemMergeCount(bravo), 2);
    const HTREEITEM covered = CCtrlTree::GetNextSiblingItem(bravo, false);
    EXPECT_EQ(m_tree.GetItemText(covered, 0), L"");
    EXPECT_EQ(m_tree.GetMergeHeadItem(CCtrlTree::GetNextSiblingItem(covered, false)), bravo);
    EXPECT_EQ(m_tree.GetItemCount(), 7);
    // False means nothing had to change, so a repeated call adds no further rows.
    EXPECT_FALSE(m_tree.UpdateAutoSpans());

    m_tree.SetItemText(bravo, 0, CDataStringID(L"One"));
    EXPECT_TRUE(m_tree.UpdateAutoSpans());
    // With a single line the merge is undone and the added rows are removed again.
    EXPECT_EQ(m_tree.GetItemMergeCount(bravo), 0);
    EXPECT_EQ(TopLevel(), (std::vector<HTREEITEM>{alpha, bravo, charlie}));
}

TEST_F(TreeStructureTest, TheOutermostBatchEndMergesPendingRowsInCheckListMode)
{
    m_tree.m_bCheckListMode = true;
    m_tree.SetItemText(charlie, 0, CDataStringID(L"One\nTwo"));
    m_tree.BeginUpdate();
    m_tree.BeginUpdate();
    m_tree.SetItemAutoSpan(charlie, true);
    // This closes only the inner batch, so the merge count is still 0. The outer end does the
    // merging, and the two lines of text give a count of 1.
    m_tree.EndUpdate(false);
    EXPECT_EQ(m_tree.GetItemMergeCount(charlie), 0);
    m_tree.EndUpdate(false);
    EXPECT_EQ(m_tree.GetItemMergeCount(charlie), 1);
}

TEST_F(TreeStructureTest, DeletingTheColumnsEmptiesTheHeaderAndTheModel)
{
    m_tree.InsertColumn(1, L"Rank", 0, 60, -1, static_cast<COLORREF>(-1));
    m_tree.DeleteAllColumns();
    EXPECT_EQ(m_tree.GetColumnCount(), 0);
    EXPECT_EQ(m_tree.GetHeader().GetItemCount(), 0);
}

TEST_F(TreeStructureTest, AShownControlFillsItsModelAndADestroyedOneLeavesIt)
{
    FillOwner owner;
    CDataTree model(&owner, 2);
    model.SetFillPending(true);
    // The control is hidden before the model is attached, so the pending fill has to wait until it
    // is shown.
    m_tree.ShowWindow(SW_HIDE);
    m_tree.SetDataTree(&model, true, true, true);
    EXPECT_TRUE(model.IsFillPending());
    m_tree.ShowWindow(SW_SHOW);
    EXPECT_FALSE(model.IsFillPending());
    EXPECT_EQ(m_tree.GetItemCount(), 1);

    // The model is a local that dies before TearDown, so the window is destroyed here, while the
    // model can still take the control off its list. The control then falls back to its own model.
    m_tree.DestroyWindow();
    EXPECT_EQ(model.GetControls().Find(&m_tree), -1);
    EXPECT_EQ(m_tree.GetDataTree(), m_tree.GetOwnDataTree());
}

}  // namespace
