/*
 * Exercises how a collection of objects becomes the rows and columns of a tree: schema rows turn
 * into columns, objects and their parent links into nested rows, and sorting, mirroring and keep
 * lists change what is shown. The tests build teachers through a fixture, usually fill the
 * collection's own tree, and compare outlines, cell texts and order numbers with literal
 * expectations. Adding an object leaves the trees alone unless told otherwise, so a fill normally
 * comes before rows are looked up. Changes made through SetPropertyValue reach existing rows,
 * while plain member writes are followed by a fill or an explicit update.
 */
#include "foundation/data/CtrlTreeChoices.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Obj.h"
#include "model/ObjProperty.h"
#include "model/ObjPropertyInfo.h"
#include "model/Objs.h"
#include "model/seams/SchedObjectStats.h"
#include "tests/model/TestInstitution.h"
#include "tests/model/TestSchedules.h"
#include "tests/model/TestTrees.h"
#include "tests/model/TestXmlText.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using test::Outline;
using Rows = std::vector<std::wstring>;

// COLORREF keeps red in its lowest byte (0x00BBGGRR), so 0x0000FF is pure red and the 0x00FF00
// used further down is green.
constexpr COLORREF kRed = 0x0000FF;

// A teacher with the two members that show as a number and as links.
class Teacher final : public CObj {
public:
    Teacher() : CObj(kKindTeacher) {}

    // Hands out untyped addresses, so a reader of the property must expect the member's real type:
    // an int for the maximum, a CDataObjs for the groups. Ids not handled here go on to the base
    // class.
    void* GetMemberPtr(int propId) override
    {
        if (propId == kPropTeacherMaxStudents)
            return &m_maxStudents;
        if (propId == kPropTeacherGroups)
            return &m_groups;
        return CObj::GetMemberPtr(propId);
    }

    int m_maxStudents = 0;
    CDataObjs m_groups;
};

// Teachers with a name, a code, a colour, a count and groups column, the quantity rows and a hidden
// row; the objects are the collection's own.
class CollectionTree : public testing::Test {
protected:
    // The order of these rows fixes the column indexes that the tests use: name 0, code 1, maximum
    // 2. The colour row takes no index, because a colour shows as a swatch in the row and not as a
    // column.
    CollectionTree()
    {
        test::AddSchemaRow(teachers, kPropName, L"Name", -1, L"100%");
        test::AddSchemaRow(teachers, kPropShortName, L"Code", -1, L"40");
        test::AddSchemaRow(teachers, kPropColor, L"Colour", -1, L"20");
        test::AddSchemaRow(teachers, kPropTeacherMaxStudents, L"Max", -1, L"30");
        test::AddSchemaRow(teachers, kPropTeacherGroups, L"Groups", kKindGroup, L"50");
        test::AddSchemaRow(teachers, kPropTeacherSubjects, L"Subjects", kKindSubject, L"50");
        test::AddSchemaRow(teachers, kPropTeacherEmployers, L"Hidden", -1, L"50", true);
        teachers.AddQuantityProperties();
        teachers.AddNoteProperty();
        // Of the quantity and note rows added above, this is the one that gets a column, since the
        // others stay switched off. Enabling another one would change the column lists and counts
        // expected below.
        teachers.m_infos.Find(kPropScheduled)->m_bEnabled = true;
    }

    // The name doubles as the identifier, which is why the XML check can search for i="Ada".
    // Parents are linked before the object joins the collection, so with inTrees set its rows can
    // go straight under each parent. With the default, rows appear only at the next fill.
    Teacher& Add(const wchar_t* name, std::initializer_list<CObj*> parents = {}, bool inTrees = false)
    {
        auto* obj = new Teacher;
        obj->m_strId = name;
        obj->m_strName = name;
        for (CObj* parent : parents)
            obj->AddParent(parent->m_selfRef);
        teachers.Add(obj, inTrees, nullptr, false);
        return *obj;
    }

    // The column's property, the property of the referenced objects it shows, and its title.
    static std::vector<std::tuple<int, int, std::wstring>> Columns(const CDataTree& tree)
    {
        std::vector<std::tuple<int, int, std::wstring>> columns;
        for (int i = 0; i < tree.GetColumnCount(); ++i) {
            const CDataTreeColumn& column = *tree.GetColumn(i);
            columns.emplace_back(column.property, column.subProperty, static_cast<LPCTSTR>(column.title.GetText()));
        }
        return columns;
    }

    // The first null stands for the keep list. The first flag would give deleted children a hidden
    // row, and the second would let everything below a kept object stay; tests that need either
    // call FillTreeLevel themselves.
    void Fill() { teachers.FillTreeLevel(&teachers.m_tree, nullptr, nullptr, nullptr, false, false); }

    // Reads the numbers in the order of the arguments, so an expected 0, 1, 2 says that the
    // objects are numbered in just the sequence named.
    std::vector<int> Orders(std::initializer_list<CObj*> objs)
    {
        std::vector<int> orders;
        for (CObj* obj : objs)
            orders.push_back(obj->m_order);
        return orders;
    }

    // Must stay ahead of the two references below, which are initialised from it: members are
    // built in declaration order. The teachers' collection is handed over to the school, so the
    // reference is good for as long as the school lives.
    test::TestInstitution school;
    test::TestTreeDocument document;
    CObjs& teachers = school.AddCollection(std::make_unique<CObjs>(&school, kKindTeacher, L"T", L"t"));
    CObjs& groups = school.Collection(kKindGroup);
};

TEST_F(CollectionTree, ColumnsComeFromTheEnabledRowsWithAWidth)
{
    // Each width entry asks for an extra column beside the groups' names, filled from a property
    // of the referenced groups. The colour has an empty width and so gets none, which leaves code,
    // parents and note.
    CObjPropertyInfo& groupsRow = *teachers.m_infos.Find(kPropTeacherGroups);
    for (const auto& [propId, width] : {std::pair{kPropShortName, L"25"}, std::pair{kPropNote, L"60"},
                                        std::pair{kPropParents, L"15"}, std::pair{kPropColor, L""}})
        groupsRow.m_colWidths.Add(CObjPropertyColWidth(propId, width));
    // The title "Parent" is set nowhere but here: an extra column takes its heading from the
    // schema of the referenced kind. The empty widths do no harm, because the widths that count
    // are those in m_colWidths above.
    test::AddSchemaRow(groups, kPropParents, L"Parent", kKindGroup, L"");
    test::AddSchemaRow(groups, kPropShortName, L"Code", -1, L"");
    test::AddSchemaRow(groups, kPropNote, L"Note", -1, L"");
    school.m_unusedKinds = {kKindSubject};

    CDataTree tree(&teachers, 0);
    teachers.InitColumns(&tree);
    // Not the colour, the kind switched off, the hidden row, nor the rows not enabled; the parents and
    // codes of the groups before the groups' own column, their notes after it.
    const std::vector<std::tuple<int, int, std::wstring>> expected = {
        {kPropName, kPropName, L"Teachers"},
        {kPropShortName, kPropName, L"Code"},
        {kPropTeacherMaxStudents, kPropName, L"Max"},
        {kPropTeacherGroups, kPropShortName, L"Code"},
        {kPropTeacherGroups, kPropParents, L"Parent"},
        {kPropTeacherGroups, kPropName, L"Groups"},
        {kPropTeacherGroups, kPropNote, L"Note"},
        {kPropScheduled, kPropName, L"Scheduled"},
    };
    EXPECT_EQ(Columns(tree), expected);
    // The percent sign decides where a width goes: "100%" arrives as a share of 100, while "40" is
    // a plain width of 40.
    EXPECT_EQ(tree.GetColumn(0)->widthShare, 100);
    EXPECT_EQ(tree.GetColumn(1)->width, 40);
    EXPECT_TRUE(tree.GetColumn(7)->textFromOwner);  // computed
    EXPECT_EQ(tree.GetColumn(5)->alternateId, kKindGroup);

    const int onlyIds[] = {kPropName, kPropTeacherGroups};
    const CDataArrMap<int> only(2, -1, onlyIds);
    // The name gives one column and the groups give four (code, parent, name, note), so this build
    // makes 5. The next call passes false, which keeps the existing columns and appends the same
    // five, making 10.
    teachers.BuildColumns(&tree, true, &only);
    EXPECT_EQ(tree.GetColumnCount(), 5);
    teachers.BuildColumns(&tree, false, &only);
    EXPECT_EQ(tree.GetColumnCount(), 10);
}

TEST_F(CollectionTree, TheNameColumnIsNamedAfterTheObjects)
{
    struct Case {
        int kind;
        bool schoolType;
        const wchar_t* title;
    };
    for (const Case& c : {Case{kKindPeriod, false, L"Time Scales"}, Case{kKindPeriod, true, L"Periods"},
                          Case{kKindDay, false, L"Terms"}, Case{kKindDay, true, L"Days"},
                          Case{kKindTeacher, false, L"Teachers"}}) {
        school.m_isSchool = c.schoolType;
        CObjs objs(&school, c.kind, L"K", L"k");
        // The row is captioned "Name", yet the expected titles name the kind: the column's heading
        // replaces the caption. For periods and days the wording also depends on m_isSchool, so
        // that is set before the columns are built.
        test::AddSchemaRow(objs, kPropName, L"Name", -1, L"100");
        CDataTree tree(&objs, 0);
        objs.InitColumns(&tree);
        ASSERT_EQ(tree.GetColumnCount(), 1);
        EXPECT_EQ(tree.GetColumn(0)->title, c.title) << c.kind << " " << c.schoolType;
    }
}

TEST_F(CollectionTree, AFillShowsEveryObjectUnderEachParent)
{
    Teacher& ada = Add(L"Ada");
    Teacher& cy = Add(L"Cy");
    Teacher& bea = Add(L"Bea", {&ada, &cy});
    Add(L"Dee", {&bea});
    Teacher& gone = Add(L"Gone", {&ada});
    Teacher& eve = Add(L"Eve");
    Teacher& fay = Add(L"Fay");
    // The flags are written directly, which is enough because the fill comes afterwards. Gone, a
    // deleted child, gets no row at all. Eve, deleted at the top level, and Fay, whose department
    // Art is not the current Science, get hidden rows.
    gone.m_deleted = true;
    eve.m_deleted = true;
    fay.m_departments.FromText(L"Art", 0, 0, false, false);
    school.m_currentDepartment = L"Science";
    Fill();

    EXPECT_EQ(Outline(teachers.m_tree),
              (Rows{L"Ada", L"  Bea", L"    Dee", L"Cy", L"  Bea", L"    Dee", L"Eve (hidden)", L"Fay (hidden)"}));
    // One object has as many nodes as it has places in the tree: here one under Ada and one under
    // Cy.
    EXPECT_EQ(bea.m_treeNodes.GetCount(), 2);
    EXPECT_FALSE(teachers.m_bTreesPending);
    EXPECT_EQ(teachers.GetNthChild(&ada, 0), &bea);
    // Gone has no row and is not counted, so Ada's only child has index 0. An index past the end
    // and a negative one both give null.
    EXPECT_EQ(teachers.GetNthChild(&ada, 1), nullptr);
    EXPECT_EQ(teachers.GetNthChild(&cy, -1), nullptr);
    EXPECT_EQ(teachers.GetItemForKey(&teachers.m_tree, reinterpret_cast<DWORD_PTR>(&cy)), cy.FindTreeNode(&teachers.m_tree));

    // With deleted objects the deleted child has its hidden row too, and then Ada has one live child.
    teachers.FillTreeLevel(&teachers.m_tree, nullptr, nullptr, nullptr, true, false);
    EXPECT_EQ(Outline(teachers.m_tree, ada.FindTreeNode(&teachers.m_tree)), (Rows{L"  Bea", L"    Dee", L"  Gone (hidden)"}));
    const CDataTreeItem& adaRow = ada.FindTreeNode(&teachers.m_tree)->GetItem();
    const CDataTreeItem& eveRow = eve.FindTreeNode(&teachers.m_tree)->GetItem();
    // Bold marks a row with a live child, here Ada with Bea. Italic and red mark a deleted object,
    // here Eve.
    EXPECT_TRUE(adaRow.IsCellBold(0));
    EXPECT_FALSE(adaRow.IsCellItalic(0));
    EXPECT_FALSE(eveRow.IsCellBold(0));
    EXPECT_TRUE(eveRow.IsCellItalic(0));
    EXPECT_EQ(eveRow.GetCellColor(0), kRed);
}

TEST_F(CollectionTree, ARowShowsItsObjectsValuesAndLinks)
{
    Teacher& ada = Add(L"Ada");
    ada.m_strShortName = L"AD";
    ada.m_maxStudents = 12;
    ada.m_color = 0x00FF00;
    CObj* group = new CObj(kKindGroup);
    group->m_strName = L"Class 1";
    groups.Add(group, false, nullptr, false);
    ada.m_groups.Add(group->m_selfRef);
    Teacher& bea = Add(L"Bea");
    Fill();

    const CDataTreeNode* row = ada.FindTreeNode(&teachers.m_tree);
    const CDataTreeItem& item = row->GetItem();
    const int groupsColumn = teachers.m_tree.FindColumn(kPropTeacherGroups, -1);
    EXPECT_EQ(item.GetCellText(0), L"Ada");
    EXPECT_EQ(item.GetCellText(1), L"AD");
    EXPECT_EQ(item.GetCellText(2), L"12");
    EXPECT_EQ(item.GetCellText(groupsColumn), L"Class 1");
    EXPECT_EQ(item.GetSwatchColor(), 0x00FF00u);
    EXPECT_EQ(item.GetSwatchWidth(), 24);
    EXPECT_EQ(bea.FindTreeNode(&teachers.m_tree)->GetItem().GetSwatchWidth(), 0);  // no colour of its own
    // The group keeps a list of the rows that show its name in a column. Through this back link
    // the renaming below reaches Ada's row, although nothing on Ada herself changes.
    ASSERT_EQ(group->m_referringNodes.GetCount(), 1);
    EXPECT_EQ(group->m_referringNodes.GetAt(0), row);

    // The row follows its object, the group's name included.
    const int changes = teachers.m_tree.GetChangeCounter();
    group->SetPropertyValue(CObjProperty(kPropName, CObjPropertyValue(L"Class 2")));
    EXPECT_EQ(item.GetCellText(groupsColumn), L"Class 2");
    EXPECT_GT(teachers.m_tree.GetChangeCounter(), changes);
    // The links are emptied directly, so the row is updated by hand. The update also takes the row
    // off the group's list of referring nodes.
    ada.m_groups.RemoveAll(true);
    teachers.UpdateItem(&teachers.m_tree, ada.FindTreeNode(&teachers.m_tree));
    EXPECT_EQ(group->m_referringNodes.GetCount(), 0);
}

// The rows of objects changed while the school is read show after it what the objects then hold, a
// referring row too; an object removed meanwhile is not asked.
TEST_F(CollectionTree, RowsOfObjectsChangedWhileTheSchoolIsReadFollowThemAfterTheRead)
{
    Teacher& ada = Add(L"Ada");
    Teacher& bea = Add(L"Bea");
    CObj* group = new CObj(kKindGroup);
    group->m_strName = L"Class 1";
    groups.Add(group, false, nullptr, false);
    ada.m_groups.Add(group->m_selfRef);
    Fill();
    const CDataTreeItem& item = ada.FindTreeNode(&teachers.m_tree)->GetItem();
    const int groupsColumn = teachers.m_tree.FindColumn(kPropTeacherGroups, -1);

    // Both flags go up because both collections have changes made to them. They come down again
    // before the refreshes, and each collection is then asked to refresh for itself: the teachers
    // for Ada's code, the groups for the new name in Ada's row.
    teachers.m_bSchoolReading = groups.m_bSchoolReading = true;
    ada.SetPropertyValue(CObjProperty(kPropShortName, CObjPropertyValue(L"AD")));
    group->SetPropertyValue(CObjProperty(kPropName, CObjPropertyValue(L"Class 2")));
    bea.SetPropertyValue(CObjProperty(kPropShortName, CObjPropertyValue(L"BE")));
    teachers.Remove(&bea, true);

    teachers.m_bSchoolReading = groups.m_bSchoolReading = false;
    teachers.RefreshChangedRows();
    groups.RefreshChangedRows();
    EXPECT_EQ(item.GetCellText(1), L"AD");
    EXPECT_EQ(item.GetCellText(groupsColumn), L"Class 2");
    EXPECT_EQ(Outline(teachers.m_tree), (Rows{L"Ada"}));
    // As in the test above, this takes Ada's row off the group's referring nodes, so the link
    // between them is gone before the fixture is torn down.
    ada.m_groups.RemoveAll(true);
    teachers.UpdateItem(&teachers.m_tree, ada.FindTreeNode(&teachers.m_tree));
}

TEST_F(CollectionTree, AKeepListLeavesOnlyTheWayToTheKeptObjects)
{
    Teacher& ada = Add(L"Ada");
    Teacher& bea = Add(L"Bea", {&ada});
    Teacher& dee = Add(L"Dee", {&bea});
    Add(L"Dan", {&bea});
    Add(L"Cy", {&ada});
    Add(L"Eve");
    Teacher& fay = Add(L"Fay");
    Add(L"Flo", {&fay});

    // Dee sits two levels down, so Ada and Bea stay as the way to her, while her sibling Dan,
    // Bea's sibling Cy and the unrelated Eve drop out. Fay is kept herself, but her child Flo is
    // not in the list and goes.
    CDataObjs keep(dee.m_selfRef);
    keep.Add(fay.m_selfRef);
    teachers.FillTreeLevel(&teachers.m_tree, &keep, nullptr, nullptr, false, false);
    EXPECT_EQ(Outline(teachers.m_tree), (Rows{L"Ada", L"  Bea", L"    Dee", L"Fay"}));
    // Rows that are there only as the way to a kept object carry the read-only check; a kept
    // object such as Dee does not.
    EXPECT_TRUE(ada.FindTreeNode(&teachers.m_tree)->GetItem().HasFlag(CDataTreeItem::kReadOnlyCheck));
    EXPECT_TRUE(bea.FindTreeNode(&teachers.m_tree)->GetItem().HasFlag(CDataTreeItem::kReadOnlyCheck));
    EXPECT_FALSE(dee.FindTreeNode(&teachers.m_tree)->GetItem().HasFlag(CDataTreeItem::kReadOnlyCheck));

    // Everything below a kept object may stay.
    teachers.FillTreeLevel(&teachers.m_tree, &keep, nullptr, nullptr, false, true);
    // Only Flo comes back: Dee has no children, and Dan, Cy and Eve are neither kept nor below a
    // kept object.
    EXPECT_EQ(Outline(teachers.m_tree), (Rows{L"Ada", L"  Bea", L"    Dee", L"Fay", L"  Flo"}));

    // The collection still writes every object, whatever its tree shows.
    CDataMemoryXml part;
    teachers.WriteXmlItems(part.CreateRoot(teachers.m_strTag));
    const std::string xml = test::XmlText(part.GetRootElement());
    for (const char* name : {"Ada", "Bea", "Dee", "Dan", "Cy", "Eve", "Fay", "Flo"})
        EXPECT_NE(xml.find(std::string("i=\"") + name + "\""), std::string::npos) << name;
}

TEST_F(CollectionTree, AOneRowFillIsExpandedAndARefillMirrorsTheOwnTree)
{
    Teacher& ada = Add(L"Ada");
    Teacher& bea = Add(L"Bea", {&ada});
    Teacher& cy = Add(L"Cy");
    Fill();
    CDataObjs one(ada.m_selfRef);
    CDataTree mirror(&teachers, 1);
    teachers.RefillTree(&mirror, &one, nullptr, nullptr, false, false);
    EXPECT_EQ(Outline(mirror), (Rows{L"Ada", L"  Bea"}));
    // The refill was given a single reference, so its row arrives expanded. The source model ties
    // the mirror to the own tree, whose later additions it follows.
    EXPECT_TRUE(ada.FindTreeNode(&mirror)->IsExpanded());
    EXPECT_EQ(mirror.GetSourceModel(), &teachers.m_tree);

    // A new child of a mirrored object appears in the mirror too, a new top-level object does not.
    Add(L"Dee", {&ada}, true);
    Add(L"Eve", {}, true);
    EXPECT_EQ(Outline(mirror), (Rows{L"Ada", L"  Bea", L"  Dee"}));
    EXPECT_EQ(Outline(teachers.m_tree), (Rows{L"Ada", L"  Bea", L"  Dee", L"Cy", L"Eve"}));
    // The node list spans trees: one row in the own tree and one in the mirror.
    EXPECT_EQ(bea.m_treeNodes.GetCount(), 2);

    // An object under two mirrored roots appears once under each.
    CDataObjs refs(cy.m_selfRef);
    // Cy comes before Ada in this list, but the mirror shows Ada first: the rows take the order of
    // the own tree, not that of the references.
    refs.Add(ada.m_selfRef);
    teachers.RefillTree(&mirror, &refs, nullptr, nullptr, false, false);
    Add(L"Zed", {&ada, &cy}, true);
    EXPECT_EQ(Outline(mirror), (Rows{L"Ada", L"  Bea", L"  Dee", L"  Zed", L"Cy", L"  Zed"}));

    // This fill lists the referenced objects alone, without their children.
    teachers.FillTreeWithRefs(&mirror, refs);
    EXPECT_EQ(Outline(mirror), (Rows{L"Ada", L"Cy"}));
}

TEST_F(CollectionTree, SortingTheOwnTreeRenumbersWithinAnUndoDepth)
{
    Teacher& cy = Add(L"Cy");
    Teacher& ada = Add(L"Ada");
    Teacher& bea = Add(L"Bea");
    test::TestUndoJournal undo;
    document.m_shared = true;
    Fill();

    // The fifth argument is the ascending flag and the sixth makes the sort quiet. Descending by
    // name gives Cy, Bea, Ada, so Bea, added third, ends with number 1 and Ada, added second, with
    // number 2.
    ASSERT_TRUE(teachers.m_tree.SortItems(0, nullptr, nullptr, true, false, false, nullptr));
    EXPECT_EQ(Outline(teachers.m_tree), (Rows{L"Cy", L"Bea", L"Ada"}));
    EXPECT_EQ(Orders({&cy, &bea, &ada}), (std::vector<int>{0, 1, 2}));
    // A single begin and end surround the renumbering, and the sort is reported once with its
    // kind, property and direction.
    EXPECT_EQ(document.m_log, (Rows{L"begin Sort shared", L"end"}));
    EXPECT_EQ(document.m_sorts,
              (std::vector<test::TestTreeDocument::ListSort>{{kKindTeacher, kPropName, false, kPropName}}));
    EXPECT_EQ(teachers.m_nLastSortProperty, kPropName);
    EXPECT_FALSE(teachers.m_bLastSortAscending);
    EXPECT_TRUE(teachers.IsModified());

    // A refused depth leaves the tree and the numbers as they were.
    document.m_refuseDepth = true;
    EXPECT_FALSE(teachers.m_tree.SortItems(0, nullptr, nullptr, true, true, false, nullptr));
    EXPECT_EQ(Outline(teachers.m_tree), (Rows{L"Cy", L"Bea", L"Ada"}));
    EXPECT_EQ(Orders({&cy, &bea, &ada}), (std::vector<int>{0, 1, 2}));

    // A quiet sort, or one by a computed column, renumbers without a depth or a message.
    document.m_log.clear();
    ASSERT_TRUE(teachers.m_tree.SortItems(0, nullptr, nullptr, true, true, true, nullptr));
    EXPECT_EQ(Orders({&ada, &bea, &cy}), (std::vector<int>{0, 1, 2}));
    ASSERT_TRUE(teachers.m_tree.SortItems(teachers.m_tree.FindColumn(kPropScheduled, -1), nullptr, nullptr, true,
                                          true, false, nullptr));
    EXPECT_TRUE(document.m_log.empty());
    // The one entry is still that of the first sort; the refused, the quiet and the computed sort
    // added none. The last sort property is recorded all the same.
    EXPECT_EQ(document.m_sorts.size(), 1u);
    EXPECT_EQ(teachers.m_nLastSortProperty, kPropScheduled);
}

TEST_F(CollectionTree, OtherTreesSortWithoutRenumberingAndCustomOrderRefusesEverySort)
{
    Teacher& cy = Add(L"Cy");
    Teacher& ada = Add(L"Ada");
    CDataTree other(&teachers, 1);
    teachers.FillTreeItems(&other, nullptr, false, nullptr);
    // Sorting a tree other than the collection's own moves only the rows of that tree: it reads
    // Ada, Cy while Cy keeps number 0 and Ada number 1, and no undo depth is opened.
    ASSERT_TRUE(other.SortItems(0, nullptr, nullptr, true, true, false, nullptr));
    EXPECT_EQ(Outline(other), (Rows{L"Ada", L"Cy"}));
    EXPECT_EQ(Orders({&cy, &ada}), (std::vector<int>{0, 1}));
    EXPECT_TRUE(document.m_log.empty());

    // Switching to the custom order numbers the objects as the own tree shows them.
    Fill();
    teachers.m_tree.SortItems(0, nullptr, nullptr, true, true, true, nullptr);
    // Puts the numbers out of step with the rows: the tree shows Ada, Cy, but their numbers are 0
    // and 7. Switching to the custom order goes by the rows and gives 0 and 1 again.
    cy.m_order = 7;
    teachers.SetPropertyValue(CObjProperty(kPropSortBy, CObjPropertyValue(CObjs::kSortCustom)));
    EXPECT_EQ(Orders({&ada, &cy}), (std::vector<int>{0, 1}));
    // Under the custom order even a quiet sort is refused, in the own tree and in any other, so
    // the hand-made order cannot be lost to a click on a column.
    EXPECT_FALSE(teachers.m_tree.SortItems(0, nullptr, nullptr, true, false, true, nullptr));
    EXPECT_FALSE(other.SortItems(0, nullptr, nullptr, true, false, true, nullptr));
    EXPECT_EQ(Outline(other), (Rows{L"Ada", L"Cy"}));
}

TEST_F(CollectionTree, RenumberingGivesAnObjectShownTwiceItsFirstPlace)
{
    Teacher& ada = Add(L"Ada");
    Teacher& cy = Add(L"Cy");
    Teacher& bea = Add(L"Bea", {&ada, &cy});
    Teacher& loose = Add(L"Loose");
    Fill();
    // The rows left are Ada, Bea, Cy, Bea. Bea takes number 1 from her first row and the second
    // row does not change it. Loose has no row any more, so her number stays 40.
    loose.RemoveFromTrees(true);
    loose.m_order = 40;
    teachers.RenumberOrder();
    EXPECT_EQ(Orders({&ada, &bea, &cy, &loose}), (std::vector<int>{0, 1, 2, 40}));
}

TEST_F(CollectionTree, ChoicesReadAsNamesOrAsACount)
{
    // No fill is done here, so the names come from the chosen objects themselves. They are added
    // as Cy, Ada, Bea and read back sorted by name.
    CCtrlTreeChoices choices;
    for (const wchar_t* name : {L"Cy", L"Ada", L"Bea"})
        choices.Add(CCtrlTreeChoice(&Add(name), 1));
    CString text;
    EXPECT_TRUE(teachers.GetChoicesText(nullptr, &teachers.m_tree, choices, -1, text));
    EXPECT_EQ(text, L"Ada, Bea, Cy");
    // The limit counts as exceeded only above its value: three choices with a limit of 3 still
    // read as names, with a limit of 2 they become "Teachers (3)". A limit of -1 means none.
    EXPECT_TRUE(teachers.GetChoicesText(nullptr, &teachers.m_tree, choices, 3, text));
    EXPECT_EQ(text, L"Ada, Bea, Cy");
    EXPECT_TRUE(teachers.GetChoicesText(nullptr, &teachers.m_tree, choices, 2, text));
    EXPECT_EQ(text, L"Teachers (3)");
    // Only the collection's own tree is answered for; with another tree the call returns false.
    CDataTree elsewhere(&teachers, 1);
    EXPECT_FALSE(teachers.GetChoicesText(nullptr, &elsewhere, choices, -1, text));
}

TEST_F(CollectionTree, QuantityColumnsShowTheViewsTextsWithTheirStatus)
{
    test::TestSchedules schedules;
    test::TestQuantityView view;
    CObj& term = school.Add(kKindTerm, L"Y1");
    view.m_terms.Add(term.m_selfRef);
    teachers.m_nQtySum = 2;  // per term
    Teacher& ada = Add(L"Ada");
    ada.m_strMaxPlannedQty = L"4";
    // Ada has a planned maximum of 4 and figures of 2, which the checks below expect to show as
    // the number 2 with a status of 50.
    schedules.SetFigures(schedules.Stats(ada, term), {CObjQuantity(0, 2), CObjQuantity(0, 2), CObjQuantity()});
    Teacher& bea = Add(L"Bea");
    schedules.Stats(bea, term);
    Fill();

    const int column = teachers.m_tree.FindColumn(kPropScheduled, -1);
    CDataTreeNode* adaRow = ada.FindTreeNode(&teachers.m_tree);
    // The text and its status are joined by a line break, "2" and "50". Without the status flag
    // only the number comes back.
    EXPECT_EQ(teachers.GetCellText(nullptr, &teachers.m_tree, adaRow, column, true), L"2\n50");
    EXPECT_EQ(teachers.GetCellText(nullptr, &teachers.m_tree, adaRow, column, false), L"2");
    // Nothing scheduled against nothing.
    EXPECT_EQ(teachers.GetCellText(nullptr, &teachers.m_tree, bea.FindTreeNode(&teachers.m_tree), column, true),
              L"\n-6");
    // The name column is not a computed one, so the answer is empty although the row does show
    // "Ada" there.
    EXPECT_EQ(teachers.GetCellText(nullptr, &teachers.m_tree, adaRow, 0, true), L"");

    CDataObjStr text;
    teachers.GetComputedText(text, &ada, kPropUnscheduled, true);
    EXPECT_EQ(text.m_strText, L"2");
    EXPECT_EQ(text.m_number, 50);
    for (int propId : {83, 289, 57, 271, kPropNote})
        teachers.GetComputedText(text, &ada, propId, true);
    // The eight entries match the three scheduled cells, the unscheduled text and the four
    // numbered ids of the loop. The note is not a quantity and adds none.
    EXPECT_EQ(view.m_countingModes, (std::vector<int>{-1, -1, -1, -1, 2, 2, -1, -1}));

    const RECT cell{0, 0, 80, 20};
    // The view is handed both texts, but the result is true only for the quantity column; false
    // says that the name cell has not been drawn.
    EXPECT_TRUE(teachers.DrawCellText(nullptr, &teachers.m_tree, adaRow, column, L"2\n50", nullptr, cell, 0));
    EXPECT_FALSE(teachers.DrawCellText(nullptr, &teachers.m_tree, adaRow, 0, L"Ada", nullptr, cell, 0));
    EXPECT_EQ(view.m_drawn, (std::vector<CString>{L"2\n50", L"Ada"}));
}

TEST_F(CollectionTree, WithoutAViewQuantityColumnsAreEmpty)
{
    Teacher& ada = Add(L"Ada");
    // Starts with a text, so that the empty result proves the old content was cleared and not
    // merely left alone.
    CDataObjStr text(L"x");
    teachers.GetComputedText(text, &ada, kPropScheduled, true);
    EXPECT_EQ(text.m_strText, L"");
    teachers.GetComputedText(text, nullptr, kPropScheduled, true);
    EXPECT_EQ(text.m_strText, L"");
    EXPECT_FALSE(teachers.DrawComputedCell(&ada, kPropScheduled, L"1", nullptr, RECT{}, 0));
}

TEST_F(CollectionTree, ARowHiddenByAChangeRefreshesItsParent)
{
    Teacher& ada = Add(L"Ada");
    Teacher& bea = Add(L"Bea", {&ada});
    Teacher& fay = Add(L"Fay");
    Fill();
    EXPECT_TRUE(ada.FindTreeNode(&teachers.m_tree)->GetItem().IsCellBold(0));
    // The row stays in the tree and only turns invisible. Ada loses her bold type in the same
    // step, because Bea was her only live child.
    bea.SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(true)));
    EXPECT_FALSE(bea.FindTreeNode(&teachers.m_tree)->IsVisible());
    EXPECT_FALSE(ada.FindTreeNode(&teachers.m_tree)->GetItem().IsCellBold(0));

    // The department changes after the fill, and Fay's row is hidden once her own property is set:
    // the setter checks the object against the current department again.
    school.m_currentDepartment = L"Science";
    fay.SetPropertyValue(CObjProperty(kPropDepartments, CObjPropertyValue(L"Art")));
    EXPECT_FALSE(fay.FindTreeNode(&teachers.m_tree)->IsVisible());
}

}  // namespace
