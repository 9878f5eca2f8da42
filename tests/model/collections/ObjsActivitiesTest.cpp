/*
 * Exercises the activities collection as a working object: the flag words of its rows, the
 * per-cell settings that change them, reading a stored schema, and its trees together with the
 * sets it holds. The per-cell settings are properties of the collection itself, and each stands
 * for two bits in the flags of one row, so the tests write a setting and then look at the row. For
 * the trees, helpers add sets and activities and list the top rows, while m_views gathers the
 * operations announced to the views.
 */
#include "model/collections/ObjsActivities.h"

#include "foundation/color/ColorServices.h"
#include "foundation/container/DataContainerFile.h"
#include "foundation/data/DataTreeItem.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/ObjActivity.h"
#include "model/ObjProperty.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjSet.h"
#include "tests/model/TestInstitution.h"
#include "tests/model/TestXmlText.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class ObjsActivitiesTest : public ::testing::Test {
protected:
    int Setting(int propId)
    {
        // -1 is none of the settings 0, 1 and 2, so a value that was not copied cannot be mistaken
        // for one.
        int setting = -1;
        CObjProperty value;
        m_activities.GetPropertyValue(value, propId).CopyValueTo(&setting);
        return setting;
    }
    void SetSetting(int propId, int setting)
    {
        m_activities.SetPropertyValue(CObjProperty(propId, CObjPropertyValue(setting)));
    }
    // Takes the identifier of a row, such as 78, and not that of the setting which changes it,
    // such as 167.
    int Flags(int propId) { return m_activities.m_infos.Find(propId)->m_nRefFlags; }

    // A set in both trees, numbered as given.
    CObjSet& AddSet(const wchar_t* id, int order)
    {
        // Passed to the collection by pointer; the test keeps a reference to it and does not
        // delete it.
        auto* set = new CObjSet();
        set->m_strId = id;
        set->m_strName = id;
        set->m_order = order;
        m_sets.Add(set, true, nullptr, false);
        return *set;
    }
    CObjActivity& AddActivity(const wchar_t* id, CObjSet& set)
    {
        // The parent goes in through the constructor, so the set has to exist before its
        // activities.
        auto* activity = new CObjActivity(set.m_selfRef);
        activity->m_strId = id;
        m_activities.Add(activity, true, nullptr, false);
        return *activity;
    }
    static std::vector<CObj*> TopRows(CDataTree& tree)
    {
        // Walks the first level only; a row nested below another one is not listed.
        std::vector<CObj*> rows;
        for (CDataTreeNode* node = tree.GetRoot()->GetFirstChild(); node != nullptr; node = node->GetNext())
            rows.push_back(node->GetItem().GetObject());
        return rows;
    }

    test::TestInstitution m_school;
    test::TestViews m_views;
    CObjsActivities& m_activities = m_school.AddCollection(std::make_unique<CObjsActivities>(&m_school));
    // Refers to a member of m_activities and so has to be declared after it.
    CObjsSets& m_sets = m_activities.m_sets;
};

TEST_F(ObjsActivitiesTest, IdentityAndTheSetsItHolds)
{
    EXPECT_EQ(m_activities.m_nItemKind, 6);
    EXPECT_EQ(m_activities.m_strTag, L"A");
    EXPECT_EQ(m_activities.m_strItemTag, L"a");
    EXPECT_EQ(m_sets.m_nItemKind, 7);
    EXPECT_EQ(m_sets.m_pSchool, &m_school);
    // The new-activities set does not exist after construction. It comes with LoadXml, even from
    // an empty file, so before a load this pointer is null.
    EXPECT_EQ(m_activities.m_pNewSet, nullptr);
}

TEST_F(ObjsActivitiesTest, DefaultFlagWordsOfSchoolsAndOtherInstitutions)
{
    // Outside schools the kinds 0, 1, 3, 4 and 5 gain the bit 0x10, as 0x42 becomes 0x52 for
    // teachers, while rooms lose 0x20, 0x72 becoming 0x52. Kinds 37, 38, 43 and 44 have the same
    // word in both. Kind 42 has 0 here although its row 82 carries 0x42; that row refers to kind
    // 0.
    const struct {
        int kind;
        int school;
        int general;
    } cases[] = {{0, 0x42, 0x52},  {1, 0x2, 0x12},  {2, 0x72, 0x52}, {3, 0x802, 0x812}, {4, 0x82, 0x92},
                 {5, 0x2, 0x12},   {37, 0x1, 0x1},  {38, 0x1, 0x1},  {43, 0x52, 0x52},  {44, 0x52, 0x52},
                 {6, 0, 0},        {42, 0, 0},      {49, 0, 0}};
    // Zeroed first, so a kind that the defaults leave alone reads 0.
    CActivityRefFlags school{};
    CActivityRefFlags general{};
    CObjsActivities::InitRefFlagDefaults(true, school);
    CObjsActivities::InitRefFlagDefaults(false, general);
    for (const auto& c : cases) {
        EXPECT_EQ(school[c.kind], c.school) << c.kind;
        EXPECT_EQ(general[c.kind], c.general) << c.kind;
    }
}

TEST_F(ObjsActivitiesTest, PerCellSettingsReadTheRowsFlagWords)
{
    // A setting is read from the bits 0x10 and 0x20 of its row: neither gives 1, 0x10 alone gives
    // 0, and both give 2. So 167 reads 2 from the 0x72 of the rooms, and 171 reads 1 from the 0x42
    // of the main teachers.
    const struct {
        int propId;
        int setting;
    } defaults[] = {{165, 1}, {166, 1}, {167, 2}, {168, 1}, {169, 1}, {170, 1}, {171, 1}, {172, 0}, {173, 0}};
    for (const auto& c : defaults)
        EXPECT_EQ(Setting(c.propId), c.setting) << c.propId;
}

TEST_F(ObjsActivitiesTest, PerCellSettingSetsOnlyItsTwoBits)
{
    const struct {
        int setting;
        int flags;
        // The row starts at 0x72. Setting 1 clears both bits and leaves 0x42, 2 sets both, and 0
        // leaves 0x10 alone, giving 0x52. 3 and -1 are no settings, so the word and the value read
        // back stay as they were. The part 0x42 outlasts each step.
        int readBack;
    } steps[] = {{1, 0x42, 1}, {2, 0x72, 2}, {3, 0x72, 2}, {0, 0x52, 0}, {-1, 0x52, 0}, {1, 0x42, 1}};
    for (const auto& step : steps) {
        SetSetting(167, step.setting);
        EXPECT_EQ(Flags(78), step.flags) << step.setting;
        EXPECT_EQ(Setting(167), step.readBack) << step.setting;
    }
    // Rows 82 and 76 both refer to teachers, yet each has a word of its own: 171 changes row 82
    // and leaves row 76 at 0x42.
    SetSetting(171, 0);
    EXPECT_EQ(Flags(82), 0x52);
    EXPECT_EQ(Flags(76), 0x42);
}

TEST_F(ObjsActivitiesTest, PerCellSettingIsRecordedAndUndone)
{
    test::TestUndoJournal undo;
    // Lowered by hand, so the check below can pass only if the change of the setting raises it.
    m_activities.m_bSchemaChanged = false;
    SetSetting(169, 0);
    EXPECT_EQ(undo.CountRecords(m_activities, 169), 1);
    EXPECT_TRUE(m_activities.m_bSchemaChanged);
    // A value outside the settings changes nothing, but is still recorded.
    SetSetting(169, 7);
    EXPECT_EQ(undo.CountRecords(m_activities, 169), 2);
    // This one call goes back to the state before both changes: setting 0 had put 0x10 into the
    // 0x82 of row 80, and now the setting reads 1 and the word is 0x82 again.
    undo.Undo();
    EXPECT_EQ(Setting(169), 1);
    EXPECT_EQ(Flags(80), 0x82);
}

TEST_F(ObjsActivitiesTest, RowsOfKindsAreFixedWhetherEnabledOrNot)
{
    // The lookup goes by kind alone and does not ask whether the row is enabled: kind 43 finds row
    // 83, which is switched off. Kinds without a row, such as 6 and 39, give a null pointer that a
    // caller has to check for.
    const struct {
        int kind;
        int propId;
    } cases[] = {{0, 76}, {5, 81}, {37, 31}, {38, 32}, {42, 82}, {43, 83}, {44, 84}};
    for (const auto& c : cases) {
        const CObjPropertyInfo* row = m_activities.FindInfoForKind(c.kind);
        ASSERT_NE(row, nullptr) << c.kind;
        EXPECT_EQ(row->GetPropertyId(), c.propId);
    }
    EXPECT_FALSE(m_activities.m_infos.Find(83)->m_bEnabled);
    EXPECT_EQ(m_activities.FindInfoForKind(6), nullptr);
    EXPECT_EQ(m_activities.FindInfoForKind(39), nullptr);
}

TEST_F(ObjsActivitiesTest, PerCellFlagsOfKinds)
{
    SetSetting(165, 2);  // teachers: per cell, only one
    SetSetting(171, 0);  // main teachers: per cell
    SetSetting(166, 0);  // groups: per cell
    // Kind 42 answers like kind 0: setting 171 gives row 82 the bit 0x10 alone, which would allow
    // several, but the teachers' setting 2 decides and allows one. Groups, at setting 0, are per
    // cell with several allowed. Rooms are per cell with one by default, equipment with 0x802 is
    // not per cell, and kinds without a row give false for both.
    const struct {
        int kind;
        bool perCell;
        bool multi;
    } cases[] = {{0, true, false}, {42, true, false}, {1, true, true}, {2, true, false},
                 {3, false, false}, {43, true, true},  {6, false, false}, {39, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(m_activities.HasFlag(c.kind), c.perCell) << c.kind;
        EXPECT_EQ(m_activities.IsPerCellMulti(c.kind), c.multi) << c.kind;
    }
}

TEST_F(ObjsActivitiesTest, StoredSchemaNeverSwitchesTheNameOff)
{
    test::TestInstitution other;
    CObjsActivities& stored = other.AddCollection(std::make_unique<CObjsActivities>(&other));
    // Both rows are switched off before the schema is written. The subject row 81 is the
    // counter-check: it arrives switched off, so the schema was really read, while the name row
    // 246 stays on.
    stored.m_infos.Find(246)->m_bEnabled = false;
    stored.m_infos.Find(81)->m_bEnabled = false;
    CDataMemoryXml part;
    stored.WriteXmlSchema(part.CreateRoot(L"properties"));
    const std::string text = test::XmlText(part.GetRootElement());

    // The parsed document is a temporary that lives until the end of this statement, long enough
    // for the reader to walk its root element.
    m_activities.ReadXmlSchema(test::ParseXml(text).GetRootElement());
    EXPECT_TRUE(m_activities.m_infos.Find(246)->m_bEnabled);
    EXPECT_FALSE(m_activities.m_infos.Find(81)->m_bEnabled);
}

TEST_F(ObjsActivitiesTest, NewSetIsOfferedWithTheSetsButNotListedWithTheActivities)
{
    // The returned colour encodes the slot asked for, so the 0x140000 expected below means slot
    // 0x14, which is 20.
    SetDataColorServices({[](int slot, int) -> COLORREF { return static_cast<COLORREF>(0x010000 * slot); }, nullptr});
    CDataContainerFile empty;
    m_activities.LoadXml(empty);
    // Taken back right after the load, so later tests do not get this function; the set has stored
    // its colour by then.
    SetDataColorServices({});

    CObjSet* set = m_activities.m_pNewSet;
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->m_strId, L"_newset_");
    EXPECT_EQ(set->m_color, 0x140000);
    EXPECT_EQ(set->m_pObjs, &m_sets);
    EXPECT_FALSE(set->IsDeleted());
    EXPECT_EQ(m_school.FindObject(L"_newset_", 7), set);
    EXPECT_NE(set->FindTreeNode(&m_sets.m_tree), nullptr);
    EXPECT_EQ(set->FindTreeNode(&m_activities.m_tree), nullptr);
}

TEST_F(ObjsActivitiesTest, RefreshOfTheOwnTreeIsAnnounced)
{
    // The recorded operations add up, so the tree that must stay silent is refreshed first. The
    // exact comparison at the end then proves a single announcement.
    CDataTree other(&m_activities, 1);
    m_activities.RefreshTree(&other);
    EXPECT_TRUE(m_views.m_operations.empty());
    m_activities.RefreshTree(&m_activities.m_tree);
    EXPECT_EQ(m_views.m_operations, std::vector<int>{31});
}

TEST_F(ObjsActivitiesTest, SortOfTheActivitiesSortsTheSetsByNumber)
{
    m_activities.InitColumns(&m_activities.m_tree);
    m_sets.InitColumns(&m_sets.m_tree);
    // The set with the higher number is added first, so the rows start in an order that sorting by
    // number has to change.
    CObjSet& second = AddSet(L"Z2", 2);
    CObjSet& first = AddSet(L"Z1", 1);
    AddActivity(L"A1", first);
    const std::vector<CObj*> activityRows = TopRows(m_activities.m_tree);
    ASSERT_EQ(TopRows(m_sets.m_tree), (std::vector<CObj*>{&second, &first}));

    // Alone, the sets tree tells nobody and leaves the activities as they are.
    m_sets.m_tree.SortItems(0, nullptr, &CDataTree::CompareItems, true, false, true, nullptr);
    EXPECT_TRUE(m_views.m_operations.empty());
    EXPECT_EQ(TopRows(m_activities.m_tree), activityRows);

    // Another tree of the activities: the sets follow in the sort's direction, the views hear nothing.
    CDataTree other(&m_activities, 1);
    other.AddColumn(246, L"Name");
    other.InsertItem(L"A", TVI_ROOT, TVI_LAST, nullptr, false);
    // Assigned again, so the expected orders below do not depend on what the sort above left in
    // m_order.
    first.m_order = 1;
    second.m_order = 2;
    const struct {
        bool ascending;
        std::vector<CObj*> sets;
    } sorts[] = {{true, {&first, &second}}, {false, {&second, &first}}};
    for (const auto& sort : sorts) {
        other.SortItems(0, nullptr, nullptr, false, sort.ascending, true, nullptr);
        EXPECT_EQ(TopRows(m_sets.m_tree), sort.sets) << sort.ascending;
    }
    EXPECT_TRUE(m_views.m_operations.empty());

    // Sorting the collection's own tree is announced as operation 30, where a refresh gives 31. No
    // operation was recorded up to here, so this proves exactly one.
    m_activities.m_tree.SortItems(0, nullptr, nullptr, true, true, true, nullptr);
    EXPECT_EQ(m_views.m_operations, std::vector<int>{30});
}

TEST_F(ObjsActivitiesTest, SetRowsAreBold)
{
    m_activities.InitColumns(&m_activities.m_tree);
    CObjSet& set = AddSet(L"Z1", 1);
    CObjActivity& activity = AddActivity(L"A1", set);
    // Sets and activities both have rows in the activities' tree, so the two are looked up in that
    // tree and compared in the same column.
    const CDataTreeNode* setRow = set.FindTreeNode(&m_activities.m_tree);
    const CDataTreeNode* activityRow = activity.FindTreeNode(&m_activities.m_tree);
    ASSERT_NE(setRow, nullptr);
    ASSERT_NE(activityRow, nullptr);
    EXPECT_TRUE(setRow->GetItem().IsCellBold(0));
    EXPECT_FALSE(activityRow->GetItem().IsCellBold(0));
}

TEST_F(ObjsActivitiesTest, TeacherColumnsShowMainTeachersOnceAssistantsHaveColumns)
{
    CObjPropertyInfo& assistants = *m_activities.m_infos.Find(83);
    assistants.m_bEnabled = true;
    m_activities.InitColumns(&m_activities.m_tree);
    // Enabling the assistants' row is not enough: it has no default width yet, so the teachers
    // keep column 76 and the main teachers' column 82 stays away.
    EXPECT_GE(m_activities.m_tree.FindColumn(76, -1), 0);
    EXPECT_EQ(m_activities.m_tree.FindColumn(82, -1), -1);

    // With a width the assistants get their columns, and running InitColumns again exchanges 76
    // for 82. In neither state are both present, which would show the main teachers twice.
    assistants.m_defaultWidth.Parse(L"10%");
    m_activities.InitColumns(&m_activities.m_tree);
    EXPECT_EQ(m_activities.m_tree.FindColumn(76, -1), -1);
    EXPECT_GE(m_activities.m_tree.FindColumn(82, -1), 0);
}

}  // namespace
