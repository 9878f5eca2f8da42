/*
 * Checks the tree template by calling it directly and comparing the outcome with lists and numbers
 * worked out by hand. Nodes mostly carry an int; they are handed over as unique pointers and then
 * used through the raw pointers that linking returns, which stay usable only until the node or one
 * of its ancestors is deleted. The central concern is the set of counters kept in each node: a
 * recursive recount derives them again from the children, and several tests compare the two after
 * changing the tree. The last test does this over two thousand random operations.
 */
#include "foundation/data/DataTreeT.h"

#include "foundation/data/DataObj.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using Tree = CDataTreeT<int>;
using IntNode = Tree::Node;

// A tree whose nodes carry a number, with the owner's pending mark within reach.
class NumberTree : public Tree {
public:
    using Tree::SetChildrenPending;

    // The node is built for this tree before it is linked, because LinkNode refuses a node made
    // for another one. Ownership passes to the tree. The result is null when the parent belongs to
    // another tree, and then nothing has been added.
    IntNode* Add(int value, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST)
    {
        auto node = std::make_unique<IntNode>(this);
        node->GetItem() = value;
        return LinkNode(std::move(node), parent, after);
    }
};

std::vector<int> ChildrenOf(const IntNode* parent)
{
    std::vector<int> values;
    for (const IntNode* child = parent->GetFirstChild(); child != nullptr; child = child->GetNext())
        values.push_back(child->GetItem());
    return values;
}

// Starts at the root's first child, so the root's own value is left out. The walk enters collapsed
// nodes too, because the last argument, which would keep it out of them, is false.
std::vector<int> PreOrder(const IntNode* root)
{
    std::vector<int> values;
    for (const IntNode* node = root->GetFirstChild(); node != nullptr; node = node->GetNextNode(nullptr, true, false))
        values.push_back(node->GetItem());
    return values;
}

// The order of the fields matters: expected values are written as plain lists such as {3, 0, 3, 3,
// 3, 3}, and CountersOf fills the fields by position.
struct Counters {
    int childCount = 0;
    int grandchildCount = 0;
    int descendantCount = 0;
    int rowsBelow = 0;
    int visibleChildren = 0;
    int availableBelow = 0;
    bool operator==(const Counters&) const = default;
};

Counters CountersOf(const IntNode* node)
{
    return {node->GetChildCount(), node->GetGrandchildCount(), node->GetDescendantCount(),
            node->GetRowsBelow(),  node->GetVisibleChildren(), node->GetAvailableBelow()};
}

// The counters by their definitions, from the children up.
Counters Recount(const IntNode* node)
{
    // Does not suit a tree with a pending mark: such a mark raises the child count but not the
    // descendant count, while here each child raises both.
    Counters counters;
    for (const IntNode* child = node->GetFirstChild(); child != nullptr; child = child->GetNext()) {
        const Counters below = Recount(child);
        const int own = child->IsVisible() ? 1 : 0;
        counters.childCount += 1;
        counters.grandchildCount += below.childCount;
        counters.descendantCount += 1 + below.descendantCount;
        // A collapsed child keeps the rows below it out of the sum. A hidden expanded one adds no
        // row of its own but passes on those below: with two plain children it gives 0 + 2 = 2.
        counters.rowsBelow += own + (child->IsExpanded() ? below.rowsBelow : 0);
        counters.visibleChildren += own;
        // Being collapsed takes nothing away here: a visible collapsed child with two plain
        // children gives 1 + 2 = 3. The part below is lost only if the child is both hidden and
        // collapsed.
        counters.availableBelow += own + (child->IsExpanded() || child->IsVisible() ? below.availableBelow : 0);
    }
    return counters;
}

// The root needs its own check because the walk begins below it. Each node is recounted from its
// own children, so a wrong counter is reported at the node that holds it as well as where it
// spreads upwards.
void ExpectCountersRight(const Tree& tree)
{
    const IntNode* root = tree.GetRoot();
    EXPECT_EQ(CountersOf(root), Recount(root)) << "root";
    for (const IntNode* node = root->GetFirstChild(); node != nullptr; node = node->GetNextNode(nullptr, true, false))
        EXPECT_EQ(CountersOf(node), Recount(node)) << "node " << node->GetItem();
}

// The root is not visible, so it is no row itself, yet it is expanded, so that its children count
// as rows without a call to SetExpanded.
TEST(DataTreeT, NewTreeIsEmpty)
{
    NumberTree tree;
    EXPECT_EQ(CountersOf(tree.GetRoot()), Counters{});
    EXPECT_EQ(tree.GetChangeCounter(), 0);
    EXPECT_FALSE(tree.GetRoot()->IsVisible());
    EXPECT_TRUE(tree.GetRoot()->IsExpanded());
}

TEST(DataTreeT, TopLevelNodesAreRowsOfTheRoot)
{
    NumberTree tree;
    for (int value : {1, 2, 3})
        tree.Add(value);
    EXPECT_EQ(CountersOf(tree.GetRoot()), (Counters{3, 0, 3, 3, 3, 3}));
    EXPECT_EQ(tree.GetChangeCounter(), 3);
}

// The steps run on one tree, each starting from the state the previous one left. The last repeats
// the first: going from 0 available rows back to 3 works only if the group kept its own counters
// while it was cut off. The descendant count ignores both states and stays 3.
TEST(DataTreeT, HidingAndExpandingDecideWhatCountsAsRows)
{
    NumberTree tree;
    IntNode* group = tree.Add(1);
    tree.Add(11, group);
    tree.Add(12, group);
    const IntNode* root = tree.GetRoot();

    struct Step {
        bool hidden;
        bool expanded;
        int rowsBelow;
        int availableBelow;
    };
    // A visible collapsed node is one row with its children available; a hidden expanded one leaves
    // its children in its place; a hidden collapsed one cuts off its whole sub-tree.
    const Step steps[] = {
        {false, false, 1, 3},
        {false, true, 3, 3},
        {true, true, 2, 2},
        {true, false, 0, 0},
        {false, false, 1, 3},
    };
    for (const Step& step : steps) {
        tree.SetHidden(group, step.hidden);
        tree.SetExpanded(group, step.expanded);
        EXPECT_EQ(root->GetRowsBelow(), step.rowsBelow) << step.hidden << step.expanded;
        EXPECT_EQ(root->GetAvailableBelow(), step.availableBelow) << step.hidden << step.expanded;
        EXPECT_EQ(root->GetDescendantCount(), 3);
    }
}

TEST(DataTreeT, OnlyStructuralChangesRaiseTheChangeCounter)
{
    NumberTree tree;
    IntNode* a = tree.Add(1);
    tree.Add(11, a);
    IntNode* b = tree.Add(2);
    ASSERT_EQ(tree.GetChangeCounter(), 3);

    tree.SetExpanded(a, true);
    tree.ExpandAll(false);
    EXPECT_EQ(tree.GetChangeCounter(), 3);
    // The node is already visible, so this call changes nothing and is not counted.
    tree.SetHidden(a, false);
    EXPECT_EQ(tree.GetChangeCounter(), 3);
    tree.SetHidden(a, true);
    EXPECT_EQ(tree.GetChangeCounter(), 4);
    // A successful move counts twice, from 4 to 6.
    EXPECT_TRUE(tree.MoveNode(b, a, TVI_FIRST));
    EXPECT_EQ(tree.GetChangeCounter(), 6);
    tree.DeleteNode(b, true);
    EXPECT_EQ(tree.GetChangeCounter(), 7);
    // Only 1 and its child 11 are left, yet the counter rises by three, from 7 to 10: one more
    // than the number of nodes deleted.
    tree.DeleteAll();
    EXPECT_EQ(tree.GetChangeCounter(), 10);
    EXPECT_EQ(CountersOf(tree.GetRoot()), Counters{});
}

// Each case inserts a node with the value 0 and deletes it again, so each starts from the
// top-level order 1, 2. A position that cannot be used, such as a node of another tree, does not
// make the insertion fail; the node goes to the end.
TEST(DataTreeT, InsertPositionsFollowTheTreeViewConvention)
{
    NumberTree other;
    IntNode* foreign = other.Add(99);

    NumberTree tree;
    IntNode* a = tree.Add(1);
    IntNode* b = tree.Add(2);
    IntNode* b1 = tree.Add(21, b);
    IntNode* b11 = tree.Add(211, b1);

    struct Case {
        const char* what;
        HTREEITEM after;
        std::vector<int> children;
    };
    const Case cases[] = {
        {"first", TVI_FIRST, {0, 1, 2}},
        {"last", TVI_LAST, {1, 2, 0}},
        {"null is last", nullptr, {1, 2, 0}},
        {"after a sibling", a, {1, 0, 2}},
        {"after the parent itself", tree.GetRoot(), {0, 1, 2}},
        {"the root handle", TVI_ROOT, {0, 1, 2}},
        {"after a grandchild: after its top-level ancestor", b11, {1, 2, 0}},
        {"after a node of another tree", foreign, {1, 2, 0}},
    };
    for (const Case& c : cases) {
        IntNode* inserted = tree.Add(0, TVI_ROOT, c.after);
        EXPECT_EQ(ChildrenOf(tree.GetRoot()), c.children) << c.what;
        tree.DeleteNode(inserted, true);
    }
    // The case with the grandchild 211 as its position must not have put the new node below 2; its
    // only child is still 21.
    EXPECT_EQ(ChildrenOf(b), std::vector<int>{21});
    ExpectCountersRight(tree);
}

// Node 111 lies below 11, which is not the last child of the parent. The result 11, 0, 12
// therefore tells "after the ancestor" apart from "at the end", which would give 11, 12, 0.
TEST(DataTreeT, InsertingAfterAGrandchildOfTheParentGoesAfterItsAncestor)
{
    NumberTree tree;
    IntNode* a = tree.Add(1);
    IntNode* a1 = tree.Add(11, a);
    tree.Add(12, a);
    IntNode* a11 = tree.Add(111, a1);
    tree.Add(0, a, a11);
    EXPECT_EQ(ChildrenOf(a), (std::vector<int>{11, 0, 12}));
}

// Covers the calls that take a node, a parent or a new node from elsewhere. They report failure by
// false or null where they return something, and leave both trees as they were.
TEST(DataTreeT, NodesAndParentsOfAnotherTreeAreLeftAlone)
{
    NumberTree tree;
    tree.Add(1);
    NumberTree other;
    IntNode* foreign = other.Add(2);
    other.Add(21, foreign);
    const int changes = other.GetChangeCounter();

    tree.DeleteNode(foreign, true);
    tree.SetHidden(foreign, true);
    tree.SetExpanded(foreign, true);
    EXPECT_FALSE(tree.MoveNode(foreign, TVI_ROOT, TVI_LAST));
    EXPECT_EQ(tree.MoveNodeUp(foreign), nullptr);
    EXPECT_EQ(tree.Add(3, foreign), nullptr);
    EXPECT_EQ(tree.LinkNode(std::make_unique<IntNode>(&other), TVI_ROOT, TVI_LAST), nullptr);

    EXPECT_EQ(PreOrder(other.GetRoot()), (std::vector<int>{2, 21}));
    // Node 2 is visible and collapsed with one child: one child, one grandchild and two
    // descendants of the root, but one row, one visible child and two available nodes.
    EXPECT_EQ(CountersOf(other.GetRoot()), (Counters{1, 1, 2, 1, 1, 2}));
    EXPECT_EQ(other.GetChangeCounter(), changes);
    EXPECT_TRUE(foreign->IsVisible());
    EXPECT_FALSE(foreign->IsExpanded());
    EXPECT_EQ(PreOrder(tree.GetRoot()), std::vector<int>{1});
}

TEST(DataTreeT, MovingKeepsTheSubtreeAndRefusesACycle)
{
    NumberTree tree;
    IntNode* a = tree.Add(1);
    IntNode* a1 = tree.Add(11, a);
    tree.Add(111, a1);
    IntNode* b = tree.Add(2);
    tree.SetExpanded(a1, true);

    // A node can go neither below its own descendant nor below itself, and the root cannot be
    // moved at all. The order checked afterwards shows that a refused move has not unlinked
    // anything.
    EXPECT_FALSE(tree.MoveNode(a, a1, TVI_LAST));
    EXPECT_FALSE(tree.MoveNode(a, a, TVI_LAST));
    EXPECT_FALSE(tree.MoveNode(tree.GetRoot(), b, TVI_LAST));
    EXPECT_EQ(PreOrder(tree.GetRoot()), (std::vector<int>{1, 11, 111, 2}));

    // Node 11 takes 111 along and stays expanded. Its level is 1 under either parent, as top-level
    // nodes have level 0.
    EXPECT_TRUE(tree.MoveNode(a1, b, TVI_FIRST));
    EXPECT_EQ(PreOrder(tree.GetRoot()), (std::vector<int>{1, 2, 11, 111}));
    EXPECT_TRUE(a1->IsExpanded());
    EXPECT_EQ(a1->GetLevel(), 1);
    ExpectCountersRight(tree);
}

TEST(DataTreeT, MovingUpAndDownPassesTheNearestVisibleSibling)
{
    NumberTree tree;
    IntNode* a = tree.Add(1);
    IntNode* b = tree.Add(2);
    IntNode* c = tree.Add(3);
    IntNode* d = tree.Add(4);
    tree.SetHidden(b, true);

    // The order is 1, 2, 3, 4 with 2 hidden. Moving 3 up skips 2 and puts it before 1, the nearest
    // visible sibling, which is also the return value. Null means there was no visible sibling to
    // pass and the order is unchanged.
    EXPECT_EQ(tree.MoveNodeUp(c), a);
    EXPECT_EQ(ChildrenOf(tree.GetRoot()), (std::vector<int>{3, 1, 2, 4}));
    EXPECT_EQ(tree.MoveNodeUp(c), nullptr);
    // From 3, 1, 2, 4 the node 1 again skips the hidden 2 and lands behind 4.
    EXPECT_EQ(tree.MoveNodeDown(a), d);
    EXPECT_EQ(ChildrenOf(tree.GetRoot()), (std::vector<int>{3, 2, 4, 1}));
    EXPECT_EQ(tree.MoveNodeDown(a), nullptr);

    // The first visible child with only hidden siblings before it stays.
    EXPECT_EQ(tree.MoveNodeUp(c), nullptr);
    // With 3 at the end the hidden 2 leads the list, which makes 4 the first visible child. Moving
    // 4 up must then do nothing, although a sibling stands before it.
    tree.MoveNode(c, TVI_ROOT, TVI_LAST);
    EXPECT_EQ(ChildrenOf(tree.GetRoot()), (std::vector<int>{2, 4, 1, 3}));
    EXPECT_EQ(tree.MoveNodeUp(d), nullptr);
    EXPECT_EQ(ChildrenOf(tree.GetRoot()), (std::vector<int>{2, 4, 1, 3}));
    ExpectCountersRight(tree);
}

// The full order is 1, 11, 111, 12, 2. The first argument bounds the walk: it may not leave that
// node's sub-tree, nor return the node itself. The last one keeps the walk out of collapsed nodes.
TEST(DataTreeT, WalksInPreOrderWithinTheStopNode)
{
    NumberTree tree;
    IntNode* a = tree.Add(1);
    IntNode* a1 = tree.Add(11, a);
    IntNode* a2 = tree.Add(12, a);
    IntNode* a11 = tree.Add(111, a1);
    IntNode* b = tree.Add(2);

    EXPECT_EQ(a->GetNextNode(nullptr, true, false), a1);
    EXPECT_EQ(a->GetNextNode(nullptr, true, true), b);  // collapsed
    EXPECT_EQ(a11->GetNextNode(nullptr, true, false), a2);
    EXPECT_EQ(a11->GetNextNode(a1, true, false), nullptr);
    EXPECT_EQ(a2->GetNextNode(a, true, false), nullptr);
    EXPECT_EQ(b->GetNextNode(nullptr, true, false), nullptr);

    EXPECT_EQ(b->GetPrevNode(nullptr, true, false), a2);
    EXPECT_EQ(a2->GetPrevNode(nullptr, true, false), a11);
    EXPECT_EQ(a2->GetPrevNode(nullptr, true, true), a1);  // a1 is collapsed
    // With false as second argument the step back goes to the sibling 11 itself; with true it
    // would go to the last node below it, 111.
    EXPECT_EQ(a2->GetPrevNode(nullptr, false, false), a1);
    EXPECT_EQ(a1->GetPrevNode(nullptr, true, false), a);
    EXPECT_EQ(a1->GetPrevNode(a, true, false), nullptr);
    EXPECT_EQ(a->GetPrevNode(nullptr, true, false), nullptr);  // never the root
    EXPECT_EQ(a11->GetPrevNode(a11, true, false), nullptr);

    EXPECT_EQ(a->GetLevel(), 0);
    EXPECT_EQ(a11->GetLevel(), 2);
}

// The argument of IsShown tells whether the node's own hidden state counts too. With false only
// the ancestors are looked at, so the hidden 11 is still shown while 111 below it is not.
TEST(DataTreeT, ShownMeansNoAncestorIsHiddenAndCollapsed)
{
    NumberTree tree;
    IntNode* a = tree.Add(1);
    IntNode* a1 = tree.Add(11, a);
    IntNode* a11 = tree.Add(111, a1);
    IntNode* b = tree.Add(2);

    EXPECT_TRUE(a11->IsShown(true));  // collapsed visible ancestors do not hide it
    tree.SetHidden(a1, true);
    EXPECT_FALSE(a1->IsShown(true));
    EXPECT_TRUE(a1->IsShown(false));
    EXPECT_FALSE(a11->IsShown(false));
    tree.SetExpanded(a1, true);
    EXPECT_TRUE(a11->IsShown(true));

    tree.SetExpanded(a1, false);
    // Node 11 is hidden and collapsed here, so with its own state counted the walk passes it and
    // 111 and arrives at 2.
    EXPECT_EQ(a->GetNextShownNode(nullptr, true, false, true), b);
    EXPECT_EQ(a->GetNextShownNode(nullptr, true, false, false), a1);
}

TEST(DataTreeT, ExpandAllReachesCollapsedBranchesButNotHiddenNodes)
{
    NumberTree tree;
    IntNode* a = tree.Add(1);
    IntNode* a1 = tree.Add(11, a);
    tree.Add(111, a1);
    IntNode* b = tree.Add(2);
    tree.Add(21, b);
    tree.SetHidden(b, true);

    tree.ExpandAll(true);
    EXPECT_TRUE(a->IsExpanded());
    EXPECT_TRUE(a1->IsExpanded());
    EXPECT_FALSE(b->IsExpanded());
    // Nodes 1, 11 and 111 are the three rows. Node 2 is hidden and stayed collapsed, so neither it
    // nor 21 counts.
    EXPECT_EQ(tree.GetRoot()->GetRowsBelow(), 3);
    tree.ExpandAll(false);
    EXPECT_FALSE(a1->IsExpanded());
    EXPECT_EQ(tree.GetRoot()->GetRowsBelow(), 1);
    ExpectCountersRight(tree);
}

// The mark changes the node's child count and three counters of its parent, here from {1, 0, 1, 1,
// 1, 1} to {1, 1, 1, 1, 2, 2}. Descendants and rows stay, and so does the change counter, still 2
// from the two insertions.
TEST(DataTreeT, PendingChildrenCountAsAChild)
{
    NumberTree tree;
    IntNode* a = tree.Add(1);
    IntNode* a1 = tree.Add(11, a);
    const Counters before = CountersOf(a);

    tree.SetChildrenPending(a1, true);
    // Setting the mark again must not count it a second time.
    tree.SetChildrenPending(a1, true);
    EXPECT_TRUE(a1->HasChildrenPending());
    EXPECT_EQ(a1->GetChildCount(), 1);
    EXPECT_EQ(CountersOf(a), (Counters{before.childCount, before.grandchildCount + 1, before.descendantCount,
                                       before.rowsBelow, before.visibleChildren + 1, before.availableBelow + 1}));
    EXPECT_EQ(tree.GetRoot()->GetGrandchildCount(), 1);  // no further ancestor changes
    EXPECT_EQ(tree.GetChangeCounter(), 2);

    tree.SetChildrenPending(a1, false);
    EXPECT_EQ(CountersOf(a), before);
    EXPECT_EQ(a1->GetChildCount(), 0);
}

// The order of calls builds a state that is expanded, hidden and pending at once before the node
// is shown again. Only the end is checked: visible, but no longer expanded.
TEST(DataTreeT, ShowingANodeWithPendingChildrenCollapsesIt)
{
    NumberTree tree;
    IntNode* a = tree.Add(1);
    tree.SetExpanded(a, true);
    tree.SetHidden(a, true);
    tree.SetChildrenPending(a, true);
    tree.SetHidden(a, false);
    EXPECT_FALSE(a->IsExpanded());
    EXPECT_TRUE(a->IsVisible());
}

// The timetable view's tree of references is the same template over another item.
TEST(DataTreeT, AReferenceTreeKeepsItsReferencesThroughMoves)
{
    // Only the addresses of these two numbers matter to the checks; they serve as two distinct
    // object pointers.
    int objects[2] = {};
    CDataTreeT<CDataObj> tree;
    auto add = [&tree](int& object, short qty, HTREEITEM parent) {
        auto node = std::make_unique<CDataTreeTNode<CDataObj>>(&tree);
        node->GetItem() = CDataObj(reinterpret_cast<CObj*>(&object), qty);
        return tree.LinkNode(std::move(node), parent, TVI_LAST);
    };
    auto* first = add(objects[0], 2, TVI_ROOT);
    auto* second = add(objects[1], 3, first);
    EXPECT_TRUE(tree.MoveNode(second, TVI_ROOT, TVI_FIRST));
    EXPECT_EQ(tree.GetRoot()->GetFirstChild(), second);
    EXPECT_EQ(second->GetItem().m_pObj, reinterpret_cast<CObj*>(&objects[1]));
    EXPECT_EQ(second->GetItem().m_qty, 3);
    // Before the move there was one row, as the second node lay below a collapsed one. At the top
    // level both count.
    EXPECT_EQ(tree.GetRoot()->GetRowsBelow(), 2);
}

// Every operation keeps every counter equal to its definition.
TEST(DataTreeT, CountersStayRightThroughRandomChanges)
{
    NumberTree tree;
    std::vector<IntNode*> nodes;
    // The fixed seed repeats the run with the same build. Another standard library or compiler may
    // give other steps, since the distributions and the order in which arguments are evaluated are
    // not fixed by the language.
    std::mt19937 random(20240517);
    // Needs at least one node: with none, size() - 1 would wrap around to a huge index. An empty
    // list therefore always leads to operation 0, which tests for emptiness before it picks.
    auto pick = [&]() { return nodes[std::uniform_int_distribution<size_t>(0, nodes.size() - 1)(random)]; };
    auto chance = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(random) < percent; };

    for (int step = 0; step < 2000; ++step) {
        const int operation = nodes.empty() ? 0 : std::uniform_int_distribution<int>(0, 5)(random);
        if (operation == 0) {
            HTREEITEM parent = nodes.empty() || chance(20) ? TVI_ROOT : pick();
            HTREEITEM after = nodes.empty() || chance(50) ? TVI_LAST : pick();
            nodes.push_back(tree.Add(step, parent, after));
        } else if (operation == 1) {
            tree.SetHidden(pick(), chance(50));
        } else if (operation == 2) {
            tree.SetExpanded(pick(), chance(50));
        } else if (operation == 3) {
            // The target may be the node itself or lie below it. Such a move is refused, and the
            // counters must be right after that too.
            tree.MoveNode(pick(), chance(20) ? TVI_ROOT : pick(), chance(50) ? TVI_FIRST : pick());
        } else if (operation == 4) {
            if (chance(50))
                tree.MoveNodeUp(pick());
            else
                tree.MoveNodeDown(pick());
        } else if (chance(30)) {
            // Deleting takes the whole sub-tree along, so several stored pointers may be dead at
            // once. The list is built anew from the tree rather than by removing one entry.
            tree.DeleteNode(pick(), true);
            nodes.clear();
            for (IntNode* node = tree.GetRoot()->GetFirstChild(); node != nullptr;
                 node = node->GetNextNode(nullptr, true, false))
                nodes.push_back(node);
        }
        if (step % 100 == 99)
            ExpectCountersRight(tree);
    }
    ExpectCountersRight(tree);
}

}  // namespace
