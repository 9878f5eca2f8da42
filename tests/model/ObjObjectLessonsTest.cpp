/*
 * Checks the defaults of a time scale, the choices offered for its settings, the name it builds
 * and the objects it applies to. A scale covers either all objects or specific ones, and the
 * specific ones come from a mark for a whole kind or from a list kept per kind. Naming and
 * matching both read these two sources, so a change to how they are stored shows up in both groups
 * of tests.
 */
#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeItem.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjProperty.h"
#include "model/ObjPropertyInfo.h"
#include "tests/model/TestPeriods.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

class TimeScales : public ::testing::Test, protected test::Periods {
protected:
    // Every kind has a property id of its own, kPropScaleAllFirst plus the kind, so one setter
    // covers all the marks.
    static void SetAllOfKind(CObjObjectLessons& scale, int kind, bool all)
    {
        scale.SetPropertyValue(CObjProperty(kPropScaleAllFirst + kind, CObjPropertyValue(all)));
    }
};

TEST_F(TimeScales, NewScaleDefaults)
{
    CObjObjectLessons scale;
    // Start and end answer under two ids each, the scale's and the period's, and must agree. The
    // range length is the end less the start, 1440 - 0.
    const struct {
        int propId;
        int value;
    } defaults[] = {
        {kPropScalePrecision, 5},  {kPropScaleInterval, 60},   {kPropScaleSubInterval, 30},
        {kPropScaleStartTime, 0},  {kPropPeriodStartTime, 0},  {kPropScaleEndTime, 1440},
        {kPropPeriodEndTime, 1440}, {kPropScaleTimeUnits, 0},  {kPropScaleAllObjects, 1},
        {kPropRangeLength, 1440},
    };
    for (const auto& d : defaults) {
        CObjProperty value;
        EXPECT_EQ(scale.GetPropertyValue(value, d.propId), CObjProperty(d.propId, CObjPropertyValue(d.value)))
            << d.propId;
    }
    EXPECT_TRUE(scale.m_treeExpanded);
    // An end before the start gives -1 for the length, not 300 - 480 = -180.
    scale.m_end = 300;
    scale.m_start = 480;
    CObjProperty length;
    EXPECT_EQ(scale.GetPropertyValue(length, kPropRangeLength), CObjProperty(kPropRangeLength, CObjPropertyValue(-1)));
}

// Time units offer no 2.
TEST_F(TimeScales, SettingsOfferTheirChoices)
{
    const struct {
        int propId;
        std::vector<DWORD> values;
    } cases[] = {
        {kPropScaleTimeUnits, {0, 1, 3}},
        {kPropScalePeriodsColumn, {0, 1}},
        {kPropScalePeriodsSize, {0, 1}},
    };
    for (const auto& c : cases) {
        const CDataTree* choices = m_periods.m_timeScales.m_infos.Find(c.propId)->m_pChoices;
        ASSERT_NE(choices, nullptr) << c.propId;
        EXPECT_EQ(choices->GetColumnCount(), 1);
        std::vector<DWORD> values;
        // Each row's data holds the value that the setting takes, so the order of the rows is
        // checked together with the values.
        for (const CDataTreeNode* node = choices->GetRoot()->GetFirstChild(); node != nullptr; node = node->GetNext())
            values.push_back(node->GetItem().GetData());
        EXPECT_EQ(values, c.values) << c.propId;
    }
    EXPECT_EQ(m_periods.m_timeScales.m_timeUnitsChoices.GetRoot()->GetFirstChild()->GetItem().GetText(), L"Periods");
    // These compare pointers: the settings must share the school's own trees and not hold copies.
    EXPECT_EQ(m_periods.m_timeScales.m_infos.Find(kPropScaleAllObjects)->m_pChoices, m_school.GetScopeChoices());
    EXPECT_EQ(m_periods.m_lists.m_infos.Find(kPropListAllDays)->m_pChoices, m_school.GetScopeChoices());
    EXPECT_EQ(m_periods.m_infos.Find(kPropPeriodBreak)->m_pChoices, m_school.GetBreakChoices());
}

struct ScaleNameCase {
    int allObjects;
    std::vector<int> allOfKinds;
    std::vector<int> unusedKinds;
    bool listTeacher;
    const wchar_t* name;
};

class TimeScaleNames : public ::testing::TestWithParam<ScaleNameCase>, protected test::Periods {};

TEST_P(TimeScaleNames, NameTheKindsInUse)
{
    const ScaleNameCase& c = GetParam();
    // Listed kinds count as not in use in this school, and the name has to pass over them.
    m_school.m_unusedKinds = std::set<int>(c.unusedKinds.begin(), c.unusedKinds.end());
    CObjObjectLessons& scale = TimeScale(L"B1");
    scale.m_allObjects = c.allObjects;
    for (const int kind : c.allOfKinds)
        scale.SetPropertyValue(CObjProperty(kPropScaleAllFirst + kind, CObjPropertyValue(true)));
    if (c.listTeacher)
        scale.m_objects[kKindTeacher].Add(m_school.Add(kKindTeacher, L"T1", L"Smith").m_selfRef);
    scale.UpdateName();
    EXPECT_EQ(scale.m_strName, c.name);
    EXPECT_EQ(scale.m_noSelectionText, CString(c.name).Find(L"(?)") >= 0);
}

// The order of the name doesn't follow the order of marking: rooms are marked first, yet subjects
// are named first. A mark for all teachers takes the place of Smith in the last row. An unused
// kind drops out, marked or listed, and (?) appears if nothing remains.
INSTANTIATE_TEST_SUITE_P(Table, TimeScaleNames, testing::Values(
    ScaleNameCase{1, {kKindRoom}, {}, true, L"Time Scale for All Resources"},
    ScaleNameCase{0, {}, {}, false, L"Time Scale for (?)"},
    ScaleNameCase{0, {kKindRoom}, {}, false, L"Time Scale for All Rooms"},
    ScaleNameCase{0, {kKindRoom}, {kKindRoom}, false, L"Time Scale for (?)"},
    ScaleNameCase{0, {kKindRoom, kKindSubject}, {}, true, L"Time Scale for All Subjects, All Rooms, Smith"},
    ScaleNameCase{0, {kKindRoom}, {kKindTeacher}, true, L"Time Scale for All Rooms"},
    ScaleNameCase{0, {kKindTeacher}, {}, true, L"Time Scale for All Teachers"}));

TEST_F(TimeScales, RelatedToAllOfAKindOrTheListed)
{
    CObjObjectLessons& scale = TimeScale(L"B1");
    scale.m_allObjects = CObjObjectLessons::kSpecificObjects;
    CObj& room = m_school.Add(kKindRoom, L"R1");
    CObj& teacher = m_school.Add(kKindTeacher, L"T1");
    CObj& other = m_school.Add(kKindTeacher, L"T2");
    // Nothing is marked or listed yet, so a scale for specific objects applies to none.
    EXPECT_FALSE(scale.IsRelatedTo(CDataObjs(room.m_selfRef)));
    SetAllOfKind(scale, kKindRoom, true);
    EXPECT_TRUE(scale.IsRelatedTo(CDataObjs(room.m_selfRef)));
    EXPECT_FALSE(scale.IsRelatedTo(CDataObjs(teacher.m_selfRef)));
    scale.m_objects[kKindTeacher].Add(teacher.m_selfRef);
    EXPECT_TRUE(scale.IsRelatedTo(CDataObjs(teacher.m_selfRef)));
    EXPECT_FALSE(scale.IsRelatedTo(CDataObjs(other.m_selfRef)));
    SetAllOfKind(scale, kKindRoom, false);
    // Clearing the mark has to bring the flags back to kTagComma alone; anything left over could
    // still read as all rooms.
    EXPECT_EQ(scale.m_objects[kKindRoom].GetFlags(), CDataObjs::kTagComma);
    EXPECT_FALSE(scale.IsRelatedTo(CDataObjs(room.m_selfRef)));
    // Under all objects neither marks nor lists matter, so even the teacher who is not listed is
    // related.
    scale.m_allObjects = CObjObjectLessons::kAllObjects;
    EXPECT_TRUE(scale.IsRelatedTo(CDataObjs(other.m_selfRef)));
}

TEST_F(TimeScales, SameMarkAgainRecordsNothing)
{
    CObjObjectLessons& scale = TimeScale(L"B1");
    // Reset once the scale exists, so a flag set at the end could only come from the repeated
    // mark. The journal is made after that for the same reason.
    m_periods.m_timeScales.SetModified(false);
    test::TestUndoJournal undo;
    SetAllOfKind(scale, kKindTeacher, false);
    EXPECT_TRUE(undo.m_records.empty());
    EXPECT_FALSE(m_periods.m_timeScales.IsModified());
}

}  // namespace
