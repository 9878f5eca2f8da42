#include "foundation/data/DataTree.h"
#include "model/Obj.h"
#include "model/ObjProperty.h"
#include "model/Objs.h"
#include "tests/model/TestInstitution.h"
#include "tests/model/TestTrees.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::Outline;
using Rows = std::vector<std::wstring>;

constexpr int kTeacher = 0;
constexpr int kGroup = 1;
constexpr int kRoom = 2;
constexpr int kStudent = 4;
constexpr int kSubject = 5;
constexpr int kActivity = 6;
constexpr int kWeek = 9;
constexpr int kDay = 11;
constexpr int kTerm = 22;

constexpr int kPropDeleted = 2;
constexpr int kPropParents = 40;
constexpr int kPropName = 246;

// The collections of the resource and calendar kinds, each with a name column, and the further trees
// of the teachers (by groups, by subjects) and the students (by groups, by subjects twice).
class TreePresence : public testing::Test {
protected:
    TreePresence()
    {
        for (int kind : {kTeacher, kGroup, kRoom, kStudent, kSubject, kActivity, kWeek, kDay, kTerm}) {
            CObjs& objs = school.Collection(kind);
            test::AddSchemaRow(objs, kPropName, L"Name", -1, L"100%");
            objs.InitColumns(&objs.m_tree);
        }
        for (CDataTree* tree : {&teachersByGroups, &teachersBySubjects})
            Enter(kTeacher, *tree);
        for (CDataTree* tree : {&studentsByGroups, &studentsBySubjects, &studentsBySubjectsToo})
            Enter(kStudent, *tree);
    }

    void Enter(int kind, CDataTree& tree)
    {
        school.Collection(kind).m_trees.Add(&tree);
        school.Collection(kind).InitColumns(&tree);
    }

    CObj& Add(int kind, const wchar_t* name, std::initializer_list<CObj*> parents = {}, int order = 0)
    {
        auto* obj = new CObj(kind);
        obj->m_strId = name;
        obj->m_strName = name;
        obj->m_order = order;
        for (CObj* parent : parents)
            obj->AddParent(parent->m_selfRef);
        school.Collection(kind).Add(obj, true, nullptr, false);
        return *obj;
    }

    static CDataTreeNode* NodeIn(CObj& obj, CObjs& objs) { return obj.FindTreeNode(&objs.m_tree); }

    CObjs& Own(int kind) { return school.Collection(kind); }

    test::TestInstitution school;
    CDataTree teachersByGroups{&school.Collection(kTeacher), 0};
    CDataTree teachersBySubjects{&school.Collection(kTeacher), 0};
    CDataTree studentsByGroups{&school.Collection(kStudent), 0};
    CDataTree studentsBySubjects{&school.Collection(kStudent), 0};
    CDataTree studentsBySubjectsToo{&school.Collection(kStudent), 0};
};

TEST_F(TreePresence, AnObjectEntersEveryTreeThatShowsItsKind)
{
    struct Case {
        int kind;
        std::vector<const CDataTree*> trees;
    };
    const std::vector<Case> cases = {
        {kTeacher, {&Own(kTeacher).m_tree, &teachersByGroups, &teachersBySubjects}},
        {kGroup, {&Own(kGroup).m_tree, &studentsByGroups, &teachersByGroups}},
        {kRoom, {&Own(kRoom).m_tree}},
        {kStudent, {&Own(kStudent).m_tree, &studentsByGroups, &studentsBySubjects, &studentsBySubjectsToo}},
        {kSubject, {&Own(kSubject).m_tree, &studentsBySubjects, &studentsBySubjectsToo, &teachersBySubjects}},
        {kActivity, {&Own(kActivity).m_tree}},
        {kWeek, {&Own(kDay).m_tree, &Own(kWeek).m_tree}},
        {kTerm, {&Own(kDay).m_tree, &Own(kWeek).m_tree, &Own(kTerm).m_tree}},
        {30, {}},  // cell properties: in no tree
    };
    for (const Case& c : cases) {
        const CObj& obj = Add(c.kind, L"New");
        std::vector<const CDataTree*> trees;
        for (int i = 0; i < obj.m_treeNodes.GetCount(); ++i)
            trees.push_back(static_cast<const CDataTree*>(obj.m_treeNodes.GetAt(i)->GetTree()));
        EXPECT_EQ(trees, c.trees) << c.kind;
        if (!obj.m_treeNodes.IsEmpty()) {
            EXPECT_EQ(obj.m_treeNodes.GetAt(0)->GetItem().GetText(), L"New") << c.kind;
        }
    }
}

TEST_F(TreePresence, AnObjectWithTwoParentsStandsUnderBoth)
{
    CObj& g1 = Add(kGroup, L"G1");
    CObj& g2 = Add(kGroup, L"G2");
    CObj& g3 = Add(kGroup, L"G3", {&g1, &g2});
    EXPECT_EQ(Outline(Own(kGroup).m_tree), (Rows{L"G1", L"  G3", L"G2", L"  G3"}));
    EXPECT_EQ(Outline(studentsByGroups), (Rows{L"G1", L"  G3", L"G2", L"  G3"}));
    EXPECT_EQ(g3.m_treeNodes.GetCount(), 6);
    EXPECT_TRUE(NodeIn(g1, Own(kGroup))->GetItem().IsCellBold(0));

    // Taking the object out deletes its nodes and refreshes the parents they leave.
    Own(kGroup).Remove(&g3, true);
    EXPECT_EQ(Outline(Own(kGroup).m_tree), (Rows{L"G1", L"G2"}));
    EXPECT_EQ(Outline(teachersByGroups), (Rows{L"G1", L"G2"}));
    EXPECT_FALSE(NodeIn(g1, Own(kGroup))->GetItem().IsCellBold(0));
}

TEST_F(TreePresence, ChildrenOfARemovedObjectMoveToTheirOtherParentsOrTheTop)
{
    CObj& g1 = Add(kGroup, L"G1");
    CObj& g2 = Add(kGroup, L"G2");
    Add(kGroup, L"Shared", {&g1, &g2});
    Add(kGroup, L"Own", {&g1});
    Own(kGroup).Remove(&g1, true);
    EXPECT_EQ(Outline(Own(kGroup).m_tree), (Rows{L"G2", L"  Shared", L"Own"}));
    EXPECT_EQ(Outline(studentsByGroups), (Rows{L"G2", L"  Shared", L"Own"}));
}

TEST_F(TreePresence, ANewParentMovesTheNodesToTheirPlaceInOrder)
{
    CObj& g1 = Add(kGroup, L"G1", {}, 1);
    CObj& g2 = Add(kGroup, L"G2", {}, 2);
    Add(kGroup, L"Early", {&g2}, 3);
    Add(kGroup, L"Late", {&g2}, 20);
    CObj& moved = Add(kGroup, L"Moved", {&g1}, 10);
    moved.SetPropertyValue(CObjProperty(kPropParents, CObjPropertyValue(CDataObjs(g2.m_selfRef))));
    EXPECT_EQ(Outline(Own(kGroup).m_tree), (Rows{L"G1", L"G2", L"  Early", L"  Moved", L"  Late"}));
    EXPECT_EQ(Outline(teachersByGroups), (Rows{L"G1", L"G2", L"  Early", L"  Moved", L"  Late"}));
    EXPECT_EQ(moved.m_treeNodes.GetCount(), 3);
}

TEST_F(TreePresence, APropertyChangeRefreshesEveryNode)
{
    CObj& g1 = Add(kGroup, L"G1");
    test::TestTreeControl own(Own(kGroup).m_tree);
    test::TestTreeControl extra(studentsByGroups);
    g1.SetPropertyValue(CObjProperty(kPropName, CObjPropertyValue(L"Renamed")));
    EXPECT_EQ(Outline(Own(kGroup).m_tree), (Rows{L"Renamed"}));
    EXPECT_EQ(Outline(teachersByGroups), (Rows{L"Renamed"}));
    EXPECT_EQ(own.m_log, (Rows{L"changed Renamed"}));
    EXPECT_EQ(extra.m_log, (Rows{L"changed Renamed"}));

    own.m_log.clear();
    Own(kGroup).RefreshTreeNodes();
    EXPECT_EQ(own.m_log, (Rows{L"changed Renamed"}));
}

TEST_F(TreePresence, DeletingHidesTheNodesAndRestoringShowsThem)
{
    CObj& g1 = Add(kGroup, L"G1");
    CObj& g2 = Add(kGroup, L"G2", {&g1});
    g2.SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(true)));
    EXPECT_EQ(Outline(Own(kGroup).m_tree), (Rows{L"G1", L"  G2 (hidden)"}));
    EXPECT_EQ(Outline(studentsByGroups), (Rows{L"G1", L"  G2 (hidden)"}));
    g2.SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(false)));
    EXPECT_EQ(Outline(Own(kGroup).m_tree), (Rows{L"G1", L"  G2"}));
    EXPECT_EQ(Outline(studentsByGroups), (Rows{L"G1", L"  G2"}));
}

TEST_F(TreePresence, MovingInTheOwnTreeSwapsOrderNumbers)
{
    CObj& t1 = Add(kTeacher, L"T1", {}, 1);
    CObj& t2 = Add(kTeacher, L"T2", {}, 2);
    CObj& t3 = Add(kTeacher, L"T3", {}, 3);
    Own(kTeacher).SetModified(false);
    t3.UpdateTreeNodes(true, nullptr);
    EXPECT_EQ(Outline(Own(kTeacher).m_tree), (Rows{L"T1", L"T3", L"T2"}));
    EXPECT_EQ(Outline(teachersBySubjects), (Rows{L"T1", L"T3", L"T2"}));
    EXPECT_EQ(t3.m_order, 2);
    EXPECT_EQ(t2.m_order, 3);
    EXPECT_TRUE(Own(kTeacher).IsModified());

    // Past a hidden sibling to the next shown one; in another tree the numbers stay.
    t1.SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(true)));
    t2.MoveTreeNode(true, &teachersByGroups, t2.FindTreeNode(&teachersByGroups));
    EXPECT_EQ(Outline(teachersByGroups), (Rows{L"T1 (hidden)", L"T2", L"T3"}));
    EXPECT_EQ(t2.m_order, 3);
    t2.MoveTreeNode(true, &Own(kTeacher).m_tree, NodeIn(t2, Own(kTeacher)));
    EXPECT_EQ(Outline(Own(kTeacher).m_tree), (Rows{L"T1 (hidden)", L"T2", L"T3"}));
    EXPECT_EQ(t2.m_order, 2);
    EXPECT_EQ(t3.m_order, 3);
    // Nothing to pass: nothing moves.
    t2.MoveTreeNode(true, &Own(kTeacher).m_tree, NodeIn(t2, Own(kTeacher)));
    EXPECT_EQ(t2.m_order, 2);
}

TEST_F(TreePresence, ActivitiesMoveWithoutChangingTheirNumbers)
{
    CObj& a1 = Add(kActivity, L"A1", {}, 1);
    CObj& a2 = Add(kActivity, L"A2", {}, 2);
    a2.MoveTreeNode(true, &Own(kActivity).m_tree, NodeIn(a2, Own(kActivity)));
    EXPECT_EQ(Outline(Own(kActivity).m_tree), (Rows{L"A2", L"A1"}));
    EXPECT_EQ(a1.m_order, 1);
    EXPECT_EQ(a2.m_order, 2);
}

TEST_F(TreePresence, SiblingsAreReadFromTheFirstNode)
{
    CObj& t1 = Add(kTeacher, L"T1");
    CObj& t2 = Add(kTeacher, L"T2");
    CObj& t3 = Add(kTeacher, L"T3");
    t1.SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(true)));
    t2.SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(true)));
    EXPECT_TRUE(t1.GetNextSibling().IsSame(t3.m_selfRef));
    EXPECT_TRUE(t3.GetPrevSibling().IsNull());
    EXPECT_TRUE(t3.GetFirstSibling().IsSame(t1.m_selfRef));
    EXPECT_TRUE(t3.GetNextSibling().IsNull());

    t3.RemoveFromTrees(true);
    EXPECT_TRUE(t3.GetFirstSibling().IsNull());
    EXPECT_FALSE(t3.HasVisibleNode());
    EXPECT_TRUE(t2.FindTreeNode(&teachersByGroups) != nullptr);
    t2.RemoveFromTree(&teachersByGroups);
    EXPECT_EQ(t2.FindTreeNode(&teachersByGroups), nullptr);
    EXPECT_EQ(t2.m_treeNodes.GetCount(), 2);
}

TEST_F(TreePresence, ALooseObjectEntersNoTree)
{
    CObj loose(kGroup);
    loose.InsertInTrees(nullptr, false, false);
    loose.InsertInTree(&Own(kGroup).m_tree, nullptr, false, false);
    EXPECT_TRUE(loose.m_treeNodes.IsEmpty());
    EXPECT_EQ(Own(kGroup).m_tree.GetRoot()->GetFirstChild(), nullptr);
}

}  // namespace
