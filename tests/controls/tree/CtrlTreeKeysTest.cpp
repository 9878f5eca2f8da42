#include "controls/tree/CtrlTree.h"

#include "foundation/data/ObjKinds.h"
#include "model/Obj.h"
#include "model/adapters/ObjTreeModel.h"
#include "tests/controls/tree/TestTreeInput.h"
#include "tests/controls/tree/TestTreeNotices.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using test::HeldKey;

class PendingOwner : public CDataTreeOwner {
public:
    void FillChildren(CDataTree* model, CDataTreeNode* node) override
    {
        model->InsertItem(L"Filled", node, TVI_LAST, nullptr, false);
    }
};

// Object rows of the models read their objects through it while the test runs.
class InstalledObjectModel {
public:
    InstalledObjectModel() { SetDataTreeObjModel(&m_model); }
    ~InstalledObjectModel() { SetDataTreeObjModel(nullptr); }
    InstalledObjectModel(const InstalledObjectModel&) = delete;
    InstalledObjectModel& operator=(const InstalledObjectModel&) = delete;

private:
    CObjTreeModel m_model;
};

// Alpha (Inner), Bravo (pending), Charlie, Delta.
class TreeKeysTest : public test::TreeNoticesTest {
protected:
    void SetUp() override
    {
        TreeNoticesTest::SetUp();
        MakeNotedShowing(m_tree, m_model);
        m_tree.InsertColumn(0, L"Name", 0, -1, 100, static_cast<COLORREF>(-1));
        for (const wchar_t* name : {L"Alpha", L"Bravo", L"Charlie", L"Delta"})
            rows.push_back(m_tree.InsertItem(name, TVI_ROOT, TVI_LAST));
        inner = m_tree.InsertItem(L"Inner", rows[0], TVI_LAST);
        // Type-ahead searches only a model that shows objects.
        m_model.InsertObjectItem(&m_teacher, rows[3], TVI_LAST, false);
        m_tree.SetItemChildrenPending(rows[1], true);
        m_tree.OnTreeChanged(true, false);
    }
    void TearDown() override
    {
        m_tree.DestroyWindow();
        TreeNoticesTest::TearDown();
    }
    void Key(UINT key) { m_tree.SendMessage(WM_KEYDOWN, key, 0); }
    std::vector<HTREEITEM> Selected() const { return test::SelectedItems(m_tree); }

    test::HandClock m_clock;
    InstalledObjectModel m_objects;
    CObj m_teacher{kKindTeacher};
    PendingOwner m_owner;
    CDataTree m_model{&m_owner, 1};
    CCtrlTree m_tree;
    std::vector<HTREEITEM> rows;
    HTREEITEM inner = nullptr;
};

TEST_F(TreeKeysTest, ArrowsMoveTheSelectionAndOpenAndCloseBranches)
{
    Key(VK_DOWN);  // nothing selected: the first row
    EXPECT_EQ(Selected(), std::vector<HTREEITEM>{rows[0]});
    Key(VK_RIGHT);
    EXPECT_TRUE(CCtrlTree::IsItemExpanded(rows[0]));
    Key(VK_RIGHT);
    EXPECT_EQ(Selected(), std::vector<HTREEITEM>{inner});
    Key(VK_LEFT);
    EXPECT_EQ(Selected(), std::vector<HTREEITEM>{rows[0]});
    Key(VK_LEFT);
    EXPECT_FALSE(CCtrlTree::IsItemExpanded(rows[0]));

    Key(VK_DOWN);
    EXPECT_EQ(Selected(), std::vector<HTREEITEM>{rows[1]});
    Key(VK_RIGHT);  // pending children are filled first
    EXPECT_TRUE(CCtrlTree::IsItemExpanded(rows[1]));
    EXPECT_EQ(m_notices.Count(TREEN_ITEMEXPANDED), 1);
    ASSERT_NE(CCtrlTree::GetChildItem(rows[1]), nullptr);

    Key(VK_END);
    EXPECT_EQ(Selected(), std::vector<HTREEITEM>{rows[3]});
    {
        const HeldKey shift(VK_SHIFT);
        Key(VK_UP);
    }
    EXPECT_EQ(Selected(), (std::vector<HTREEITEM>{rows[3], rows[2]}));
    Key(VK_HOME);
    EXPECT_EQ(Selected(), std::vector<HTREEITEM>{rows[0]});
    EXPECT_EQ(m_notices.Count(TREEN_KEYDOWN), 10);
    EXPECT_EQ(m_notices.Last(TREEN_KEYDOWN)->value, VK_HOME);
}

TEST_F(TreeKeysTest, ShiftEndAddsEveryRowAfterTheSelectedOne)
{
    m_tree.SelectItem(rows[1], CCtrlTree::kSelectAdd, true, false, false, false);
    const HeldKey shift(VK_SHIFT);
    Key(VK_END);
    EXPECT_EQ(Selected(), (std::vector<HTREEITEM>{rows[1], rows[2], rows[3]}));
}

TEST_F(TreeKeysTest, SpaceTogglesACheckUnlessItFollowsTypeAheadText)
{
    m_tree.SetItemCheckBox(rows[2], true, false, false);
    m_tree.SelectItem(rows[2], CCtrlTree::kSelectAdd, true, false, false, false);
    Key(VK_SPACE);
    EXPECT_TRUE(m_tree.GetCheck(rows[2]));

    m_tree.SendMessage(WM_CHAR, L'c', 0);
    m_clock.now += 1000;
    Key(VK_SPACE);
    m_tree.SendMessage(WM_CHAR, L' ', 0);
    EXPECT_TRUE(m_tree.GetCheck(rows[2]));
    EXPECT_EQ(m_tree.GetHeader().GetSearchText(), L"c ");
    m_clock.now += 1500;
    Key(VK_SPACE);
    EXPECT_FALSE(m_tree.GetCheck(rows[2]));
}

TEST_F(TreeKeysTest, TypeAheadTextStartsAfreshAfterAPause)
{
    for (wchar_t typed : {L' ', L'b', L'o', L'x', L'\b'})
        m_tree.SendMessage(WM_CHAR, typed, 0);
    EXPECT_EQ(m_tree.GetHeader().GetSearchText(), L"bo");
    m_clock.now += 1500;
    for (wchar_t typed : {L' ', L'd'})
        m_tree.SendMessage(WM_CHAR, typed, 0);
    EXPECT_EQ(m_tree.GetHeader().GetSearchText(), L"d");
    {
        const HeldKey ctrl(VK_CONTROL);
        m_tree.SendMessage(WM_CHAR, L'e', 0);
    }
    EXPECT_EQ(m_tree.GetHeader().GetSearchText(), L"d");
}

}  // namespace
