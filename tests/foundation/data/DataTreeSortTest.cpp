#include "foundation/data/DataTree.h"

#include "tests/foundation/data/TestTreeModel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using test::AsObj;
using test::NamesBelow;
using test::TreeCollection;
using test::TreeObject;
using Names = std::vector<std::wstring>;
using Log = std::vector<std::wstring>;

class DataTreeSortTest : public ::testing::Test {
protected:
    bool Sort(int column, bool ascending, CDataTree::Node* node = nullptr, bool recursive = false)
    {
        return model.SortItems(column, node, nullptr, recursive, ascending, false, nullptr);
    }
    Names TopLevel() { return NamesBelow(model.GetRoot()); }

    test::TreeObjModel objModel;
    std::vector<TreeObject> objects{{L"Room 10", 1}, {L"room 9", 2}, {L"Room 2", 3}};
    TreeCollection collection{objects};
    CDataTree& model = collection.Model();
};

TEST_F(DataTreeSortTest, AFilledModelSortsAndCountsTheChange)
{
    collection.FillModel(model);
    test::TreeControl control(model);
    const int changes = model.GetChangeCounter();

    EXPECT_TRUE(Sort(TreeCollection::kName, true));
    EXPECT_EQ(TopLevel(), (Names{L"Room 2", L"room 9", L"Room 10"}));
    EXPECT_EQ(model.GetChangeCounter(), changes + 1);
    EXPECT_EQ(control.log, Log{L"changed forget"});
    EXPECT_EQ(collection.log, (Log{L"before sort 0", L"after sort 0 up"}));

    EXPECT_TRUE(Sort(TreeCollection::kName, false));
    EXPECT_EQ(TopLevel(), (Names{L"Room 10", L"room 9", L"Room 2"}));
    EXPECT_EQ(model.GetChangeCounter(), changes + 2);

    // A change after the sort counts on from there.
    model.DeleteNode(model.GetRoot()->GetFirstChild(), true);
    EXPECT_EQ(model.GetChangeCounter(), changes + 3);
    EXPECT_EQ(TopLevel(), (Names{L"room 9", L"Room 2"}));
}

TEST_F(DataTreeSortTest, NothingToSortAsksNobody)
{
    collection.InitColumns(&model);
    EXPECT_FALSE(Sort(0, true));
    collection.FillModel(model);
    EXPECT_FALSE(Sort(-1, true));
    EXPECT_FALSE(Sort(model.GetColumnCount(), true));
    CDataTree other(nullptr, 0);
    EXPECT_FALSE(Sort(0, true, other.GetRoot()));
    EXPECT_TRUE(collection.log.empty());
}

TEST_F(DataTreeSortTest, RowsWithPendingChildrenAreNotSorted)
{
    collection.FillModel(model);
    CDataTree::Node* first = model.GetRoot()->GetFirstChild();
    collection.FillModel(model, first);
    model.SetChildrenPending(first, true);
    EXPECT_FALSE(Sort(0, true, first));
}

TEST_F(DataTreeSortTest, AnOwnerThatRefusesLeavesTheModelAsItWas)
{
    collection.FillModel(model);
    test::TreeControl control(model);
    collection.refuseSort = true;
    const int changes = model.GetChangeCounter();
    EXPECT_FALSE(Sort(0, true));
    EXPECT_EQ(TopLevel(), (Names{L"Room 10", L"room 9", L"Room 2"}));
    EXPECT_EQ(model.GetChangeCounter(), changes);
    EXPECT_EQ(collection.log, Log{L"before sort 0"});
    EXPECT_TRUE(control.log.empty());
}

TEST_F(DataTreeSortTest, TheOwnerMayTurnTheDirection)
{
    collection.FillModel(model);
    collection.flipDirection = true;
    EXPECT_TRUE(Sort(0, true));
    EXPECT_EQ(TopLevel(), (Names{L"Room 10", L"room 9", L"Room 2"}));
    EXPECT_EQ(collection.log.back(), L"after sort 0 down");
}

TEST_F(DataTreeSortTest, SortingBelowTheTopIsTheModelsOwnBusiness)
{
    collection.FillModel(model);
    CDataTree::Node* first = model.GetRoot()->GetFirstChild();
    collection.FillModel(model, first);
    test::TreeControl control(model);
    const int changes = model.GetChangeCounter();

    EXPECT_TRUE(Sort(0, true, first));
    EXPECT_EQ(NamesBelow(first), (Names{L"Room 2", L"room 9", L"Room 10"}));
    EXPECT_EQ(TopLevel().front(), L"Room 10");
    EXPECT_EQ(model.GetChangeCounter(), changes);
    EXPECT_TRUE(collection.log.empty());
    EXPECT_TRUE(control.log.empty());
}

TEST_F(DataTreeSortTest, ARecursiveSortSkipsTheChildrenOfObjectsThatKeepTheirOrder)
{
    collection.FillModel(model);
    CDataTree::Node* keeper = model.GetObjectItem(AsObj(objects[0]));
    CDataTree::Node* sorter = model.GetObjectItem(AsObj(objects[1]));
    collection.FillModel(model, keeper);
    collection.FillModel(model, sorter);
    objects[0].sortsChildren = false;

    EXPECT_TRUE(Sort(0, true, nullptr, true));
    EXPECT_EQ(NamesBelow(keeper), (Names{L"Room 10", L"room 9", L"Room 2"}));
    EXPECT_EQ(NamesBelow(sorter), (Names{L"Room 2", L"room 9", L"Room 10"}));
    EXPECT_EQ(collection.log.back(), L"after sort 0 up");
}

// Equal by the objects' own comparison in the name column, and by the owner's texts in the note column.
TEST_F(DataTreeSortTest, EqualRowsKeepTheOrderOfTheirObjectsOrderNumbers)
{
    for (TreeObject& object : objects) {
        object.name = L"same";
        object.note = L"same";
    }
    objects[0].order = 30;
    objects[1].order = 10;
    objects[2].order = 20;
    collection.FillModel(model);
    const struct {
        int column;
        bool ascending;
        std::vector<int> orders;
    } cases[] = {
        {TreeCollection::kName, true, {10, 20, 30}},
        {TreeCollection::kName, false, {30, 20, 10}},
        {TreeCollection::kNote, true, {10, 20, 30}},
        {TreeCollection::kNote, false, {30, 20, 10}},
    };
    for (const auto& c : cases) {
        Sort(c.column, c.ascending);
        std::vector<int> orders;
        for (const CDataTree::Node* node = model.GetRoot()->GetFirstChild(); node; node = node->GetNext())
            orders.push_back(test::Of(*node->GetItem().GetObject()).order);
        EXPECT_EQ(orders, c.orders) << c.column << " " << c.ascending;
    }
}

TEST_F(DataTreeSortTest, ACollectionInItsStoredOrderSortsByOrderNumbers)
{
    for (TreeObject& object : objects)
        object.orderingMode = 2;
    objects[1].order = 3;
    objects[2].order = 2;
    collection.FillModel(model);
    Sort(TreeCollection::kName, true);
    EXPECT_EQ(TopLevel(), (Names{L"Room 10", L"Room 2", L"room 9"}));
    Sort(TreeCollection::kName, false);
    EXPECT_EQ(TopLevel(), (Names{L"room 9", L"Room 2", L"Room 10"}));
}

TEST_F(DataTreeSortTest, TheNameColumnComparesObjectsByShortNameWhenTheModelShowsThem)
{
    objects[0].shortName = L"B";
    objects[1].shortName = L"C";
    objects[2].shortName = L"A";
    const struct {
        bool withShortNames;
        int mode;
        Names order;
    } cases[] = {
        {false, 1, {L"Room 2", L"room 9", L"Room 10"}},  // the objects' own comparison: their names
        {true, 1, {L"Room 2", L"Room 10", L"room 9"}},   // their order by the name property: short names
        {false, 0, {L"Room 2", L"Room 10", L"room 9"}},
    };
    for (const auto& c : cases) {
        collection.withShortNames = c.withShortNames;
        for (TreeObject& object : objects)
            object.orderingMode = c.mode;
        collection.FillModel(model);
        Sort(TreeCollection::kName, true);
        EXPECT_EQ(TopLevel(), c.order) << c.withShortNames << c.mode;
    }
}

TEST_F(DataTreeSortTest, UnsortableObjectsGoLastInEitherDirection)
{
    objects[2].sortable = false;
    collection.FillModel(model);
    Sort(TreeCollection::kName, true);
    EXPECT_EQ(TopLevel(), (Names{L"room 9", L"Room 10", L"Room 2"}));
    Sort(TreeCollection::kName, false);
    EXPECT_EQ(TopLevel(), (Names{L"Room 10", L"room 9", L"Room 2"}));
}

TEST_F(DataTreeSortTest, OwnerTextsAreStoredInTheCellsTheySortBy)
{
    objects[0].note = L"b";
    objects[1].note = L"";
    objects[2].note = L"a";
    collection.FillModel(model);
    CDataTree::Node* room9 = model.GetObjectItem(AsObj(objects[1]));
    room9->GetItem().SetCellText(TreeCollection::kNote, L"c");  // kept: the owner gives no text

    Sort(TreeCollection::kNote, true);
    EXPECT_EQ(TopLevel(), (Names{L"Room 2", L"Room 10", L"room 9"}));
    EXPECT_EQ(model.GetObjectItem(AsObj(objects[0]))->GetItem().GetCellText(TreeCollection::kNote), L"b");
    EXPECT_EQ(room9->GetItem().GetCellText(TreeCollection::kNote), L"c");

    // An object that compares the column's property itself is not asked for texts.
    for (TreeObject& object : objects)
        object.comparesOwnerColumns = true;
    objects[0].order = 9;
    Sort(TreeCollection::kNote, true);
    EXPECT_EQ(TopLevel(), (Names{L"room 9", L"Room 2", L"Room 10"}));
}

TEST_F(DataTreeSortTest, RowsWithoutObjectsSortByTheirTexts)
{
    CDataTree plain(nullptr, 0);
    plain.AddColumn(0, L"Text");
    for (const wchar_t* text : {L"b10", L"B9", L"", L"a"})
        plain.InsertItem(text, nullptr, nullptr, nullptr, false);
    EXPECT_TRUE(plain.SortItems(0, nullptr, nullptr, false, true, true, nullptr));
    EXPECT_EQ(NamesBelow(plain.GetRoot()), (Names{L"a", L"B9", L"b10", L""}));
}

TEST_F(DataTreeSortTest, TheOrderComparisonReadsTheObjectsOfObjectRowsOnly)
{
    objects[0].order = 20;
    objects[1].order = 30;
    objects[2].order = 10;
    collection.FillModel(model);
    CDataTree::Node* room10 = model.GetObjectItem(AsObj(objects[0]));
    CDataTree::Node* room9 = model.GetObjectItem(AsObj(objects[1]));
    CDataTree::Node* plain = model.InsertItem(L"plain", nullptr, TVI_LAST, nullptr, false);
    // The object pointer alone does not make a row an object row.
    CDataTree::Node* pointing = model.InsertItem(L"pointing", nullptr, TVI_LAST, AsObj(objects[2]), false);
    const struct {
        CDataTree::Node* a;
        CDataTree::Node* b;
        bool ascending;
        int sign;
    } cases[] = {
        {room10, room9, true, -1}, {room10, room9, false, 1}, {room9, room10, true, 1},
        {room10, room10, true, 0}, {room10, plain, true, 0},   {plain, room9, false, 0},
        {pointing, room10, true, 0},
    };
    for (const auto& c : cases) {
        const int result = CDataTree::CompareByOrder(model, c.a, c.b, 0, c.ascending);
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << test::TextOf(c.a) << " " << test::TextOf(c.b) << c.ascending;
    }

    model.DeleteNode(plain, false);
    model.DeleteNode(pointing, false);
    EXPECT_TRUE(model.SortItems(0, nullptr, &CDataTree::CompareByOrder, false, false, false, nullptr));
    EXPECT_EQ(TopLevel(), (Names{L"room 9", L"Room 10", L"Room 2"}));
}

// An owner's comparison takes the place of the default one and sees the sort's column and direction.
TEST_F(DataTreeSortTest, AGivenComparisonDecides)
{
    collection.FillModel(model);
    const CDataTreeCompare byLength = [](CDataTree&, CDataTree::Node* a, CDataTree::Node* b, int column,
                                         bool ascending) {
        const CDataTreeItem& itemA = a->GetItem();
        const CDataTreeItem& itemB = b->GetItem();
        const int difference = itemA.GetCellText(column).GetLength() - itemB.GetCellText(column).GetLength();
        return ascending ? difference : -difference;
    };
    EXPECT_TRUE(model.SortItems(TreeCollection::kName, nullptr, byLength, false, false, false, nullptr));
    EXPECT_EQ(TopLevel().front(), L"Room 10");
    EXPECT_EQ(TopLevel().back(), L"Room 2");
}

}  // namespace
