/*
 * Exercises expanding and collapsing in a tree whose model can leave a row's children to be
 * supplied on demand. The fixture puts an ordinary branch beside a row flagged as pending, and the
 * model's owner records each row it is asked to fill. The tests drive the tree directly or through
 * a header notice, then compare the rows' expanded state, the list of filled rows and the notices
 * the parent received.
 */
#include "controls/tree/CtrlTree.h"

#include "tests/controls/tree/TestTreeNotices.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Node = CDataTreeNode;

// Fills a pending row with two children, the first of them pending again, unless it finds none.
class FillingOwner : public CDataTreeOwner {
public:
    void FillChildren(CDataTree* model, CDataTreeNode* node) override
    {
        // Recorded before the early return, so a request that yields no children still counts as a
        // fill.
        filled.push_back(node);
        if (findsNone)
            return;
        Node* const first = model->InsertItem(L"Filled", node, TVI_LAST, nullptr, false);
        model->InsertItem(L"Filled too", node, TVI_LAST, nullptr, false);
        // Only the first fill leaves a pending child behind. The second finds a size of 2, so
        // filling every branch ends after two calls instead of going ever deeper.
        if (filled.size() == 1)
            model->SetChildrenPending(first, true);
    }
    std::vector<Node*> filled;
    bool findsNone = false;
};

class TreeExpandTest : public test::TreeNoticesTest {
protected:
    void SetUp() override
    {
        TreeNoticesTest::SetUp();
        m_model.AddColumn(1, L"Name", 0, -1, 100);
        open = m_model.InsertItem(L"Open", TVI_ROOT, TVI_LAST, nullptr, false);
        m_model.InsertItem(L"Inside", open, TVI_LAST, nullptr, false);
        pending = m_model.InsertItem(L"Pending", TVI_ROOT, TVI_LAST, nullptr, false);
        m_model.SetChildrenPending(pending, true);
        MakeNoted(m_tree);
        m_tree.SetDataTree(&m_model, true, true, true);
    }
    void TearDown() override
    {
        m_tree.DestroyWindow();
        TreeNoticesTest::TearDown();
    }
    // The notice carries no direction in the fields filled here; what differs between the two
    // calls is the state set on the header beforehand. SendMessage returns only after the tree has
    // handled it, so a notice on the stack is enough.
    LRESULT HeaderTellsExpandAll(bool expanded)
    {
        m_tree.GetHeader().SetExpandAll(true, expanded);
        NMHEADERW told;
        told.hdr.hwndFrom = m_tree.GetHeader().GetSafeHwnd();
        told.hdr.idFrom = kTreeHeaderId;
        told.hdr.code = kHeaderExpandAllClick;
        return m_tree.SendMessage(WM_NOTIFY, kTreeHeaderId, reinterpret_cast<LPARAM>(&told));
    }

    // Declared before the model, which takes its address, and the tree comes last so that it is
    // destroyed first.
    FillingOwner m_owner;
    CDataTree m_model{&m_owner, 1};
    CCtrlTree m_tree;
    Node* open = nullptr;
    Node* pending = nullptr;
};

TEST_F(TreeExpandTest, ExpandingAPendingRowFillsItFirstAndTellsTheParent)
{
    EXPECT_FALSE(m_tree.Expand(nullptr, CCtrlTree::kExpand, true, false, false));
    ASSERT_TRUE(m_tree.Expand(open, CCtrlTree::kToggle, true, false, false));
    EXPECT_TRUE(open->IsExpanded());
    ASSERT_TRUE(m_tree.Expand(open, CCtrlTree::kToggle, true, false, false));
    EXPECT_FALSE(open->IsExpanded());
    EXPECT_EQ(m_notices.Count(TREEN_ITEMEXPANDED), 0);

    ASSERT_TRUE(m_tree.Expand(pending, CCtrlTree::kToggle, true, true, false));
    EXPECT_TRUE(pending->IsExpanded());
    EXPECT_FALSE(pending->HasChildrenPending());
    EXPECT_EQ(m_owner.filled, std::vector<Node*>{pending});
    ASSERT_EQ(m_notices.Count(TREEN_ITEMEXPANDED), 1);
    const CCtrlTreeNotify& told = *m_notices.Last(TREEN_ITEMEXPANDED);
    EXPECT_EQ(told.item, static_cast<HTREEITEM>(pending));
    EXPECT_EQ(told.control, &m_tree);
    // Open, Inside, Pending and the two filled rows: Inside counts although Open is collapsed
    // again.
    EXPECT_EQ(m_tree.GetItemCount(), 5);

    // Collapsing never fills.
    m_tree.Expand(pending->GetFirstChild(), CCtrlTree::kCollapse, true, false, true);
    // The collapsed row is Filled, which the owner left pending, so a fill here would have made
    // this 2.
    EXPECT_EQ(m_owner.filled.size(), 1u);
}

TEST_F(TreeExpandTest, APendingRowThatGetsNoChildrenLosesItsButtonAndIsFilledOnce)
{
    m_owner.findsNone = true;
    ASSERT_TRUE(m_tree.IsItemChildrenPending(pending));
    ASSERT_TRUE(m_tree.Expand(pending, CCtrlTree::kToggle, true, true, false));
    EXPECT_EQ(m_owner.filled, std::vector<Node*>{pending});
    EXPECT_EQ(m_notices.Count(TREEN_ITEMEXPANDED), 1);
    EXPECT_FALSE(m_tree.IsItemChildrenPending(pending)) << "no button now";
    EXPECT_FALSE(CCtrlTree::HasExpandableChildren(pending));
    EXPECT_EQ(m_tree.GetItemCount(), 3);
    EXPECT_EQ(m_model.GetRoot()->GetRowsBelow(), 2) << "Open and Pending, shown as before";
    EXPECT_EQ(m_tree.GetFirstVisibleItem(), static_cast<HTREEITEM>(open));

    // The row is no longer pending, so both codes still succeed but neither asks the owner again
    // nor sends a second notice.
    for (const int code : {CCtrlTree::kToggle, CCtrlTree::kExpand})
        EXPECT_TRUE(m_tree.Expand(pending, code, true, true, false));
    EXPECT_EQ(m_owner.filled.size(), 1u);
    EXPECT_EQ(m_notices.Count(TREEN_ITEMEXPANDED), 1);
}

TEST_F(TreeExpandTest, TheHeadersExpandAllButtonExpandsEveryBranchAndCollapsesThemAgain)
{
    HeaderTellsExpandAll(true);
    EXPECT_TRUE(open->IsExpanded());
    EXPECT_TRUE(pending->IsExpanded());
    Node* const filled = pending->GetFirstChild();
    ASSERT_NE(filled, nullptr);
    EXPECT_TRUE(filled->IsExpanded());
    // A parent is filled before its child, which does not exist until then. Open had its child
    // from the start and is not in the list.
    EXPECT_EQ(m_owner.filled, (std::vector<Node*>{pending, filled}));
    EXPECT_EQ(m_notices.Count(TREEN_ITEMEXPANDED), 2);

    HeaderTellsExpandAll(false);
    EXPECT_FALSE(open->IsExpanded());
    EXPECT_FALSE(pending->IsExpanded());
    EXPECT_FALSE(filled->IsExpanded());

    m_tree.ExpandAll(CCtrlTree::kToggle);
    EXPECT_TRUE(open->IsExpanded());
    EXPECT_TRUE(filled->IsExpanded());
}

}  // namespace
