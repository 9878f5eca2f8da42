/*
 * Exercises the sets collection inside a test institution: the property rows it offers, the
 * default set type, how values are shown and stored as XML, and how its tree is filled, numbered
 * and reordered. Value tests use ObjsSetsTest, which reads a set through property ids or writes it
 * into an in-memory element. Most row tests use SetsTree, which gives the collection's tree its
 * columns first and then compares the tree as an outline of row texts. The fixture builds a new
 * institution for each test, so sets and settings do not carry over.
 */
#include "model/ObjsSets.h"

#include "foundation/data/DataTreeItem.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/ObjSet.h"
#include "model/dates/WeekdayChoices.h"
#include "tests/model/TestInstitution.h"
#include "tests/model/TestTrees.h"
#include "tests/model/TestXmlText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class ObjsSetsTest : public ::testing::Test {
protected:
    // The institution must stay declared before m_sets, because members are initialised in
    // declaration order and the reference is bound to a collection that the institution has just
    // taken over.
    test::TestInstitution m_school;
    CObjsSets& m_sets = m_school.AddCollection(std::make_unique<CObjsSets>(&m_school));

    // Reads the property from the set but formats it with the collection as context, so the tests
    // compare display text rather than stored numbers.
    CString Shown(CObjSet& set, int propId)
    {
        CObjProperty value;
        return set.GetPropertyValue(value, propId).FormatWith(&m_sets, 246, nullptr, 0, 0);
    }

    // The root is created as A, yet the expected texts begin with Z: WriteXml gives the element
    // the collection's item tag. The document is a local that outlives the use of its element
    // handle.
    std::string Written(CObjSet& set)
    {
        CDataMemoryXml part;
        const CDataXml::xml_node element = part.CreateRoot(L"A");
        set.WriteXml(element);
        return test::XmlText(element);
    }
};

TEST_F(ObjsSetsTest, SchemaHasTheSetRowsInOrder)
{
    // The order is part of the expectation, since row i of the schema is compared with entry i
    // here. A property inserted in the middle shifts every later comparison.
    const struct {
        int propId;
        const wchar_t* key;
        const wchar_t* attr;
        int refKind;
        int editMode;
    } rows[] = {
        {252, L"id", L"i", -1, 0},
        {2, L"del", L"x", -1, 1},
        {246, L"name", L"N", -1, 0},
        {250, L"short", L"k", -1, 0},
        {26, L"color", L"z", -1, 0},
        {180, L"settype", L"type", -1, 1},
        {128, L"maxstudents", L"ms", -1, 0},
        {129, L"maxstudents-male", L"msm", -1, 0},
        {130, L"maxstudents-female", L"msf", -1, 0},
        {88, L"semester", L"y", 22, 2},
        {87, L"weeks", L"W", 9, 2},
        {85, L"days", L"D", 11, 2},
        {226, L"start-date", L"H", -1, 0},
        {227, L"end-date", L"J", -1, 0},
        {142, L"num-days", L"nd", -1, 0},
        {143, L"every-days", L"ev", -1, 0},
        {144, L"every-weeks", L"ew", -1, 0},
        {187, L"weekdays", L"V", -1, 0},
        {86, L"lessons", L"L", 13, 2},
        {196, L"starttime", L"I", -1, 0},
        {204, L"endtime", L"E", -1, 0},
        {290, L"times", L"ts", -1, 0},
    };
    // Has to be an ASSERT: the loop runs to the schema's count and indexes the table with it, so a
    // longer schema would read past the table's end.
    ASSERT_EQ(m_sets.m_infos.GetCount(), static_cast<int>(std::size(rows)));
    for (int i = 0; i < m_sets.m_infos.GetCount(); ++i) {
        const CObjPropertyInfo& row = *m_sets.m_infos.GetAt(i);
        SCOPED_TRACE(rows[i].propId);
        EXPECT_EQ(row.GetPropertyId(), rows[i].propId);
        EXPECT_EQ(row.m_strId, rows[i].key);
        EXPECT_EQ(row.m_strAttr, rows[i].attr);
        EXPECT_EQ(row.m_nOwnerKind, 7);
        EXPECT_EQ(row.m_nRefKind, rows[i].refKind);
        EXPECT_EQ(row.m_nRefFlags, rows[i].editMode);
        // The exceptions are spelled out instead of being table columns: 128 alone starts
        // disabled, and 129 and 130 alone are excluded while still enabled.
        EXPECT_EQ(row.m_bEnabled, rows[i].propId != 128);
        EXPECT_EQ(row.m_bExcluded, rows[i].propId == 129 || rows[i].propId == 130);
    }
    EXPECT_TRUE(m_sets.m_infos.Find(246)->HasColWidth(-1));
    EXPECT_FALSE(m_sets.m_infos.Find(250)->HasColWidth(-1));
    EXPECT_TRUE(m_sets.m_infos.Find(180)->m_bAlwaysEnabled);
    // Choices are compared by address, so the row has to point at the institution's own list and
    // not at an equal copy.
    EXPECT_EQ(m_sets.m_infos.Find(180)->m_pChoices, m_school.GetSetTypeChoices());
    EXPECT_EQ(m_sets.m_infos.Find(187)->m_pChoices, &g_WeekdayChoices);
    EXPECT_EQ(m_sets.m_strTag, L"sets");
    EXPECT_EQ(m_sets.m_strItemTag, L"Z");
}

TEST_F(ObjsSetsTest, DefaultSetTypeIsTheSettingElseDecidedByTheInstitutionType)
{
    int setting = 0;
    CObjProperty value;
    // The variable starts at 0, so the -1 must come from the property and cannot be a leftover.
    m_sets.GetPropertyValue(value, 181).CopyValueTo(&setting);
    EXPECT_EQ(setting, -1);

    const struct {
        int setting;
        bool school;
        int expected;
    } cases[] = {{-1, true, 0}, {-1, false, 2}, {4, true, 4}, {4, false, 4}};
    // A setting of -1 leaves the decision to the institution: 0 for a school, 2 otherwise. With 4
    // set, the institution type makes no difference. The streamed values name the failing case.
    for (const auto& c : cases) {
        m_sets.SetPropertyValue(CObjProperty(181, CObjPropertyValue(c.setting)));
        m_school.m_isSchool = c.school;
        EXPECT_EQ(m_sets.GetDefaultSetType(), c.expected) << c.setting << " " << c.school;
    }
}

TEST_F(ObjsSetsTest, LimitsAndCountersShowAsTheValueEditorShowsThem)
{
    CObjSet& set = m_school.AddSet(L"Z1");
    // On a new set the three limits read as unlimited, while the three counters show nothing at
    // all.
    EXPECT_EQ(Shown(set, 128), L"\u221E");
    EXPECT_EQ(Shown(set, 129), L"\u221E");
    EXPECT_EQ(Shown(set, 130), L"\u221E");
    for (const int counter : {142, 143, 144})
        EXPECT_TRUE(Shown(set, counter).IsEmpty()) << counter;

    set.m_maxStudents = 25;
    // Zero is a real limit for 129 and must show as 0; it must not be taken for the unlimited
    // state.
    set.m_maxStudentsMale = 0;
    set.m_occurrence.m_dayInterval = 2;
    EXPECT_EQ(Shown(set, 128), L"25");
    EXPECT_EQ(Shown(set, 129), L"0");
    EXPECT_EQ(Shown(set, 143), L"2");
}

TEST_F(ObjsSetsTest, SetElementWritesTheLimitsItHasAndReadsBackTheSame)
{
    CObjSet& set = m_school.AddSet(L"Z1");
    // The total is stored as ms="0" even on a new set, whereas msm, msf and the counters have no
    // attribute until they hold a value.
    EXPECT_EQ(Written(set), "<Z i=\"Z1\" N=\"Z1\" z=\"0xffffff\" type=\"0\" ms=\"0\"/>\n");

    set.m_maxStudentsMale = 0;
    set.m_setType = CObjSet::SET_SUCCESSIVE;
    set.m_occurrence.m_occurrences = 12;
    const std::string text = Written(set);
    EXPECT_EQ(text, "<Z i=\"Z1\" N=\"Z1\" z=\"0xffffff\" type=\"5\" ms=\"0\" msm=\"0\" nd=\"12\"/>\n");

    // The target starts as Z2, so the id found afterwards must come from the XML. The text has no
    // msf, and that limit remains -1, which keeps "no limit" distinct from the 0 read for msm.
    CObjSet& read = m_school.AddSet(L"Z2");
    const CDataMemoryXml xml = test::ParseXml(text);
    read.ReadXml(xml.GetRootElement());
    EXPECT_EQ(read.m_strId, L"Z1");
    EXPECT_EQ(read.m_setType, CObjSet::SET_SUCCESSIVE);
    EXPECT_EQ(read.m_maxStudents, 0);
    EXPECT_EQ(read.m_maxStudentsMale, 0);
    EXPECT_EQ(read.m_maxStudentsFemale, -1);
    EXPECT_EQ(read.m_occurrence.m_occurrences, 12);
}

TEST_F(ObjsSetsTest, SetRowsAreBoldAndOthersAreNot)
{
    CObjSet& set = m_school.AddSet(L"Z1");
    CObjActivity& activity = m_school.AddActivity(L"A1", &set);
    CDataTree& tree = m_sets.m_tree;
    tree.AddColumn(246, L"Name");
    CDataTreeNode* setRow = tree.InsertItem(L"Z1", TVI_ROOT, TVI_LAST, &set, false);
    CDataTreeNode* activityRow = tree.InsertItem(L"A1", setRow, TVI_LAST, &activity, false);
    // Both rows go through the same UpdateItem of the sets collection, so the difference in
    // boldness can come only from the object behind the row, not from the collection asked.
    m_sets.UpdateItem(&tree, setRow);
    m_sets.UpdateItem(&tree, activityRow);
    EXPECT_TRUE(setRow->GetItem().IsCellBold(0));
    EXPECT_FALSE(activityRow->GetItem().IsCellBold(0));
}

}  // namespace

class SetsTree : public ObjsSetsTest {
protected:
    SetsTree() { m_sets.InitColumns(&m_sets.m_tree); }

    // The set is handed over to the collection, and the reference returned stays usable while the
    // collection keeps it. Callers pass a nonzero order so that the number they gave is the one
    // they can compare later.
    CObjSet& AddSet(const wchar_t* name, int order)
    {
        auto* set = new CObjSet;
        set->m_strId = name;
        set->m_strName = name;
        set->m_order = order;
        m_sets.Add(set, false, nullptr, false);
        return *set;
    }

    // Appends at the top level. A null object is allowed and gives a row that stands for no set.
    CDataTreeNode* Row(CDataTree& tree, CObj* obj, const wchar_t* text)
    {
        return tree.InsertItem(text, TVI_ROOT, TVI_LAST, obj, false);
    }

    std::vector<int> Orders(std::initializer_list<CObj*> objs)
    {
        std::vector<int> orders;
        for (CObj* obj : objs)
            orders.push_back(obj->m_order);
        return orders;
    }
};

TEST_F(SetsTree, OwnKindLevelShowsTheSetsAloneDeletedOnesIncluded)
{
    CObjSet& z1 = AddSet(L"Z1", 1);
    CObjSet& z2 = AddSet(L"Z2", 2);
    z2.m_deleted = true;
    m_school.AddActivity(L"A1", &z1);
    // The kinds asked for are not read: the level holds sets.
    CDataArrMap<int> activities;
    activities.Add(6);
    // A1 belongs to Z1 but gets no row. The deleted Z2 does get one, marked hidden in the outline.
    m_sets.FillOwnKindLevel(&m_sets.m_tree, nullptr, nullptr, &activities);
    EXPECT_EQ(test::Outline(m_sets.m_tree), (std::vector<std::wstring>{L"Z1", L"Z2 (hidden)"}));
}

TEST_F(SetsTree, RenumberingLeavesTheSetsTheirNumbers)
{
    CObjSet& z1 = AddSet(L"Z1", 7);
    CObjSet& z2 = AddSet(L"Z2", 3);
    m_sets.FillOwnKindLevel(&m_sets.m_tree, nullptr, nullptr, nullptr);
    // The sets keep 7 and 3, although numbering by position would have changed both.
    m_sets.RenumberOrder();
    EXPECT_EQ(Orders({&z1, &z2}), (std::vector<int>{7, 3}));
}

TEST_F(SetsTree, SetNeverMovesUpAboveARowWithoutAnObjectInTheOwnTree)
{
    CObjSet& z1 = AddSet(L"Z1", 1);
    CObjSet& z2 = AddSet(L"Z2", 2);
    CObjSet& hidden = AddSet(L"Z3", 3);
    CDataTree& own = m_sets.m_tree;
    Row(own, nullptr, L"New");
    CDataTreeNode* hiddenRow = Row(own, &hidden, L"Z3");
    own.SetHidden(hiddenRow, true);
    CDataTreeNode* z1Row = Row(own, &z1, L"Z1");
    CDataTreeNode* z2Row = Row(own, &z2, L"Z2");

    z1.MoveTreeNode(true, &own, z1Row);  // past the hidden row, the object-less one is next
    EXPECT_EQ(test::Outline(own), (std::vector<std::wstring>{L"New", L"Z3 (hidden)", L"Z1", L"Z2"}));
    // Z1 is an ordinary row with an object, so Z2 may pass it. The step down that follows restores
    // both the row order and the numbers 1 and 2.
    z2.MoveTreeNode(true, &own, z2Row);
    EXPECT_EQ(test::Outline(own), (std::vector<std::wstring>{L"New", L"Z3 (hidden)", L"Z2", L"Z1"}));
    z2.MoveTreeNode(false, &own, z2Row);
    EXPECT_EQ(test::Outline(own), (std::vector<std::wstring>{L"New", L"Z3 (hidden)", L"Z1", L"Z2"}));
    EXPECT_EQ(Orders({&z1, &z2}), (std::vector<int>{1, 2}));

    // Another tree has no such rule.
    CDataTree other(&m_sets, 0);
    // The same start as above without the hidden row: here Z1 does change places with the row that
    // has no object.
    m_sets.InitColumns(&other);
    Row(other, nullptr, L"New");
    CDataTreeNode* elsewhere = Row(other, &z1, L"Z1");
    z1.MoveTreeNode(true, &other, elsewhere);
    EXPECT_EQ(test::Outline(other), (std::vector<std::wstring>{L"Z1", L"New"}));
}
