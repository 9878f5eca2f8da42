#include "controls/tree/CtrlTreeControls.h"

#include "controls/tree/CtrlTreeDrop.h"
#include "graphics/GrfxImageLists.h"
#include "tests/controls/drop/TestDropWindows.h"

#include <gtest/gtest.h>

namespace {

constexpr int kArrangement = 33731;

// The real controls installed, a drop field whose page is a tree, and a plain tree, over a model of
// three rows.
class TreeControlsTest : public test::DropTest {
protected:
    void SetUp() override
    {
        DropTest::SetUp();
        MakeDrop();
        ASSERT_TRUE(m_drop->CreateWithTree(kFieldRect.left, kFieldRect.top, kFieldRect.right, 500, &m_owner, 300));
        page = dynamic_cast<CCtrlTreeDrop*>(m_drop->GetDropTree());
        ASSERT_TRUE(m_tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 100, 300, 300), &m_owner, 200));
        m_model.AddColumn(0, CDataStringID(L"Name"), 0, -1, 1);
        for (const wchar_t* name : {L"Alpha", L"Bravo", L"Charlie"}) {
            CDataTreeNode* const row = m_model.InsertItem(CDataStringID(name), TVI_ROOT, TVI_LAST, nullptr, false);
            row->GetItem().SetStyle(CCtrlTree::kRadioKind);
            rows.push_back(row);
        }
    }
    void TearDown() override
    {
        m_tree.DestroyWindow();
        DropTest::TearDown();
        DeleteAllImageLists();
    }
    static CCtrlTreeChoices Of(std::initializer_list<CDataTreeNode*> items)
    {
        CCtrlTreeChoices choices;
        for (CDataTreeNode* item : items)
            choices.Add(CCtrlTreeChoice(item, 1));
        return choices;
    }
    static std::vector<HTREEITEM> Checked(const CCtrlTree& tree)
    {
        std::vector<HTREEITEM> checked;
        for (int i = 0; i < tree.GetChoices().GetCount(); ++i)
            checked.push_back(tree.GetChoices().GetAt(i).item);
        return checked;
    }

    CCtrlTreeControls m_controls;
    CDataTree m_model{nullptr, 1};
    CCtrlTree m_tree;
    CCtrlTreeDrop* page = nullptr;
    std::vector<CDataTreeNode*> rows;
};

TEST_F(TreeControlsTest, InstalledForItsLifeItFindsTheControlsOfAModel)
{
    EXPECT_EQ(GetTreeControls(), &m_controls);

    m_controls.SetDataTree(m_tree, &m_model);
    ASSERT_EQ(m_model.GetControls().GetCount(), 1);
    EXPECT_EQ(m_controls.GetCtrlWnd(*m_model.GetControls().GetAt(0)), &m_tree);
    EXPECT_EQ(m_controls.GetDataTree(m_tree), &m_model);
    m_controls.SetDataTree(m_tree, nullptr);
    EXPECT_EQ(m_tree.GetDataTree(), m_tree.GetOwnDataTree());
    EXPECT_EQ(m_controls.GetDataTree(m_tree), nullptr) << "its own tree";
}

TEST_F(TreeControlsTest, ChoicesAndTheOneCheckedEntryReachTheControl)
{
    m_controls.SetDataTree(m_tree, &m_model);
    m_controls.SetChoices(m_tree, Of({rows[0], rows[2]}));
    EXPECT_EQ(Checked(m_tree), (std::vector<HTREEITEM>{rows[0], rows[2]}));
    m_controls.CheckEntry(m_tree, *rows[1]);
    EXPECT_EQ(Checked(m_tree), std::vector<HTREEITEM>{rows[1]});
}

TEST_F(TreeControlsTest, TheDropDownShowsTheModelWithItsChoicesAndItsFieldWritesItsTextAgain)
{
    m_controls.AttachTree(*m_drop, m_model, Of({rows[1]}));
    EXPECT_EQ(page->GetDataTree(), &m_model);
    EXPECT_EQ(Checked(*page), std::vector<HTREEITEM>{rows[1]});

    rows[1]->GetItem().SetCellText(0, L"Bravissimo");
    m_controls.RefreshDropField(*page);
    CString text;
    m_drop->GetField().GetWindowText(text);
    EXPECT_EQ(text, L"Bravissimo");
    m_controls.RefreshDropField(m_tree);  // a tree outside a drop has no field
}

TEST_F(TreeControlsTest, AnArrangementsTabIsHiddenAndOfferedAgain)
{
    m_drop->AddCtrl(new CCtrlTreeDrop(301));
    m_drop->SetTabsVisible(true);
    CCtrlTabs& tabs = m_drop->GetTabs();
    tabs.AddTab(CDataStringID(L"Tree"), CGrfxImage(), nullptr, nullptr, nullptr, CDataStringID());
    tabs.AddTab(CDataStringID(L"Arranged"), CGrfxImage(), nullptr, nullptr,
        reinterpret_cast<void*>(INT_PTR{kArrangement}), CDataStringID());
    m_controls.SetChoiceHidden(*page, kArrangement, true);
    EXPECT_FALSE(tabs.IsTabVisible(1));
    EXPECT_TRUE(tabs.IsTabVisible(0));
    m_controls.SetChoiceHidden(*page, kArrangement, false);
    EXPECT_TRUE(tabs.IsTabVisible(1));
}

}  // namespace
