/*
 * Checks the list of choices made in a tree, where a choice can name a tree row, an object or
 * both, and carries a value. The tests first pin when two choices count as equal, since adding,
 * searching, removing and the set operations all rest on that. The last test runs the list beside
 * a plain CDataArrMap through random operations and compares their answers after each step. Rows
 * come from a tree held by the fixture, and objects are mere addresses.
 */
#include "foundation/data/CtrlTreeChoices.h"

#include "foundation/data/DataTreeItem.h"
#include "foundation/data/DataTreeT.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace {

// Objects are only told apart here, never looked into.
CObj* ObjectAt(int index)
{
    // Static, so an index gives the same address on each call and the four addresses stay
    // distinct. Valid indexes are 0 to 3.
    static int objects[4];
    return reinterpret_cast<CObj*>(&objects[index]);
}

class CtrlTreeChoicesTest : public ::testing::Test {
protected:
    // Sets the style before the node is linked, then moves ownership into the tree. The pointer
    // returned doesn't own the node.
    CDataTreeNode* AddRow(DWORD style)
    {
        auto node = std::make_unique<CDataTreeNode>(&rows);
        node->GetItem().SetStyle(style);
        return rows.LinkNode(std::move(node), TVI_ROOT, TVI_LAST);
    }

    // Keeps the nodes alive for the whole test. Each test has its own fixture, so rows never carry
    // over from one to another.
    CDataTreeT<CDataTreeItem> rows;
};

TEST_F(CtrlTreeChoicesTest, ChoicesAreEqualByItemThenByObject)
{
    CDataTreeNode* row = AddRow(0);
    CDataTreeNode* other = AddRow(0);
    // The constructors used here take an object or a row, so a choice with both gets its row
    // afterwards.
    auto both = [](CObj* object, CDataTreeNode* item) {
        CCtrlTreeChoice choice(object, 1);
        choice.item = item;
        return choice;
    };
    // The same row is enough, whatever the objects are. With different rows a shared object still
    // makes the choices equal, but two missing objects don't count as a shared one. The value
    // plays no part.
    const struct {
        const char* what;
        CCtrlTreeChoice a;
        CCtrlTreeChoice b;
        bool equal;
    } cases[] = {
        {"same object, other values", {ObjectAt(0), 1}, {ObjectAt(0), 5}, true},
        {"other objects", {ObjectAt(0), 1}, {ObjectAt(1), 1}, false},
        {"same item, any object", {row, 1}, both(ObjectAt(2), row), true},
        {"same item, other objects", both(ObjectAt(1), row), both(ObjectAt(2), row), true},
        {"other items, same object", both(ObjectAt(1), row), both(ObjectAt(1), other), true},
        {"other items, no objects", {row, 1}, {other, 1}, false},
        {"an item against nothing", {row, 1}, {}, false},
        {"an object against nothing", {ObjectAt(0), 1}, {}, false},
        {"nothing against nothing", {}, {static_cast<CObj*>(nullptr), 3}, true},
    };
    // Compared both ways round, because a search may have either choice on either side.
    for (const auto& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.what;
        EXPECT_EQ(c.b == c.a, c.equal) << c.what;
    }
}

TEST_F(CtrlTreeChoicesTest, AnObjectCheckedTwiceIsListedOnceWithItsFirstValue)
{
    CCtrlTreeChoices choices;
    choices.Add({ObjectAt(0), 1});
    choices.Add({ObjectAt(0), 7});
    // A choice naming nothing equals the list's empty value and is dropped, so the count stays at
    // 1.
    choices.Add(CCtrlTreeChoice());
    ASSERT_EQ(choices.GetCount(), 1);
    EXPECT_EQ(choices.GetAt(0).value, 1);
}

TEST_F(CtrlTreeChoicesTest, ClearedItemsAreFoundAgainByObject)
{
    CDataTreeNode* row = AddRow(0);
    CCtrlTreeChoices choices;
    CCtrlTreeChoice choice(ObjectAt(0), 2);
    choice.item = row;
    choices.Add(choice);
    // Names the row alone, and is a duplicate because the entry already held has the same row.
    choices.Add({row, 1});
    ASSERT_EQ(choices.GetCount(), 1);

    // Takes the row pointers out of the entries but keeps the objects. The choice added next still
    // carries its row and is recognised by the object alone.
    choices.ClearItems();
    EXPECT_EQ(choices.GetAt(0).item, nullptr);
    EXPECT_EQ(choices.GetAt(0).object, ObjectAt(0));
    choices.Add(choice);
    EXPECT_EQ(choices.GetCount(), 1);
    EXPECT_EQ(choices.GetAt(0).value, 2);
}

TEST_F(CtrlTreeChoicesTest, OnlyRowsWithAnIndependentCheckStayMarked)
{
    CDataTreeNode* independent = AddRow(CDataTreeItem::kIndependentCheck | 2);
    CDataTreeNode* plain = AddRow(2);
    CCtrlTreeChoices choices;
    choices.Add({plain, 1});
    choices.Add({independent, 1});
    choices.Add({ObjectAt(1), 1});
    // This row has the flag without the 2 in its style, so the flag alone decides. The entry with
    // an object but no row goes too, leaving the first and the last in their order.
    choices.Add({AddRow(CDataTreeItem::kIndependentCheck), 4});
    choices.RemoveUnmarked();
    ASSERT_EQ(choices.GetCount(), 2);
    EXPECT_EQ(choices.GetAt(0).item, independent);
    EXPECT_EQ(choices.GetAt(1).value, 4);
}

TEST_F(CtrlTreeChoicesTest, SetOperationsUseTheChoiceEquality)
{
    CCtrlTreeChoices first;
    first.AddValues(CCtrlTreeChoice(ObjectAt(0), 1), CCtrlTreeChoice(ObjectAt(1), 1));
    first.SetFlags(0x12);
    CCtrlTreeChoices second;
    // The same objects in the other order and with other values: neither makes a difference to the
    // comparison.
    second.AddValues(CCtrlTreeChoice(ObjectAt(1), 9), CCtrlTreeChoice(ObjectAt(0), 9));
    EXPECT_TRUE(first.HasSameElements(second));

    CCtrlTreeChoices copy;
    copy.Copy(first);
    EXPECT_EQ(copy.GetFlags(), 0x12);
    EXPECT_EQ(copy.GetCount(), 2);

    CCtrlTreeChoices more;
    more.AddValues(CCtrlTreeChoice(ObjectAt(0), 1), CCtrlTreeChoice(ObjectAt(2), 1), CCtrlTreeChoice(ObjectAt(3), 1));
    // Object 0 is already held and doesn't use up the limit of 1, so object 2 is added and object
    // 3 is left out.
    copy.AddFirst(more, 1);
    EXPECT_EQ(copy.GetCount(), 3);
    EXPECT_GE(copy.Find({ObjectAt(2), 0}), 0);
    copy.RemoveArray(second);
    EXPECT_EQ(copy.GetCount(), 1);
}

// The list finds an entry not listed without looking through it: after any sequence of its
// operations it must answer every search as a plain list of the same entries does.
TEST_F(CtrlTreeChoicesTest, SearchesAnswerAsAPlainListAfterEveryOperation)
{
    std::vector<CDataTreeNode*> nodes;
    for (int i = 0; i < 4; ++i)
        nodes.push_back(AddRow(0));
    std::vector<CCtrlTreeChoice> probes{CCtrlTreeChoice()};
    // Here -1 stands for none. The 5 x 5 pairs less the empty one, with the empty choice put in
    // first, give 25 probes.
    for (int object = -1; object < 4; ++object)
        for (int node = -1; node < 4; ++node) {
            CCtrlTreeChoice probe(object >= 0 ? ObjectAt(object) : nullptr, 1);
            probe.item = node >= 0 ? nodes[node] : nullptr;
            if (probe.object != nullptr || probe.item != nullptr)
                probes.push_back(probe);
        }
    CCtrlTreeChoices list;
    // The model: the same entries and the same equality, searched without the list's shortcut.
    CDataArrMap<CCtrlTreeChoice> plain;
    // The fixed seed and the plain remainder in place of a library distribution give the same
    // steps on each run, so a failing step number can be reached again.
    std::mt19937 random(123);
    const auto any = [&] { return probes[random() % probes.size()]; };
    for (int step = 0; step < 2000; ++step) {
        const CCtrlTreeChoice entry = any();
        // Three of the nine outcomes add, so that the list fills up faster than single removals
        // empty it.
        switch (random() % 9) {
        case 0:
        case 1:
        case 2: list.Add(entry), plain.Add(entry); break;
        case 3: list.Remove(entry), plain.Remove(entry); break;
        case 4: {
            // The check for an empty list avoids a remainder by zero. Index 0 is then out of range
            // for both lists alike.
            const int at = plain.GetCount() > 0 ? static_cast<int>(random() % plain.GetCount()) : 0;
            list.RemoveAt(at, true), plain.RemoveAt(at, true);
            list.Compact(), plain.Compact();
            break;
        }
        // An entry with a row and no object is left naming nothing, yet it still holds its place.
        // Both lists must count it the same.
        case 5:
            list.ClearItems();
            for (int i = 0; i < plain.GetCount(); ++i)
                plain.GetPtrAt(i)->item = nullptr;
            break;
        case 6: {
            // Built once and given to both lists. Drawing the entries separately for each would
            // make them diverge.
            CCtrlTreeChoices other;
            other.AddValues(any(), any());
            list.RemoveArray(other), plain.RemoveArray(other);
            break;
        }
        case 7: {
            CCtrlTreeChoices other;
            other.AddValues(any(), any(), any());
            list.IntersectWith(other), plain.IntersectWith(other);
            break;
        }
        default: {
            // Sends the entries through a copy, an emptying that keeps the buffer, and an
            // assignment. Whatever the list uses to speed up its searches must be right again
            // after each of them.
            const CCtrlTreeChoices copy = list;
            list.RemoveAll(false), plain.RemoveAll(false);
            list = copy;
            plain.Copy(copy);
            break;
        }
        }
        // Stops at the first step that differs, as later ones would only repeat the damage. Find
        // returns a position, so the order of the entries is checked as well.
        ASSERT_EQ(list.GetCount(), plain.GetCount()) << "step " << step;
        for (const CCtrlTreeChoice& probe : probes)
            ASSERT_EQ(list.Find(probe), plain.Find(probe)) << "step " << step;
    }
}

}  // namespace
