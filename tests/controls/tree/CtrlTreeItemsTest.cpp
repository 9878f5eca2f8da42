#include "controls/tree/CtrlTree.h"

#include "tests/controls/tree/TestTreeWindow.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/ui/UiTestSupport.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Node = CDataTreeNode;

// A expanded with A1 (collapsed, A1a below), A2 (hidden, collapsed, A2a below) and A3 (hidden,
// expanded: its A3a shows in its place); B collapsed over B1; C with children pending; D merged
// over E. Displayed: A, A1, A3a, B, C, D, E. Each row's data word is its number in this order.
class TreeItemsTest : public test::TreeWindowTest {
protected:
    void SetUp() override
    {
        TreeWindowTest::SetUp();
        m_model.AddColumn(1, L"Name", 0, -1, 100);
        a = Add(L"A", TVI_ROOT);
        a1 = Add(L"A1", a);
        a1a = Add(L"A1a", a1);
        a2 = Add(L"A2", a);
        a2a = Add(L"A2a", a2);
        a3 = Add(L"A3", a);
        a3a = Add(L"A3a", a3);
        b = Add(L"B", TVI_ROOT);
        b1 = Add(L"B1", b);
        c = Add(L"C", TVI_ROOT);
        d = Add(L"D", TVI_ROOT);
        e = Add(L"E", TVI_ROOT);
        m_model.SetExpanded(a, true);
        m_model.SetExpanded(a3, true);
        m_model.SetHidden(a2, true);
        m_model.SetHidden(a3, true);
        m_model.SetChildrenPending(c, true);
        m_model.MergeRows(d, 1);
        Make(m_tree, CRect(0, 0, 300, 200));
        m_tree.SetDataTree(&m_model, true, true, true);
    }
    void TearDown() override
    {
        m_tree.DestroyWindow();
        TreeWindowTest::TearDown();
    }
    Node* Add(const wchar_t* text, HTREEITEM parent)
    {
        Node* const node = m_model.InsertItem(text, parent, TVI_LAST, nullptr, false);
        node->GetItem().SetData(++m_rows);
        return node;
    }

    CDataTree m_model{nullptr, 1};
    CCtrlTree m_tree;
    DWORD m_rows = 0;
    Node *a, *a1, *a1a, *a2, *a2a, *a3, *a3a, *b, *b1, *c, *d, *e;
};

TEST_F(TreeItemsTest, NavigationAnswersForEveryRow)
{
    struct Case {
        const char* name;
        Node* item;
        HTREEITEM parent, topLevel;
        bool hasChildren, expandable, displayed;
        int index;
        HTREEITEM next, nextOutside, previous, previousOutside;
    };
    const Case cases[] = {
        {"A", a, nullptr, nullptr, true, true, true, 0, a1, b, nullptr, nullptr},
        {"A1", a1, a, a, true, true, true, 1, a3a, a3a, a, a},
        {"A1a", a1a, a1, a, false, false, false, -1, a3a, a3a, a1, a1},
        {"A2 hidden", a2, a, a, true, true, false, -1, a3a, a3a, a1, a1},
        {"A2a under a hidden collapsed row", a2a, a2, a, false, false, false, -1, a3a, a3a, a1, a1},
        {"A3 hidden, expanded", a3, a, a, true, true, false, -1, a3a, b, a1, a1},
        {"A3a passed up", a3a, a3, a, false, false, true, 2, b, b, a1, a1},
        {"B collapsed", b, nullptr, nullptr, true, true, true, 3, c, c, a3a, a},
        {"B1", b1, b, b, false, false, false, -1, c, c, b, b},
        {"C pending", c, nullptr, nullptr, false, false, true, 4, d, d, b, b},
        {"D merging", d, nullptr, nullptr, false, false, true, 5, e, e, c, c},
        {"E merged", e, nullptr, nullptr, false, false, true, 6, nullptr, nullptr, d, d},
        {"null", nullptr, nullptr, nullptr, false, false, false, -1, nullptr, nullptr, nullptr, nullptr},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(CCtrlTree::GetParentItem(t.item), t.parent);
        EXPECT_EQ(CCtrlTree::GetTopLevelItem(t.item), t.topLevel);
        EXPECT_EQ(CCtrlTree::ItemHasChildren(t.item), t.hasChildren);
        EXPECT_EQ(CCtrlTree::HasExpandableChildren(t.item), t.expandable);
        EXPECT_EQ(CCtrlTree::IsItemDisplayed(t.item), t.displayed);
        DWORD data = 99;
        EXPECT_EQ(m_tree.GetDisplayIndex(t.item, &data), t.index);
        EXPECT_EQ(data, t.index >= 0 ? t.item->GetItem().GetData() : 0u);
        if (t.index >= 0) {
            EXPECT_EQ(m_tree.GetItemAtDisplayIndex(t.index, &data), t.item);
            const DWORD other = data + 1;
            EXPECT_EQ(m_tree.GetItemAtDisplayIndex(t.index, &other), nullptr);
        }
        EXPECT_EQ(CCtrlTree::GetNextDisplayedItem(t.item, true), t.next);
        EXPECT_EQ(CCtrlTree::GetNextDisplayedItem(t.item, false), t.nextOutside);
        EXPECT_EQ(CCtrlTree::GetPrevDisplayedItem(t.item, true), t.previous);
        EXPECT_EQ(CCtrlTree::GetPrevDisplayedItem(t.item, false), t.previousOutside);
        EXPECT_EQ(CCtrlTree::GetItemTree(t.item), t.item != nullptr ? &m_model : nullptr);
    }
}

TEST_F(TreeItemsTest, TheRootAndTheWholeTree)
{
    for (HTREEITEM none : {static_cast<HTREEITEM>(nullptr), TVI_ROOT}) {
        EXPECT_EQ(CCtrlTree::GetParentItem(none), nullptr);
        EXPECT_EQ(CCtrlTree::GetTopLevelItem(none), nullptr);
        EXPECT_EQ(CCtrlTree::GetChildItem(none), nullptr);
        EXPECT_EQ(CCtrlTree::GetNextSiblingItem(none, false), nullptr);
        EXPECT_FALSE(CCtrlTree::IsItemExpanded(none));
        EXPECT_EQ(CCtrlTree::GetItemShownRows(none), 0);
        EXPECT_EQ(CCtrlTree::GetItemTree(none), nullptr);
        EXPECT_EQ(m_tree.GetDisplayIndex(none, nullptr), -1);
        EXPECT_FALSE(m_tree.CanCheckItem(none));
    }
    EXPECT_EQ(m_tree.GetItemCount(), 12);
    EXPECT_EQ(m_tree.GetRootItem(), a);
    EXPECT_EQ(m_tree.GetLastRootItem(), e);
    EXPECT_EQ(m_tree.GetFirstDisplayedItem(), a);
    EXPECT_EQ(m_tree.GetItemAtDisplayIndex(7, nullptr), nullptr);
    EXPECT_EQ(m_tree.GetItemAtDisplayIndex(-1, nullptr), nullptr);
    EXPECT_EQ(CCtrlTree::GetItemShownRows(a), 2);  // A1 and the A3a passed up

    EXPECT_EQ(CCtrlTree::GetNextSiblingItem(a1, false), a2);
    EXPECT_EQ(CCtrlTree::GetNextSiblingItem(a1, true), nullptr);
    EXPECT_EQ(CCtrlTree::GetPrevSiblingItem(b, true), a);
    EXPECT_EQ(CCtrlTree::GetLastChildItem(a), a3);

    m_model.SetHidden(a, true);
    m_model.SetExpanded(a, false);
    EXPECT_EQ(m_tree.GetFirstDisplayedItem(), b);
    EXPECT_EQ(m_tree.GetDisplayIndex(b, nullptr), 0);
}

TEST_F(TreeItemsTest, ARangeSelectsTheSameRowsEitherWayRound)
{
    struct Case {
        const char* name;
        bool onlyDisplayed;
        std::vector<HTREEITEM> expected;
    };
    const Case cases[] = {
        {"displayed rows", true, {a1, a3a, b, c, d}},
        {"every row not hidden", false, {a1, a1a, a2a, a3a, b, b1, c, d}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        for (const auto& [from, to] : {std::pair<Node*, Node*>{a1, d}, {d, a1}}) {
            m_tree.SelectItem(nullptr, CCtrlTree::kSelectRemove, true, false, false, false);
            m_parent.told.clear();
            EXPECT_TRUE(m_tree.SelectItemRange(from, to, t.onlyDisplayed, CCtrlTree::kSelectAdd, true));
            EXPECT_EQ(Selection(m_tree), t.expected);
            EXPECT_EQ(SelectionNotices(), 1);
        }
    }
    m_tree.SelectItemRange(d, nullptr, true, CCtrlTree::kSelectToggle, false);
    EXPECT_EQ(Selection(m_tree), (std::vector<HTREEITEM>{a1, a1a, a2a, a3a, b, b1, c, e}));
    EXPECT_FALSE(m_tree.SelectItemRange(nullptr, d, true, CCtrlTree::kSelectAdd, false));
}

TEST_F(TreeItemsTest, TheSelectedItemIsNotHidden)
{
    m_tree.SelectItem(a2, CCtrlTree::kSelectAdd, true, false, false, false);
    m_tree.SelectItem(b, CCtrlTree::kSelectAdd, false, false, false, false);
    m_tree.SelectItem(a3, CCtrlTree::kSelectAdd, false, false, false, false);
    EXPECT_EQ(m_tree.GetSelectedItem(false), b);
    EXPECT_EQ(m_tree.GetSelectedItem(true), b);
    EXPECT_TRUE(m_tree.IsItemSelected(b));
    m_tree.m_nSelectable = 0;
    EXPECT_FALSE(m_tree.IsItemSelected(b));
    m_tree.m_nSelectable = 1;

    m_parent.told.clear();
    m_tree.SelectAll();
    EXPECT_EQ(Selection(m_tree), (std::vector<HTREEITEM>{a2, b, a3, a, a1, a1a, a2a, a3a, b1, c, d, e}));
    EXPECT_EQ(SelectionNotices(), 1);

    m_tree.m_bFullRowMode = true;
    m_tree.SelectItem(c, CCtrlTree::kSelectAdd, true, false, false, false);
    EXPECT_EQ(m_tree.GetSelectedItem(false), c);
}

TEST_F(TreeItemsTest, ARowCanBeCheckedWhenShownAndItsFirstCellEnabled)
{
    EXPECT_TRUE(m_tree.CanCheckItem(a1a));
    EXPECT_FALSE(m_tree.CanCheckItem(a2));
    b->GetItem().SetCellsDisabled(true, 0, -1);
    EXPECT_FALSE(m_tree.CanCheckItem(b));
}

// A parent of style 0x200 is checked with its children not hidden: A's are A1 only, as A2 and A3 are
// hidden.
TEST_F(TreeItemsTest, AParentIsCheckedWhenAllItsShownChildrenAre)
{
    const auto checked = [this](Node* node) {
        return m_tree.GetChoices().Find(CCtrlTreeChoice(node, 1)) >= 0;
    };
    a->GetItem().SetStyle(CCtrlTree::kParentCheck | 1);
    b->GetItem().SetStyle(1);
    m_tree.UpdateParentCheck(a);
    EXPECT_FALSE(checked(a));

    // The control's own choices are its to change: a check of A1 comes through them here.
    CCtrlTreeChoices& choices = const_cast<CCtrlTreeChoices&>(m_tree.GetChoices());
    choices.Add(CCtrlTreeChoice(a1, 1));
    m_tree.UpdateParentChecks();
    EXPECT_TRUE(checked(a));

    m_model.SetHidden(a2, false);
    m_tree.UpdateParentCheck(a);
    EXPECT_FALSE(checked(a));

    m_tree.UpdateParentCheck(b);  // no parent style
    EXPECT_FALSE(checked(b));
}

TEST_F(TreeItemsTest, ColumnsAnswerByIndexAndType)
{
    m_model.AddColumn(7, L"Seven", 1, 50);
    m_model.AddColumn(8, L"Eight", 2, 50);
    m_tree.SetDataTree(&m_model, false, false, true);
    EXPECT_EQ(m_tree.GetColumnCount(), 3);
    EXPECT_EQ(m_tree.GetColumnType(1), 7);
    EXPECT_EQ(m_tree.GetColumnType(3), 0);
    EXPECT_EQ(m_tree.FindColumnByType(8), 2);
    EXPECT_EQ(m_tree.FindColumnByType(9), -1);
    EXPECT_EQ(m_tree.HideColumnByType(9, true), -1);

    struct Case {
        bool rightToLeft;
        int left, right, centre;
    };
    for (const Case& t : {Case{false, 0, 1, 2}, Case{true, 1, 0, 2}}) {
        SCOPED_TRACE(t.rightToLeft);
        const ScopedValue<bool> direction(g_bRightToLeft, t.rightToLeft);
        EXPECT_EQ(m_tree.GetColumnAlignment(0), t.left);
        EXPECT_EQ(m_tree.GetColumnAlignment(1), t.right);
        EXPECT_EQ(m_tree.GetColumnAlignment(2), t.centre);
        b->GetItem().SetCellLeftAligned(true, 0);
        EXPECT_EQ(m_tree.GetCellAlignment(b, 0), 0);
        EXPECT_EQ(m_tree.GetCellAlignment(c, 0), t.left);
        b->GetItem().SetCellLeftAligned(false, 0);
    }

    m_tree.SetColumnColor(1, RGB(1, 2, 3));
    m_tree.SetColumnBold(2, true);
    m_tree.SetColumnColor(5, RGB(1, 2, 3));
    EXPECT_TRUE(m_model.GetColumn(1)->color.EqualsRgb(RGB(1, 2, 3)));
    EXPECT_TRUE(m_model.GetColumn(2)->bold);

    EXPECT_GT(m_tree.GetColumnWidth(1), 0);
    EXPECT_EQ(m_tree.HideColumnByType(7, true), 1);
    EXPECT_TRUE(m_tree.IsColumnHidden(1));
    EXPECT_EQ(m_tree.GetColumnWidth(1), 0);
    EXPECT_EQ(m_tree.GetColumnsSpanWidth(0, 2), m_tree.GetColumnWidth(0) + m_tree.GetColumnWidth(2));
}

TEST_F(TreeItemsTest, AnInsertedColumnTakesTheBackgroundAndAWidth)
{
    const int index = m_tree.InsertColumn(1, L"Extra", 1, 80, -1, static_cast<COLORREF>(-1));
    EXPECT_EQ(index, 1);
    ASSERT_EQ(m_tree.GetColumnCount(), 2);
    EXPECT_EQ(m_model.GetColumn(1)->title.GetText(), CString(L"Extra"));
    EXPECT_TRUE(m_model.GetColumn(1)->color == m_tree.m_background);
    EXPECT_EQ(m_tree.GetColumnAlignment(1), 1);
    EXPECT_EQ(m_tree.GetColumnWidth(0), 220);
    EXPECT_EQ(m_tree.GetColumnWidth(1), 80);
    EXPECT_EQ(m_tree.GetColumnsWidth(), 300);
}

}  // namespace
