/*
 * Checks the row model that sits on the tree template, together with the objects its rows stand
 * for, the collection that owns and fills models, and the controls attached to them. A fixture
 * supplies three objects and a collection over them; tests use the collection's own model or build
 * further ones, with or without an owner. Effects are read in three places: the model's rows and
 * counters, the lists of rows kept in each object, and the text logs of the controls and the
 * collection. The logs are compared as a whole, so both the order and the number of notifications
 * are fixed by these tests.
 */
#include "foundation/data/DataTree.h"

#include "foundation/data/DataObjs.h"

#include "foundation/data/ObjPropertyIds.h"
#include "tests/foundation/data/TestTreeModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using test::AsObj;
using test::NamesBelow;
using test::TreeObject;
using Node = CDataTree::Node;
using Log = std::vector<std::wstring>;

// The collection is built from the objects, so they have to be declared before it. The first
// number of an object decides its place among its siblings; the second, given for Clark alone,
// turns up as the data of its row and among the kinds of a model.
class DataTreeTest : public ::testing::Test {
protected:
    test::TreeObjModel objModel;
    std::vector<TreeObject> objects{
        {L"Adams", 1},
        {L"Baker", 2},
        {L"Clark", 3, 4},
    };
    test::TreeCollection collection{objects};
};

TEST_F(DataTreeTest, AFilledModelHasARegisteredRowPerObject)
{
    CDataTree& model = collection.Model();
    collection.FillModel(model);
    EXPECT_EQ(NamesBelow(model.GetRoot()), (std::vector<std::wstring>{L"Adams", L"Baker", L"Clark"}));
    EXPECT_EQ(model.GetRoot()->GetRowsBelow(), 3);
    // Adams and Baker share one kind and Clark brings the second, 4.
    EXPECT_EQ(model.GetKinds().GetCount(), 2);
    EXPECT_GE(model.GetKinds().Find(4), 0);

    Node* clark = model.GetObjectItem(AsObj(objects[2]));
    ASSERT_NE(clark, nullptr);
    EXPECT_TRUE(clark->GetItem().HasFlag(CDataTreeItem::kObjectItem));
    EXPECT_EQ(clark->GetItem().GetData(), 4u);
    EXPECT_EQ(clark->GetItem().GetCellCount(), 2);
    EXPECT_EQ(objects[2].rows.GetCount(), 1);

    // Deleting the row must also take it off the object's list and out of the lookup by object;
    // otherwise both would lead to a row that is gone.
    model.DeleteNode(clark, true);
    EXPECT_EQ(objects[2].rows.GetCount(), 0);
    EXPECT_EQ(model.GetObjectItem(AsObj(objects[2])), nullptr);
}

// A row can refer to objects without standing for one of them. Such rows are listed in
// referringRows, apart from the rows list, which stays empty here.
TEST_F(DataTreeTest, RowsThatReferToObjectsAreKnownToThemUntilTheyGo)
{
    CDataTree model(nullptr, 0);
    Node* row = model.InsertItem(L"lesson", nullptr, nullptr, nullptr, false);
    EXPECT_EQ(row->GetItem().GetRelatedObjects(false), nullptr);
    CDataObjs both;
    both.Add(CDataObj(AsObj(objects[0])));
    both.Add(CDataObj(AsObj(objects[2])));
    model.AddObjectLinks(row, both);
    // Clark is linked already. The repeated link adds no entry on either side: the object still
    // counts one referring row and the row still two objects.
    model.AddObjectLink(row, AsObj(objects[2]));

    EXPECT_EQ(objects[0].referringRows.GetCount(), 1);
    EXPECT_EQ(objects[2].referringRows.GetCount(), 1);
    EXPECT_EQ(objects[0].rows.GetCount(), 0);
    ASSERT_NE(row->GetItem().GetRelatedObjects(false), nullptr);
    EXPECT_EQ(row->GetItem().GetRelatedObjects(false)->GetCount(), 2);
    EXPECT_GE(model.GetKinds().Find(4), 0);

    // Without links the row again answers null rather than an empty list, as it did before the
    // first link.
    model.RemoveObjectLinks(row);
    EXPECT_EQ(objects[0].referringRows.GetCount(), 0);
    EXPECT_EQ(row->GetItem().GetRelatedObjects(false), nullptr);

    // The second way out: deleting a row that still has links must withdraw them from the object
    // as well.
    model.AddObjectLink(row, AsObj(objects[1]));
    model.DeleteNode(row, true);
    EXPECT_EQ(objects[1].referringRows.GetCount(), 0);
}

TEST_F(DataTreeTest, TopLevelObjectsAreThoseOfTheTopLevelObjectRows)
{
    CDataTree& model = collection.Model();
    collection.FillModel(model);
    // Looked up before the second fill, while Baker has just one row. Afterwards another Baker row
    // exists below this one.
    Node* baker = model.GetObjectItem(AsObj(objects[1]));
    collection.FillModel(model, baker);
    // The row is given Adams, but it was not inserted as an object row, so it adds nothing to the
    // top-level objects. Neither do the three rows below Baker.
    model.InsertItem(L"no object", nullptr, TVI_FIRST, AsObj(objects[0]), false);
    model.MoveNode(baker, TVI_ROOT, TVI_FIRST);

    const CDataObjs top = model.GetTopLevelObjects();
    ASSERT_EQ(top.GetCount(), 3);
    // Baker comes first because the result follows the order of the rows, and its row has just
    // been moved to the front.
    EXPECT_EQ(GetObjOf(top.GetAt(0)), AsObj(objects[1]));
    EXPECT_EQ(GetObjOf(top.GetAt(1)), AsObj(objects[0]));
    EXPECT_EQ(GetObjOf(top.GetAt(2)), AsObj(objects[2]));

    model.SetObjectFilter(&top);
    // Clearing drops the object filter along with the rows.
    model.ClearAll(true);
    EXPECT_EQ(model.GetObjectFilter(), nullptr);
}

// The expanded state is saved in the object, but only the collection's own model writes it. Other
// models read it when a row is made: Adams starts expanded there, and collapsing that row leaves
// the saved state at true.
TEST_F(DataTreeTest, RowsOfTheCollectionsOwnModelKeepTheirObjectsExpandedState)
{
    CDataTree& own = collection.Model();
    collection.FillModel(own);
    Node* adams = own.GetObjectItem(AsObj(objects[0]));
    collection.FillModel(own, adams);

    own.SetExpanded(adams, true);
    EXPECT_TRUE(objects[0].expanded);
    CDataTree other(&collection, 1);
    collection.FillModel(other);
    Node* adamsThere = other.GetObjectItem(AsObj(objects[0]));
    EXPECT_TRUE(adamsThere->IsExpanded());  // a new row takes the saved state
    other.SetExpanded(adamsThere, false);
    EXPECT_TRUE(objects[0].expanded);  // another model's rows do not change it

    own.SetExpanded(adams, false);
    EXPECT_FALSE(objects[0].expanded);
}

// The control is created after the column, so its log starts with the first row. The four calls
// between the insertions and the deletion leave two entries, with the repeated hiding of b logged
// once. On deletion the child is reported before its parent.
TEST_F(DataTreeTest, ControlsHearOfEveryRowChange)
{
    CDataTree model(nullptr, 0);
    model.AddColumn(kPropName, L"Name");
    test::TreeControl control(model);
    Node* a = model.InsertItem(L"a", TVI_ROOT, TVI_LAST, nullptr, true);
    Node* b = model.InsertItem(L"b", a, TVI_LAST, nullptr, false);
    model.SetHidden(b, true);
    model.SetHidden(b, true);
    model.SetHidden(b, false);
    model.SetExpanded(a, true);
    // Deleting is never hiding, whether the deletion notifies or not.
    model.DeleteNode(a, true);
    EXPECT_EQ(control.log, (Log{L"inserted a +", L"inserted b", L"hidden b", L"header", L"removed b", L"removed a"}));
}

// Three calls give two entries, as hiding a hidden row is no change. Filling the model leaves
// nothing in the collection's log either.
TEST_F(DataTreeTest, TheOwnerHearsOfHiddenRowsOnlyWhenTheStateChanges)
{
    CDataTree& model = collection.Model();
    collection.FillModel(model);
    Node* baker = model.GetObjectItem(AsObj(objects[1]));
    model.SetHidden(baker, true);
    model.SetHidden(baker, true);
    model.SetHidden(baker, false);
    EXPECT_EQ(collection.log, (Log{L"hidden Baker", L"shown Baker"}));
}

// Three rows go, but the control gets one entry and no "removed" at all. The objects' lists are
// emptied all the same, and the control stays attached and tracking stays on.
TEST_F(DataTreeTest, ClearingRefreshesTheControlsOnceInsteadOfPerRow)
{
    CDataTree& model = collection.Model();
    collection.FillModel(model);
    test::TreeControl control(model);
    model.ClearAll(true);
    EXPECT_EQ(control.log, Log{L"changed forget choices"});
    EXPECT_EQ(model.GetRoot()->GetDescendantCount(), 0);
    EXPECT_EQ(objects[0].rows.GetCount(), 0);
    EXPECT_EQ(model.GetControls().GetCount(), 1);
    EXPECT_TRUE(model.IsTrackingObjects());
}

// With false the rows are not taken off the objects' lists, so Adams still lists one row after the
// clearing. Tracking is off at most during the call; it is on again afterwards.
TEST_F(DataTreeTest, ClearingWithoutTrackingLeavesTheObjectsRowListsAlone)
{
    CDataTree model(&collection, 1);
    collection.FillModel(model);
    ASSERT_EQ(objects[0].rows.GetCount(), 1);
    model.ClearAll(false);
    EXPECT_EQ(objects[0].rows.GetCount(), 1);
    EXPECT_TRUE(model.IsTrackingObjects());
    // The lists still hold entries for rows that have been cleared away, so they are emptied by
    // hand before the fixture is destroyed.
    for (TreeObject& object : objects)
        object.rows.RemoveAll(true);
}

TEST_F(DataTreeTest, DerivedModelsAreRefreshedWithTheirSourceUntilEitherIsCleared)
{
    CDataTree& source = collection.Model();
    CDataTree derived(&collection, 1);
    CDataTree other(&collection, 2);
    test::TreeControl sourceControl(source);
    test::TreeControl derivedControl(derived);
    derived.SetSourceModel(&source);
    other.SetSourceModel(&source);
    EXPECT_EQ(source.GetDerivedModels().GetCount(), 2);

    // The source's control hears of both flags. The derived model's control hears only of the
    // first: "choices" is not passed on.
    source.UpdateControls(true, true);
    EXPECT_EQ(sourceControl.log, Log{L"changed forget choices"});
    EXPECT_EQ(derivedControl.log, Log{L"changed forget"});

    // Either side can end the link. Clearing a derived model removes it from the source's list,
    // from 2 to 1; clearing the source detaches those that remain.
    derived.ClearAll(true);
    EXPECT_EQ(derived.GetSourceModel(), nullptr);
    EXPECT_EQ(source.GetDerivedModels().GetCount(), 1);
    source.ClearAll(true);
    EXPECT_EQ(other.GetSourceModel(), nullptr);
    EXPECT_EQ(source.GetDerivedModels().GetCount(), 0);
}

// Marking a fill as pending runs it at once if a visible control is attached, and otherwise keeps
// it until one is shown. Here the only control is hidden, so the collection has not been asked
// yet.
TEST_F(DataTreeTest, APendingFillWaitsForAVisibleControl)
{
    CDataTree model(&collection, 1);
    test::TreeControl hidden(model, false);
    model.SetFillPending(true);
    EXPECT_TRUE(model.IsFillPending());
    EXPECT_EQ(collection.fills, 0);

    model.FillIfShown(&hidden);  // the control that is being shown counts as visible
    EXPECT_FALSE(model.IsFillPending());
    EXPECT_EQ(collection.fills, 1);
    EXPECT_EQ(NamesBelow(model.GetRoot()).size(), 3u);
    EXPECT_EQ(hidden.log.back(), L"changed");

    // The mark is cleared by the first fill, so showing the control again does not fill a second
    // time.
    model.FillIfShown(&hidden);
    EXPECT_EQ(collection.fills, 1);
    // With a visible control attached the fill happens inside SetFillPending itself, which raises
    // the count to 2.
    test::TreeControl visible(model);
    model.SetFillPending(true);
    EXPECT_EQ(collection.fills, 2);
}

// The control is visible, so the fill is due at once, but there is no owner to do it. The mark
// must still go.
TEST_F(DataTreeTest, AModelWithoutOwnerClearsItsPendingFillAlone)
{
    CDataTree model(nullptr, 0);
    test::TreeControl control(model);
    model.SetFillPending(true);
    EXPECT_FALSE(model.IsFillPending());
}

TEST_F(DataTreeTest, DestroyingAModelSendsItsControlsBack)
{
    // Held by pointer so that the model can be destroyed before its controls, which as later
    // locals would otherwise go first. Each control outlives it and has to be told.
    auto model = std::make_unique<CDataTree>(&collection, 1);
    test::TreeControl first(*model);
    test::TreeControl second(*model);
    model->ResetControls();
    model.reset();
    EXPECT_EQ(first.log, (Log{L"reattached", L"deleted"}));
    EXPECT_EQ(second.log, (Log{L"reattached", L"deleted"}));
}

// The columns end up as Sub, Plain, No sub, because the third one is inserted at the front. Each
// of the three raises the change counter by one.
TEST_F(DataTreeTest, ColumnsKeepTheirIdentifierOnlyWithASubProperty)
{
    CDataTree model(nullptr, 0);
    const CDataColor red(RGB(255, 0, 0));
    EXPECT_EQ(model.AddColumn(10, L"Plain"), 0);
    EXPECT_EQ(model.InsertColumn(1, 11, L"No sub", 1, 80, 25, 2, CDataColor(), true, true, 7, 3, -1, 99), 1);
    EXPECT_EQ(model.InsertColumn(0, 12, L"Sub", 0, -1, -1, 0, red, false, false, -1, 0, 250, 98), 0);
    EXPECT_EQ(model.GetChangeCounter(), 3);

    const CDataTreeColumn& sub = *model.GetColumn(0);
    EXPECT_EQ(sub.subProperty, 250);
    EXPECT_EQ(sub.columnId, 98);
    EXPECT_TRUE(sub.color == red);
    const CDataTreeColumn& noSub = *model.GetColumn(2);
    EXPECT_EQ(noSub.title, L"No sub");
    // The sub-property was given as -1, so 246 is stored instead and the identifier 99 is dropped.
    // Sub, given 250, keeps its 98.
    EXPECT_EQ(noSub.subProperty, 246);
    EXPECT_EQ(noSub.columnId, -1);
    EXPECT_EQ(noSub.alternateId, 7);
    EXPECT_EQ(noSub.option, 3);
    EXPECT_TRUE(noSub.hidden && noSub.textFromOwner);
    EXPECT_EQ(noSub.horizontalInset, 2);

    // Here -1 accepts whatever sub-property the column has, while 246 must match exactly and so
    // misses the column with 250.
    EXPECT_EQ(model.FindColumn(12, -1), 0);
    EXPECT_EQ(model.FindColumn(12, 246), -1);
    EXPECT_EQ(model.FindColumn(11, 246), 2);
    EXPECT_EQ(model.GetColumn(3), nullptr);
    // A new row gets a cell for each column that exists at that moment.
    EXPECT_EQ(model.InsertItem(L"x", nullptr, nullptr, nullptr, false)->GetItem().GetCellCount(), 3);
}

// The four columns have the properties 5, 40, 42 and 45. The column with the lowest index wins
// when several fit, a sub-property of -1 accepts all of them, and a range whose ends are reversed
// finds nothing.
TEST_F(DataTreeTest, ColumnsAreFoundByARangeOfPropertiesOrByTheirIdentifier)
{
    CDataTree model(nullptr, 0);
    model.AddColumn(5, L"Name");
    model.AddColumn(40, L"Parents", 0, -1, -1, 0, CDataColor(), false, false, -1, 0, kPropShortName);
    model.InsertColumn(2, 42, L"Room", 0, -1, -1, 0, CDataColor(), false, false, -1, 0, kPropName, 9);
    model.InsertColumn(3, 45, L"Code", 0, -1, -1, 0, CDataColor(), false, false, -1, 0, 7, 9);

    const struct {
        int lowest;
        int highest;
        int subProperty;
        int found;
    } ranges[] = {
        {40, 45, -1, 1},
        {40, 45, kPropName, 2},
        {30, 40, -1, 1},  // both ends belong to the range
        {45, 50, -1, 3},
        {0, 100, 7, 3},
        {41, 41, -1, -1},
        {45, 40, -1, -1},
    };
    for (const auto& r : ranges)
        EXPECT_EQ(model.FindColumnInRange(r.lowest, r.highest, r.subProperty), r.found)
            << r.lowest << ".." << r.highest << " " << r.subProperty;

    // Columns 2 and 3 share the identifier 9, and the first is returned.
    EXPECT_EQ(model.FindColumnById(9), 2);
    // A column added without an identifier has -1, so asking for -1 finds the first of those
    // instead of failing.
    EXPECT_EQ(model.FindColumnById(-1), 0);
    EXPECT_EQ(model.FindColumnById(8), -1);
}

TEST_F(DataTreeTest, TheImageGenerationStartsAtNoneAndCountsOn)
{
    CDataTree model(nullptr, 0);
    EXPECT_EQ(model.GetImageGeneration(), 0);
    // The call returns the number after raising it, so 0 is not handed out and can stand for "none
    // yet".
    EXPECT_EQ(model.RaiseImageGeneration(), 1);
    EXPECT_EQ(model.RaiseImageGeneration(), 2);
    EXPECT_EQ(model.GetImageGeneration(), 2);
}

TEST_F(DataTreeTest, MergingMarksOnlyTheSiblingsThatExist)
{
    CDataTree model(nullptr, 0);
    Node* a = model.InsertItem(L"", nullptr, nullptr, nullptr, false);
    Node* b = model.InsertItem(L"", nullptr, nullptr, nullptr, false);
    Node* c = model.InsertItem(L"", nullptr, nullptr, nullptr, false);
    // The number counts the siblings that follow. Only c follows b, so c alone is marked with -1,
    // while b keeps the 5 as given.
    model.MergeRows(b, 5);
    EXPECT_EQ(a->GetItem().GetMergedRows(), 0);
    EXPECT_EQ(b->GetItem().GetMergedRows(), 5);
    EXPECT_EQ(c->GetItem().GetMergedRows(), -1);
    // Merging from a covers b, whose own 5 is replaced by -1. The mark on c from the earlier merge
    // stays.
    model.MergeRows(a, 1);
    EXPECT_EQ(b->GetItem().GetMergedRows(), -1);
    EXPECT_EQ(c->GetItem().GetMergedRows(), -1);
}

// The rows are "abcd", below it "abc", and then "other" with "ABC" in its second column. A last
// column of -1 limits the search to the first column, which is why the exact search for "ABC"
// finds nothing until the second column is included.
TEST_F(DataTreeTest, FindsRowsByTextDataAndObject)
{
    CDataTree model(nullptr, 0);
    model.AddColumn(0, L"First");
    model.AddColumn(1, L"Second");
    Node* top = model.InsertItem(L"abcd", nullptr, nullptr, nullptr, false);
    Node* child = model.InsertItem(L"abc", top, nullptr, AsObj(objects[0]), false);
    Node* second = model.InsertItem(L"other", nullptr, nullptr, nullptr, false);
    second->GetItem().SetCellText(1, L"ABC");
    second->GetItem().SetStyle(2);
    child->GetItem().SetData(7);

    struct Case {
        const char* what;
        const wchar_t* text;
        HTREEITEM parent;
        bool recursive;
        bool exact;
        int lastColumn;
        int style;
        Node* found;
        // Counts the rows looked at before the one found, including those passed over for their
        // style; if nothing is found, it is the number of rows searched.
        int visited;
    };
    const Case cases[] = {
        {"equal ignoring case, not a prefix", L"ABC", nullptr, true, false, -1, -1, child, 1},
        {"exact case", L"ABC", nullptr, true, true, -1, -1, nullptr, 3},
        {"top level only", L"abc", nullptr, false, false, -1, -1, nullptr, 2},
        {"into the second column", L"ABC", nullptr, false, true, 1, -1, second, 1},
        {"only rows of the style", L"abc", nullptr, true, false, 1, 2, second, 2},
        {"below a parent", L"abc", top, false, false, -1, -1, child, 0},
        {"a parent of no row", L"abc", TVI_LAST, true, false, -1, -1, nullptr, 0},
    };
    for (const Case& c : cases) {
        // Starts at a value that is no valid count, so a call that left it unset would show up,
        // even in the cases that expect 0.
        int visited = -1;
        EXPECT_EQ(model.FindItemByText(c.text, 0, c.parent, c.recursive, c.exact, c.lastColumn, c.style, false,
                                       &visited),
                  c.found)
            << c.what;
        EXPECT_EQ(visited, c.visited) << c.what;
    }

    // The row "abc" is not hidden itself, but its parent is now hidden and collapsed. The search
    // limited to shown rows must therefore miss it.
    model.SetHidden(top, true);
    EXPECT_EQ(model.FindItemByText(L"abc", 0, nullptr, true, false, -1, -1, true, nullptr), nullptr);
    EXPECT_EQ(model.FindItemByText(L"abc", 0, nullptr, true, false, -1, -1, false, nullptr), child);

    EXPECT_EQ(model.FindItemByData(7, nullptr, true), child);
    EXPECT_EQ(model.FindItemByData(7, nullptr, false), nullptr);
    EXPECT_EQ(model.FindItemByObject(AsObj(objects[0]), top, false), child);
    EXPECT_EQ(model.FindItemByObject(AsObj(objects[1]), nullptr, true), nullptr);
}

// The order numbers are 1 for Adams and 3 for Clark, so Baker with 2 belongs after Adams. The
// label has no object and does not take part in the comparison.
TEST_F(DataTreeTest, ObjectRowsGoWhereTheirOrderNumbersSay)
{
    CDataTree model(nullptr, 0);
    Node* label = model.InsertItem(L"label", nullptr, nullptr, nullptr, false);
    Node* adams = model.InsertObjectItem(AsObj(objects[0]), nullptr, nullptr, false);
    Node* clark = model.InsertObjectItem(AsObj(objects[2]), nullptr, nullptr, false);

    EXPECT_EQ(model.GetObjectInsertAfter(AsObj(objects[1]), nullptr), adams);
    TreeObject first(L"", 0);
    // An object with 0 belongs before Adams, and that place is given as "after the label", the row
    // just before it.
    EXPECT_EQ(model.GetObjectInsertAfter(AsObj(first), nullptr), label);
    TreeObject last(L"", 9);
    // Null stands for the end: either no row has a higher number, or, as below Clark, there are no
    // rows yet.
    EXPECT_EQ(model.GetObjectInsertAfter(AsObj(last), nullptr), nullptr);
    EXPECT_EQ(model.GetObjectInsertAfter(AsObj(first), clark), nullptr);

    model.DeleteNode(label, true);
    // With the label gone no row precedes Adams, so the place has to be given as the first one.
    EXPECT_EQ(model.GetObjectInsertAfter(AsObj(first), TVI_ROOT), TVI_FIRST);
    EXPECT_EQ(model.InsertObjectItem(nullptr, nullptr, nullptr, false), nullptr);
}

// Rows correspond if their objects and those of all their ancestors agree, level by level. Clark >
// Baker is found because it exists in both models.
TEST_F(DataTreeTest, ARowOfAnotherModelFindsTheRowWithTheSameObjectsAbove)
{
    CDataTree first(nullptr, 1);
    CDataTree second(nullptr, 2);
    // first: Adams > Baker; Clark > Baker. second: Clark > Baker; Baker.
    Node* adams = first.InsertObjectItem(AsObj(objects[0]), nullptr, nullptr, false);
    Node* bakerUnderAdams = first.InsertObjectItem(AsObj(objects[1]), adams, nullptr, false);
    Node* clark = first.InsertObjectItem(AsObj(objects[2]), nullptr, nullptr, false);
    Node* bakerUnderClark = first.InsertObjectItem(AsObj(objects[1]), clark, nullptr, false);
    Node* clarkThere = second.InsertObjectItem(AsObj(objects[2]), nullptr, nullptr, false);
    Node* bakerUnderClarkThere = second.InsertObjectItem(AsObj(objects[1]), clarkThere, nullptr, false);
    Node* bakerThere = second.InsertObjectItem(AsObj(objects[1]), nullptr, nullptr, false);

    EXPECT_EQ(second.FindCorrespondingItem(bakerUnderClark), bakerUnderClarkThere);
    // The second model has two Baker rows, but one lies below Clark and the other at the top, so
    // neither matches Adams > Baker.
    EXPECT_EQ(second.FindCorrespondingItem(bakerUnderAdams), nullptr);
    EXPECT_EQ(first.FindCorrespondingItem(bakerThere), nullptr);
    EXPECT_EQ(first.FindCorrespondingItem(clarkThere), clark);
    // A row of the model that is asked corresponds to itself.
    EXPECT_EQ(first.FindCorrespondingItem(adams), adams);
}

}  // namespace
