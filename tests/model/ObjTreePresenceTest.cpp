/*
 * Checks how objects get their nodes in the trees of the collections and how the nodes follow when
 * objects are removed, renamed, given other parents, hidden or moved. The fixture prepares the
 * columns of each collection's own tree and registers five further trees with the teachers and the
 * students. Adding an object to its collection enters it in the trees that show its kind, once
 * under each parent. The tests then compare outlines, in which a child is indented by two spaces
 * and a hidden node is marked, along with node counts and order numbers.
 */
#include "foundation/data/DataTree.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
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

// The collections of the resource and calendar kinds, each with a name column, and the further trees
// of the teachers (by groups, by subjects) and the students (by groups, by subjects twice).
class TreePresence : public testing::Test {
protected:
    // Columns are set up before any object exists, so the nodes made later have a name cell from
    // which the outlines can be read.
    TreePresence()
    {
        for (int kind : {kKindTeacher, kKindGroup, kKindRoom, kKindStudent, kKindSubject, kKindActivity, kKindWeek,
                         kKindDay, kKindTerm}) {
            CObjs& objs = school.Collection(kind);
            test::AddSchemaRow(objs, kPropName, L"Name", -1, L"100%");
            objs.InitColumns(&objs.m_tree);
        }
        for (CDataTree* tree : {&teachersByGroups, &teachersBySubjects})
            Enter(kKindTeacher, *tree);
        for (CDataTree* tree : {&studentsByGroups, &studentsBySubjects, &studentsBySubjectsToo})
            Enter(kKindStudent, *tree);
    }

    // Registers the tree with the collection and gives it that collection's columns. Further trees
    // of one collection receive their nodes in the order in which they are entered here.
    void Enter(int kind, CDataTree& tree)
    {
        school.Collection(kind).m_trees.Add(&tree);
        school.Collection(kind).InitColumns(&tree);
    }

    // The parents are set before the object goes into its collection, so its nodes can be placed
    // under theirs at once. The collection keeps the new object; nothing here deletes it.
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

    // Searches only the collection's own tree; for a further tree the tests call FindTreeNode
    // themselves.
    static CDataTreeNode* NodeIn(CObj& obj, CObjs& objs) { return obj.FindTreeNode(&objs.m_tree); }

    CObjs& Own(int kind) { return school.Collection(kind); }

    // Declared before the trees, because their initialisers take pointers to its collections.
    test::TestInstitution school;
    CDataTree teachersByGroups{&school.Collection(kKindTeacher), 0};
    CDataTree teachersBySubjects{&school.Collection(kKindTeacher), 0};
    CDataTree studentsByGroups{&school.Collection(kKindStudent), 0};
    CDataTree studentsBySubjects{&school.Collection(kKindStudent), 0};
    CDataTree studentsBySubjectsToo{&school.Collection(kKindStudent), 0};
};

TEST_F(TreePresence, AnObjectEntersEveryTreeThatShowsItsKind)
{
    struct Case {
        int kind;
        std::vector<const CDataTree*> trees;
    };
    // The order within a list counts as well, since the vectors are compared element by element: a
    // week gets its node in the days' tree before the one in its own. Groups and subjects also
    // appear in the trees that arrange teachers or students by them.
    const std::vector<Case> cases = {
        {kKindTeacher, {&Own(kKindTeacher).m_tree, &teachersByGroups, &teachersBySubjects}},
        {kKindGroup, {&Own(kKindGroup).m_tree, &studentsByGroups, &teachersByGroups}},
        {kKindRoom, {&Own(kKindRoom).m_tree}},
        {kKindStudent, {&Own(kKindStudent).m_tree, &studentsByGroups, &studentsBySubjects, &studentsBySubjectsToo}},
        {kKindSubject, {&Own(kKindSubject).m_tree, &studentsBySubjects, &studentsBySubjectsToo, &teachersBySubjects}},
        {kKindActivity, {&Own(kKindActivity).m_tree}},
        {kKindWeek, {&Own(kKindDay).m_tree, &Own(kKindWeek).m_tree}},
        {kKindTerm, {&Own(kKindDay).m_tree, &Own(kKindWeek).m_tree, &Own(kKindTerm).m_tree}},
        {30, {}},  // cell properties: in no tree
    };
    for (const Case& c : cases) {
        const CObj& obj = Add(c.kind, L"New");
        std::vector<const CDataTree*> trees;
        for (int i = 0; i < obj.m_treeNodes.GetCount(); ++i)
            trees.push_back(static_cast<const CDataTree*>(obj.m_treeNodes.GetAt(i)->GetTree()));
        EXPECT_EQ(trees, c.trees) << c.kind;
        // An object of kind 30 has no nodes, so there is no first one to read.
        if (!obj.m_treeNodes.IsEmpty()) {
            EXPECT_EQ(obj.m_treeNodes.GetAt(0)->GetItem().GetText(), L"New") << c.kind;
        }
    }
}

TEST_F(TreePresence, AnObjectWithTwoParentsStandsUnderBoth)
{
    CObj& g1 = Add(kKindGroup, L"G1");
    CObj& g2 = Add(kKindGroup, L"G2");
    CObj& g3 = Add(kKindGroup, L"G3", {&g1, &g2});
    EXPECT_EQ(Outline(Own(kKindGroup).m_tree), (Rows{L"G1", L"  G3", L"G2", L"  G3"}));
    EXPECT_EQ(Outline(studentsByGroups), (Rows{L"G1", L"  G3", L"G2", L"  G3"}));
    // Three trees show groups, and G3 has a node under each of its two parents in every one of
    // them: 3 * 2 = 6.
    EXPECT_EQ(g3.m_treeNodes.GetCount(), 6);
    // The name of a node is bold while it has children; after the removal of G3 the same cell must
    // be plain again.
    EXPECT_TRUE(NodeIn(g1, Own(kKindGroup))->GetItem().IsCellBold(0));

    // Taking the object out deletes its nodes and refreshes the parents they leave.
    Own(kKindGroup).Remove(&g3, true);
    EXPECT_EQ(Outline(Own(kKindGroup).m_tree), (Rows{L"G1", L"G2"}));
    EXPECT_EQ(Outline(teachersByGroups), (Rows{L"G1", L"G2"}));
    EXPECT_FALSE(NodeIn(g1, Own(kKindGroup))->GetItem().IsCellBold(0));
}

TEST_F(TreePresence, ChildrenOfARemovedObjectMoveToTheirOtherParentsOrTheTop)
{
    CObj& g1 = Add(kKindGroup, L"G1");
    CObj& g2 = Add(kKindGroup, L"G2");
    Add(kKindGroup, L"Shared", {&g1, &g2});
    Add(kKindGroup, L"Own", {&g1});
    Own(kKindGroup).Remove(&g1, true);
    // Shared keeps its place under G2. Own had no parent but G1, so it goes to the top level, here
    // behind G2.
    EXPECT_EQ(Outline(Own(kKindGroup).m_tree), (Rows{L"G2", L"  Shared", L"Own"}));
    EXPECT_EQ(Outline(studentsByGroups), (Rows{L"G2", L"  Shared", L"Own"}));
}

TEST_F(TreePresence, ANewParentMovesTheNodesToTheirPlaceInOrder)
{
    // The order numbers are chosen so that Moved, with 10, belongs between Early with 3 and Late
    // with 20; appending its node at the end would fail.
    CObj& g1 = Add(kKindGroup, L"G1", {}, 1);
    CObj& g2 = Add(kKindGroup, L"G2", {}, 2);
    Add(kKindGroup, L"Early", {&g2}, 3);
    Add(kKindGroup, L"Late", {&g2}, 20);
    CObj& moved = Add(kKindGroup, L"Moved", {&g1}, 10);
    // The value replaces the whole list of parents, so G1 is dropped as G2 comes in.
    moved.SetPropertyValue(CObjProperty(kPropParents, CObjPropertyValue(CDataObjs(g2.m_selfRef))));
    EXPECT_EQ(Outline(Own(kKindGroup).m_tree), (Rows{L"G1", L"G2", L"  Early", L"  Moved", L"  Late"}));
    EXPECT_EQ(Outline(teachersByGroups), (Rows{L"G1", L"G2", L"  Early", L"  Moved", L"  Late"}));
    // One node for each of the three trees: those under G1 are gone and not merely joined by new
    // ones.
    EXPECT_EQ(moved.m_treeNodes.GetCount(), 3);
}

TEST_F(TreePresence, APropertyChangeRefreshesEveryNode)
{
    CObj& g1 = Add(kKindGroup, L"G1");
    // The controls are attached after G1 was added, so their logs start with the renaming. Each
    // must report its node exactly once.
    test::TestTreeControl own(Own(kKindGroup).m_tree);
    test::TestTreeControl extra(studentsByGroups);
    g1.SetPropertyValue(CObjProperty(kPropName, CObjPropertyValue(L"Renamed")));
    EXPECT_EQ(Outline(Own(kKindGroup).m_tree), (Rows{L"Renamed"}));
    EXPECT_EQ(Outline(teachersByGroups), (Rows{L"Renamed"}));
    EXPECT_EQ(own.m_log, (Rows{L"changed Renamed"}));
    EXPECT_EQ(extra.m_log, (Rows{L"changed Renamed"}));

    // Emptied so that the next entry can come only from RefreshTreeNodes, which reports the node
    // although no value has changed.
    own.m_log.clear();
    Own(kKindGroup).RefreshTreeNodes();
    EXPECT_EQ(own.m_log, (Rows{L"changed Renamed"}));
}

TEST_F(TreePresence, DeletingHidesTheNodesAndRestoringShowsThem)
{
    CObj& g1 = Add(kKindGroup, L"G1");
    CObj& g2 = Add(kKindGroup, L"G2", {&g1});
    // Setting the property differs from Remove: the object stays in its collection and its nodes
    // stay in place under G1, only hidden. Restoring can therefore show the same places again.
    g2.SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(true)));
    EXPECT_EQ(Outline(Own(kKindGroup).m_tree), (Rows{L"G1", L"  G2 (hidden)"}));
    EXPECT_EQ(Outline(studentsByGroups), (Rows{L"G1", L"  G2 (hidden)"}));
    g2.SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(false)));
    EXPECT_EQ(Outline(Own(kKindGroup).m_tree), (Rows{L"G1", L"  G2"}));
    EXPECT_EQ(Outline(studentsByGroups), (Rows{L"G1", L"  G2"}));
}

TEST_F(TreePresence, MovingInTheOwnTreeSwapsOrderNumbers)
{
    CObj& t1 = Add(kKindTeacher, L"T1", {}, 1);
    CObj& t2 = Add(kKindTeacher, L"T2", {}, 2);
    CObj& t3 = Add(kKindTeacher, L"T3", {}, 3);
    // Adding the teachers may have left the collection modified; cleared here, the flag checked
    // below can come only from the move.
    Own(kKindTeacher).SetModified(false);
    // With true the node goes up. T3 changes places with T2, and as this is done by exchanging the
    // order numbers 3 and 2, the other tree shows the new order too.
    t3.UpdateTreeNodes(true, nullptr);
    EXPECT_EQ(Outline(Own(kKindTeacher).m_tree), (Rows{L"T1", L"T3", L"T2"}));
    EXPECT_EQ(Outline(teachersBySubjects), (Rows{L"T1", L"T3", L"T2"}));
    EXPECT_EQ(t3.m_order, 2);
    EXPECT_EQ(t2.m_order, 3);
    EXPECT_TRUE(Own(kKindTeacher).IsModified());

    // Past a hidden sibling to the next shown one; in another tree the numbers stay.
    t1.SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(true)));
    t2.MoveTreeNode(true, &teachersByGroups, t2.FindTreeNode(&teachersByGroups));
    EXPECT_EQ(Outline(teachersByGroups), (Rows{L"T1 (hidden)", L"T2", L"T3"}));
    // In the further tree T2 has passed T3, yet it keeps the number 3 that it got from the first
    // move. Only the move in the own tree below exchanges it for T3's 2.
    EXPECT_EQ(t2.m_order, 3);
    t2.MoveTreeNode(true, &Own(kKindTeacher).m_tree, NodeIn(t2, Own(kKindTeacher)));
    EXPECT_EQ(Outline(Own(kKindTeacher).m_tree), (Rows{L"T1 (hidden)", L"T2", L"T3"}));
    EXPECT_EQ(t2.m_order, 2);
    EXPECT_EQ(t3.m_order, 3);
    // Nothing to pass: nothing moves.
    t2.MoveTreeNode(true, &Own(kKindTeacher).m_tree, NodeIn(t2, Own(kKindTeacher)));
    // Above T2 stands only the hidden T1, which is no place to move to, so T2 does not take its
    // number 1.
    EXPECT_EQ(t2.m_order, 2);
}

TEST_F(TreePresence, ActivitiesMoveWithoutChangingTheirNumbers)
{
    CObj& a1 = Add(kKindActivity, L"A1", {}, 1);
    CObj& a2 = Add(kKindActivity, L"A2", {}, 2);
    // The same call in the own tree that exchanges the numbers of teachers moves just the node for
    // an activity, so tree order and order numbers may differ here.
    a2.MoveTreeNode(true, &Own(kKindActivity).m_tree, NodeIn(a2, Own(kKindActivity)));
    EXPECT_EQ(Outline(Own(kKindActivity).m_tree), (Rows{L"A2", L"A1"}));
    EXPECT_EQ(a1.m_order, 1);
    EXPECT_EQ(a2.m_order, 2);
}

TEST_F(TreePresence, SiblingsAreReadFromTheFirstNode)
{
    CObj& t1 = Add(kKindTeacher, L"T1");
    CObj& t2 = Add(kKindTeacher, L"T2");
    CObj& t3 = Add(kKindTeacher, L"T3");
    t1.SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(true)));
    t2.SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(true)));
    // Next and previous pass over hidden nodes: from T1 the hidden T2 is skipped, and before T3
    // nothing is left. The first sibling is taken even when it is hidden, so T3 gets T1.
    EXPECT_TRUE(t1.GetNextSibling().IsSame(t3.m_selfRef));
    EXPECT_TRUE(t3.GetPrevSibling().IsNull());
    EXPECT_TRUE(t3.GetFirstSibling().IsSame(t1.m_selfRef));
    EXPECT_TRUE(t3.GetNextSibling().IsNull());

    t3.RemoveFromTrees(true);
    // Siblings are found through the object's nodes, so an object without nodes has none, although
    // it is still in its collection.
    EXPECT_TRUE(t3.GetFirstSibling().IsNull());
    EXPECT_FALSE(t3.HasVisibleNode());
    EXPECT_TRUE(t2.FindTreeNode(&teachersByGroups) != nullptr);
    t2.RemoveFromTree(&teachersByGroups);
    EXPECT_EQ(t2.FindTreeNode(&teachersByGroups), nullptr);
    // Only the node in the given tree goes; those in the own tree and in the tree by subjects
    // remain.
    EXPECT_EQ(t2.m_treeNodes.GetCount(), 2);
}

TEST_F(TreePresence, ALooseObjectEntersNoTree)
{
    // This group is never added to a collection, and both ways of inserting must then do nothing.
    // A node left behind would refer to an object that ends with this test.
    CObj loose(kKindGroup);
    loose.InsertInTrees(nullptr, false, false);
    loose.InsertInTree(&Own(kKindGroup).m_tree, nullptr, false, false);
    EXPECT_TRUE(loose.m_treeNodes.IsEmpty());
    EXPECT_EQ(Own(kKindGroup).m_tree.GetRoot()->GetFirstChild(), nullptr);
}

}  // namespace
