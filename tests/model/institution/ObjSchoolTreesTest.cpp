/*
 * Checks how the institution's trees are filled from its schemas and phrases, and how they react
 * when either changes. The fixture installs the phrase lookup and fills the trees once; a test
 * then changes phrases or schema rows and reads the nodes back. A changed phrase reaches a tree
 * through OnVocabularyChanged with the list of changed ids, or through a fill called by hand. Rows
 * are mostly compared by the data or the object of their items, so that a check depends on order
 * and identity rather than on wording.
 */
#include "foundation/calendar/WeekArithmetic.h"
#include "foundation/color/ColorServices.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/text/DataPhraseServices.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjSet.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "model/institution/ObjSchoolTrees.h"
#include "tests/model/TestTrees.h"
#include "tests/model/institution/TestSchool.h"
#include "tests/support/StringPrinter.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The trees show phrases through the phrase lookup, whose first table is the institution's.
class SchoolTrees : public test::SchoolTest {
protected:
    SchoolTrees()
    {
        // The lookup must be in place before the fill, which reads its captions through it. The
        // school is a member of a base class and so already exists here.
        SetDataPhraseServices({&GetPhrase, &GetProgramPhrase});
        school.FillPropertyTrees();
    }
    // Runs before the base classes are destroyed, so the school goes away with the lookup already
    // taken out, and no later test finds this one's functions installed.
    ~SchoolTrees() override { SetDataPhraseServices({}); }

    CObjSchoolTrees& trees = school.GetTrees();

    // The data of the direct children in sibling order; deeper rows are not visited, so a tree's
    // headings can be checked apart from what is below them.
    static std::vector<DWORD> Data(const CDataTreeNode* parent)
    {
        std::vector<DWORD> data;
        for (const CDataTreeNode* node = parent->GetFirstChild(); node != nullptr; node = node->GetNext())
            data.push_back(node->GetItem().GetData());
        return data;
    }
    // A kind's row carries the kind's number as its data. The result is null if there is no such
    // row, and KindProperties uses it unchecked, so call that just for kinds that have one.
    CDataTreeNode* KindRow(int kind)
    {
        return trees.m_kinds.FindItemByData(static_cast<DWORD>(kind), nullptr, false);
    }
    // The property ids of the schema rows below the kind's row.
    std::vector<int> KindProperties(int kind)
    {
        std::vector<int> ids;
        // The cast takes the item's object unchecked, so the children of a kind's row must be
        // schema rows.
        for (const CDataTreeNode* node = KindRow(kind)->GetFirstChild(); node != nullptr; node = node->GetNext())
            ids.push_back(static_cast<const CObjPropertyInfo*>(node->GetItem().GetItemObject())->GetPropertyId());
        return ids;
    }
    static bool Holds(const std::vector<int>& ids, int id) { return std::ranges::find(ids, id) != ids.end(); }
};

// Phrase 230 + i holds the sort value of resource kind i. With the values 1, 1, 0, 0, 2, 2 the
// kinds 2 and 3 have the lowest value and come first, then 0 and 1, then 4 and 5.
struct KindOrderCase {
    std::array<const wchar_t*, 6> orderTexts;  // phrases 230 to 235
    std::array<int, 6> sortedResources;
};

// The order is checked twice, in the function that computes it and in the tree that shows it, so a
// failure tells which of the two went wrong.
TEST_F(SchoolTrees, KindsTreeSortsTheResourceKindsAmongKindsThatKeepTheirPlaces)
{
    const KindOrderCase cases[] = {
        {{L"0", L"0", L"0", L"0", L"0", L"0"}, {0, 1, 2, 3, 4, 5}},
        {{L"6", L"5", L"4", L"3", L"2", L"1"}, {5, 4, 3, 2, 1, 0}},
        // Equal values keep the kind order.
        {{L"1", L"1", L"0", L"0", L"2", L"2"}, {2, 3, 0, 1, 4, 5}},
        {{L"1", L"2", L"3", L"4", L"5", L"6"}, {0, 1, 2, 3, 4, 5}},
    };
    for (const KindOrderCase& c : cases) {
        std::vector<UINT> changed;
        for (UINT i = 0; i < 6; ++i) {
            SetPhrase(230 + i, c.orderTexts[i]);
            changed.push_back(230 + i);
        }
        // No fill is called here: naming the changed phrases has to be enough for the tree to take
        // the new order.
        school.OnVocabularyChanged(&changed);
        EXPECT_EQ(GetSortedResourceKinds(school.m_vocabulary), c.sortedResources) << c.orderTexts[0];
        const auto& r = c.sortedResources;
        // Four kinds stand before the resources and three after them in each case; just the six
        // places between them follow the phrases.
        const std::vector<DWORD> expected = {kKindTerm,          kKindWeek,          kKindDay,           kKindPeriod,
                                             DWORD(r[0]),        DWORD(r[1]),        DWORD(r[2]),        DWORD(r[3]),
                                             DWORD(r[4]),        DWORD(r[5]),        kKindActivity,      kKindSet,
                                             kKindCell};
        EXPECT_EQ(Data(trees.m_kinds.GetRoot()), expected) << c.orderTexts[0];
    }
}

TEST_F(SchoolTrees, KindsTreeOffersTheSchemaRowsUsersMayChange)
{
    // The activities' rows in schema order, without the unlisted name and the source activity.
    const std::vector<int> activities = KindProperties(kKindActivity);
    // The expected rows are worked out from the schema itself, so a property added to the
    // activities later needs no change here. Excluded rows and those of kPropDeleted and kPropId
    // are left out.
    std::vector<int> listed;
    for (int i = 0; i < school.GetObjs(kKindActivity)->m_infos.GetCount(); ++i) {
        const CObjPropertyInfo& row = *school.GetObjs(kKindActivity)->m_infos.GetAt(i);
        if (!row.m_bExcluded && row.GetPropertyId() != kPropDeleted && row.GetPropertyId() != kPropId)
            listed.push_back(row.GetPropertyId());
    }
    EXPECT_EQ(activities, listed);
    EXPECT_FALSE(Holds(activities, kPropName));
    EXPECT_TRUE(Holds(activities, kPropActivityTypes));

    // Sets without the properties of their occurrence in time.
    const std::vector<int> sets = KindProperties(kKindSet);
    for (const int timeProperty : {85, 86, 87, 88, 142, 143, 144})
        EXPECT_FALSE(Holds(sets, timeProperty)) << timeProperty;
    // The loop above would also pass on an empty list, so this makes sure that sets do offer rows.
    EXPECT_FALSE(sets.empty());

    // Cells: only a few built-in properties, and every user-defined one, unlisted or not.
    CObjs& cells = *school.GetObjs(kKindCell);
    test::AddSchemaRow(cells, 150, L"Built in", -1, L"");
    test::AddSchemaRow(cells, 300, L"Own", -1, L"").m_bExcluded = true;
    // The fill reads the schema again with both new rows in it: 150 is dropped as a built-in
    // property outside the few allowed, while 300 stays although it is excluded.
    school.GetTrees().FillKindsTree();
    const std::vector<int> cellRows = KindProperties(kKindCell);
    EXPECT_FALSE(Holds(cellRows, 150));
    EXPECT_TRUE(Holds(cellRows, 300));
    for (const int id : cellRows)
        EXPECT_TRUE(id == 146 || (id >= 294 && id <= 296) || id >= kPropFirstExtra) << id;
    // Kinds without a collection still have their row.
    school.DeleteCollections();
    // With the collections gone the fill finds no schema to list, and must still give the kind a
    // row without children.
    school.GetTrees().FillKindsTree();
    ASSERT_NE(KindRow(kKindPeriod), nullptr);
    EXPECT_EQ(KindRow(kKindPeriod)->GetFirstChild(), nullptr);
}

// Phrase 3858 switches the students. The activities' property 80 refers to them and must vanish
// with their kind, while property 76, which refers to teachers, stays.
TEST_F(SchoolTrees, KindsTreeHidesKindsSwitchedOffAndTheRowsThatReferToThem)
{
    // The nodes are fetched once and read again after the changes, so switching a kind has to hide
    // and show the existing nodes; a rebuilt tree would leave these pointers dangling.
    const CDataTreeNode* studentsRow =
        school.GetObjs(kKindActivity)->m_infos.Find(80)->FindTreeNode(&trees.m_kinds);
    const CDataTreeNode* teachersRow =
        school.GetObjs(kKindActivity)->m_infos.Find(76)->FindTreeNode(&trees.m_kinds);
    ASSERT_NE(studentsRow, nullptr);
    ASSERT_NE(teachersRow, nullptr);

    const std::vector<UINT> changed = {3858};
    SetPhrase(3858, L"0");
    school.OnVocabularyChanged(&changed);
    EXPECT_FALSE(KindRow(kKindStudent)->IsVisible());
    EXPECT_FALSE(studentsRow->IsVisible());
    EXPECT_TRUE(KindRow(kKindTeacher)->IsVisible());
    EXPECT_TRUE(teachersRow->IsVisible());

    // The second change must bring back the very nodes that the first one hid.
    SetPhrase(3858, L"");
    school.OnVocabularyChanged(&changed);
    EXPECT_TRUE(KindRow(kKindStudent)->IsVisible());
    EXPECT_TRUE(studentsRow->IsVisible());
}

TEST_F(SchoolTrees, ARowAddedToASchemaReachesTheKindsTree)
{
    // Slot 21 alone gets a colour that can be recognised. The services are removed again before
    // the checks, so the colour has to be taken while the row is added, not when it is asked for.
    SetDataColorServices({[](int slot, int) -> COLORREF { return slot == 21 ? 0x123456 : 0; }, nullptr});
    CObjs& activities = *school.GetObjs(kKindActivity);
    CObjPropertyInfo& own = test::AddSchemaRow(activities, 300, L"Own", -1, L"40");
    CObjPropertyInfo& builtIn = test::AddSchemaRow(activities, 150, L"Built in", -1, L"");
    school.AddPropertyRow(own);
    school.AddPropertyRow(builtIn);
    SetDataColorServices({});

    const CDataTreeNode* ownNode = own.FindTreeNode(&trees.m_kinds);
    ASSERT_NE(ownNode, nullptr);
    EXPECT_EQ(ownNode->GetParent(), KindRow(kKindActivity));
    // The built-in row was added after this one and is the last child, so the own row must be the
    // last but one: new rows go to the end.
    EXPECT_EQ(ownNode->GetParent()->GetLastChild()->GetPrevious(), ownNode);
    EXPECT_EQ(ownNode->GetItem().GetText(), L"Own");
    EXPECT_EQ(ownNode->GetItem().GetCellText(1), L"40");
    EXPECT_EQ(ownNode->GetItem().GetCellColor(0), 0x123456U);
    // The colour of slot 21 marks the user-defined property 300; the built-in 150 went through the
    // same call and must not get it.
    EXPECT_NE(builtIn.FindTreeNode(&trees.m_kinds)->GetItem().GetCellColor(0), 0x123456U);
}

// Property rows are themselves objects of a collection, and adding one there has to show it in the
// kinds tree, whether or not the caller names a parent node.
TEST_F(SchoolTrees, ARowTheSchemasTakeAtRunTimeGetsOneKindsRow)
{
    // Added without a tree, then added under its kind's row by the caller: one row each time.
    CObjs& rows = *school.GetObjs(kKindPropertyInfo);
    auto* quiet = new CObjPropertyInfo(301, kKindActivity, L"hat", L"Hat size", L"u2", -1, 0, nullptr, L"", false);
    rows.Add(quiet, false, nullptr, false);
    auto* placed = new CObjPropertyInfo(302, kKindActivity, L"coat", L"Coat", L"u3", -1, 0, nullptr, L"", false);
    rows.Add(placed, true, KindRow(kKindActivity), false);

    for (CObjPropertyInfo* row : {quiet, placed}) {
        // Counts by the identity of the object, so a missing row (0) and a doubled one (2) both
        // fail.
        int shown = 0;
        for (const CDataTreeNode* node = KindRow(kKindActivity)->GetFirstChild(); node != nullptr;
             node = node->GetNext())
            shown += node->GetItem().GetObject() == row ? 1 : 0;
        EXPECT_EQ(shown, 1) << row->GetPropertyId();
    }
}

TEST_F(SchoolTrees, ChoiceTreesGiveEachEntryARowAndItsNumber)
{
    CDataTree tree(nullptr, 0);
    // Entries are split at semicolons, and the number after a colon goes to the second cell.
    // Honours:0 shows that a zero is kept as text and not taken for a missing number, which Basic
    // has.
    school.FillChoiceTree(tree, L"Level", L"Basic; Advanced:3; Honours:0");
    ASSERT_EQ(tree.GetColumnCount(), 2);
    EXPECT_EQ(tree.GetColumn(0)->title, L"Level");
    EXPECT_EQ(tree.GetColumn(0)->widthShare, 100);
    // The column of numbers has no share of the width, while its cells can still be read.
    EXPECT_EQ(tree.GetColumn(1)->widthShare, 0);
    EXPECT_EQ(test::Outline(tree), (std::vector<std::wstring>{L"Basic", L"Advanced", L"Honours"}));
    const CDataTreeNode* basic = tree.GetRoot()->GetFirstChild();
    EXPECT_TRUE(basic->GetItem().IsCellBold(0));
    EXPECT_EQ(basic->GetItem().GetCellText(1), L"");
    EXPECT_EQ(basic->GetNext()->GetItem().GetCellText(1), L"3");
    EXPECT_EQ(basic->GetNext()->GetNext()->GetItem().GetCellText(1), L"0");

    // A new fill replaces the rows; an empty list leaves none.
    school.FillChoiceTree(tree, L"Level", L"");
    EXPECT_EQ(tree.GetRoot()->GetFirstChild(), nullptr);
}

TEST_F(SchoolTrees, ListTreesFollowTheInstitutionsPhrases)
{
    SetPhrase(6255, L"Preschool; Elementary");
    SetPhrase(6446, L"");
    const std::vector<UINT> changed = {6255, 6446};
    // One notice with two ids must refill both trees: 6255 feeds the suggested departments and
    // 6446 the years.
    school.OnVocabularyChanged(&changed);
    EXPECT_EQ(test::Outline(trees.m_departmentSuggestions), (std::vector<std::wstring>{L"Preschool", L"Elementary"}));
    EXPECT_EQ(trees.m_years.GetRoot()->GetFirstChild(), nullptr);

    // The creator's departments stand in for the institution's own.
    school.m_departments = CDataObjStrs(L"Own");
    // Assigning the field directly notifies nobody, so the tree has to be filled by hand.
    trees.FillDepartmentTree();
    EXPECT_EQ(test::Outline(trees.m_departments), (std::vector<std::wstring>{L"Own"}));
    CObjSchool shared(false, L"North; South");
    shared.m_departments = CDataObjStrs(L"Own");
    shared.GetTrees().FillDepartmentTree();
    EXPECT_EQ(test::Outline(shared.GetTrees().m_departments), (std::vector<std::wstring>{L"North", L"South"}));
    EXPECT_EQ(school.GetDepartmentChoices(), &trees.m_departments);
}

TEST_F(SchoolTrees, DepartmentsOrderByTheirPlacesInTheTreeThenByText)
{
    // North has place 0 and South place 1. Places are found without regard to case, so south comes
    // after North; NORTH and north share a place and the text decides. Alpha has no place and
    // comes after South, and Beta and Alpha, both without one, are ordered by text.
    CObjSchool shared(false, L"North; South");
    shared.GetTrees().FillDepartmentTree();
    const struct {
        const wchar_t* first;
        const wchar_t* second;
        int sign;
    } cases[] = {
        {L"North", L"South", -1}, {L"south", L"North", 1}, {L"NORTH", L"north", -1},
        {L"Alpha", L"South", 1},  {L"Beta", L"Alpha", 1},  {L"South", L"South", 0},
    };
    for (const auto& each : cases) {
        const int order = shared.CompareDepartments(each.first, each.second);
        // Reduces the result to -1, 0 or 1, because the sign is what counts and not the size.
        EXPECT_EQ((order > 0) - (order < 0), each.sign) << each.first << " " << each.second;
    }
}

// The pointer to member lets one loop reach trees that are separate fields of CObjSchoolTrees.
struct FixedChoiceCase {
    const wchar_t* name;
    CDataTree CObjSchoolTrees::* tree;
    int id;
    std::vector<DWORD> data;
    const wchar_t* caption;  // of the one column; null: no column
};

TEST_F(SchoolTrees, FixedChoiceTreesHoldTheirValuesInOrder)
{
    for (const auto& [phrase, text] : {std::pair{3617U, L"Type"}, std::pair{6321U, L"Online"},
                                       std::pair{5299U, L"Enabled"}, std::pair{5928U, L"Break"},
                                       std::pair{3748U, L"Please choose"}})
        SetPhrase(phrase, text);
    // The constructor has filled these trees before, so this second fill must take the new
    // captions without leaving a second column or doubled rows. The scope tree adds a colon to its
    // phrase.
    school.FillPropertyTrees();
    const FixedChoiceCase cases[] = {
        {L"location types", &CObjSchoolTrees::m_locationTypes, 33780, {0, 2, 1}, L"Type"},
        {L"online", &CObjSchoolTrees::m_online, 33891, {1, 2, 0}, L"Online"},
        {L"set types", &CObjSchoolTrees::m_setTypes, 33779, {0, 1, 5, 3, 4, 2}, L"Type"},
        {L"severity", &CObjSchoolTrees::m_severity, 0, {1, 2, 0}, L"Enabled"},
        {L"scope", &CObjSchoolTrees::m_scope, 0, {1, 0}, L"Please choose:"},
        {L"breaks", &CObjSchoolTrees::m_breaks, 33995, {1, 2, 0}, L"Break"},
        {L"icons", &CObjSchoolTrees::m_icons, 3405, {}, nullptr},
    };
    for (const FixedChoiceCase& c : cases) {
        CDataTree& tree = trees.*c.tree;
        EXPECT_EQ(tree.GetId(), c.id) << c.name;
        EXPECT_EQ(Data(tree.GetRoot()), c.data) << c.name;
        EXPECT_EQ(tree.GetOwner(), &trees) << c.name;
        // Stops the test here if the count is wrong, before the column is read below.
        ASSERT_EQ(tree.GetColumnCount(), c.caption != nullptr ? 1 : 0) << c.name;
        if (c.caption != nullptr) {
            EXPECT_EQ(tree.GetColumn(0)->title, c.caption) << c.name;
        }
    }
    // Every set type is bold but the one of data 2.
    for (const CDataTreeNode* node = trees.m_setTypes.GetRoot()->GetFirstChild(); node != nullptr;
         node = node->GetNext())
        EXPECT_EQ(node->GetItem().IsCellBold(0), node->GetItem().GetData() != 2) << node->GetItem().GetData();
    EXPECT_EQ(school.GetSetTypeChoices(), &trees.m_setTypes);
    EXPECT_EQ(school.GetScopeChoices(), &trees.m_scope);
    EXPECT_EQ(school.GetBreakChoices(), &trees.m_breaks);
    EXPECT_EQ(school.GetLocationTypeChoices(), &trees.m_locationTypes);
    // The schema row points at the tree itself and not at a copy, so a refill also reaches the
    // choices offered for a room.
    EXPECT_EQ(school.GetObjs(kKindRoom)->m_infos.Find(kPropLocationType)->m_pChoices, &trees.m_locationTypes)
        << "a room's type";
}

TEST_F(SchoolTrees, TipsExplainSetTypesAndTheShortBreak)
{
    // The phrases are set after the fill and nothing is refilled, so a tip has to read its text at
    // the moment it is asked for. It joins a title and an explanation with a carriage return; the
    // plain yes of the breaks has no tip.
    SetPhrase(6086, L"Activities of a kind");
    SetPhrase(6458, L"Short Break");
    SetPhrase(6459, L"Counts as free time");
    CDataTreeNode* setType = trees.m_setTypes.FindItemByData(1, nullptr, false);
    EXPECT_EQ(trees.GetToolTip(nullptr, setType, 1, nullptr, 0), GetSetTypeText(1) + L"\rActivities of a kind");
    CDataTreeNode* shortBreak = trees.m_breaks.FindItemByData(2, nullptr, false);
    EXPECT_EQ(trees.GetToolTip(nullptr, shortBreak, 2, nullptr, 0), L"Short Break\rCounts as free time");
    CDataTreeNode* yes = trees.m_breaks.FindItemByData(1, nullptr, false);
    EXPECT_EQ(trees.GetToolTip(nullptr, yes, 1, nullptr, 0), L"");
}

TEST_F(SchoolTrees, VocabularyTreeShowsHeadingsWithTheirPhrasesAndMarksThemListed)
{
    // The weekdays follow the first day of the week, each with its short form beside it.
    const UINT firstWeekday = 206 + static_cast<UINT>((g_nFirstDayOfWeek + 6) % 7);
    SetPhrase(firstWeekday + 7, L"Fst");
    SetPhrase(2577, L"Instructor");
    trees.FillAll();

    const CDataTreeNode* teacher = trees.m_vocabulary.FindItemByData(2577, nullptr, false);
    ASSERT_NE(teacher, nullptr);
    EXPECT_EQ(teacher->GetItem().GetText(), L"Instructor");
    EXPECT_TRUE(teacher->GetItem().IsCellBold(0));
    EXPECT_EQ(Data(teacher), (std::vector<DWORD>{2504, 2621, 6537, 6538}));
    // Filling the tree also marks the phrases it shows in the vocabulary; 3850 stays unmarked.
    EXPECT_TRUE(school.m_vocabulary.IsListed(2577));
    EXPECT_TRUE(school.m_vocabulary.IsListed(5758));
    EXPECT_FALSE(school.m_vocabulary.IsListed(3850));

    CDataTreeNode* day = trees.m_vocabulary.FindItemByData(3615, nullptr, false);
    const std::vector<DWORD> dayRows = Data(day);
    // Five other phrases come before the seven weekdays. The size is asserted because the loop
    // indexes up to 11; the remainder wraps the week, so a start at 207 runs to 212 and ends with
    // 206.
    ASSERT_EQ(dayRows.size(), 12U);
    for (UINT j = 0; j < 7; ++j)
        EXPECT_EQ(dayRows[5 + j], 206 + (firstWeekday - 206 + j) % 7) << j;
    const CDataTreeItem& first = trees.m_vocabulary.FindItemByData(firstWeekday, day, false)->GetItem();
    EXPECT_EQ(first.GetCellText(1), L"Fst");
    EXPECT_FALSE(first.IsCellBold(0));
    // Rows without a short form span both columns.
    EXPECT_EQ(trees.m_vocabulary.FindItemByData(3765, day, false)->GetItem().GetCellSpan(0), 1);
}

}  // namespace
