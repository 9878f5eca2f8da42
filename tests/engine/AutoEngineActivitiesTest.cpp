/*
 * Builds an engine over a small school and checks the records, groups, scheduling instances and
 * messages it makes out of activities and sets. The fixture gives one teacher a scale of eight
 * periods on five days; a test adds its activities, calls BuildEngine and then reads the engine's
 * public tables. The document must be complete before BuildEngine, since the records come from the
 * activities as they stand then. Building also writes to the document: it can remove scheduling
 * instances, which the last two tests look for in the document's own constraint lists.
 */
#include "engine/AutoConstraintInstance.h"
#include "engine/AutoEngine.h"
#include "engine/AutoGroup.h"
#include "engine/AutoIDInfo.h"
#include "engine/constraints/ConstInstance.h"
#include "engine/constraints/Constraint.h"
#include "engine/constraints/Constraints.h"
#include "engine/constraints/Instances.h"
#include "model/ObjActivity.h"
#include "model/ObjSet.h"
#include "tests/engine/TestEngineSchool.h"

#include <gtest/gtest.h>

#include <vector>

namespace test {
namespace {

class AutoEngineActivitiesTest : public EngineSchoolTest {
protected:
    AutoEngineActivitiesTest()
    {
        // The body can hand m_teacher to the scale because members with initialisers in the class
        // are set up before the constructor's body runs.
        AddShownWeek(5);
        m_scale = &AddScale(L"S", {&m_teacher});
        AddPeriods(AddList(*m_scale, L"L"), 8);
    }
    // In periods: quantity, length and split limit, and the span.
    CObjActivity& AddLessons(const wchar_t* id, int quantity, int length, int splitLimit = 0, int span = 1,
                             CObjSet* set = nullptr)
    {
        CObjActivity& activity = AddActivity(id, {&m_teacher}, set);
        activity.m_inMinutes = false;
        activity.m_quantity = quantity;
        // Lengths are stored as one less than the number of periods, so a double lesson is stored
        // as 1. A split limit of 0 stands for the length itself, which makes both fields equal.
        activity.m_length = length - 1;
        activity.m_lengthMax = (splitLimit > 0 ? splitLimit : length) - 1;
        activity.m_span = span;
        return activity;
    }
    // The object's records in the order made.
    static std::vector<CAutoIDInfo*> RecordsOf(const CAutoEngine& engine, const CObj& object)
    {
        std::vector<CAutoIDInfo*> records;
        for (const auto& [number, record] : engine.m_infos) {
            if (record->m_pObject == &object)
                records.push_back(record.get());
        }
        return records;
    }
    CInstances& SchedulingInstances()
    {
        return *Constraints().GetInstances(CInstances::MakeKey(kConstraintScheduling, kKindActivity), true);
    }

    CObj& m_teacher = AddObject(kKindTeacher, L"T1");
    CObjObjectLessons* m_scale = nullptr;
};

TEST_F(AutoEngineActivitiesTest, LessonsThatCannotBeCutIntoBlocksAreSplitOffToATwin)
{
    // Lessons that fill whole blocks stay in the first record and the rest goes to the twin. 5
    // lessons in pairs keep 4 and split off 1; 7 with blocks up to 3 keep two pairs and split off
    // one block of 3; 8 with blocks up to 4 keep two pairs and split off one block of 4. With a
    // span of 4, 6 single lessons keep 4 and leave 2 to a twin of span 2. 2 in a pair leave
    // nothing.
    const struct {
        int quantity, length, splitLimit, span;
        int kept, keptLength;
        int twin, twinLength, twinSpan;
        bool secondTwin;
    } cases[] = {
        {5, 2, 2, 1, 4, 2, 1, 1, 1, false},
        {7, 2, 3, 1, 4, 2, 3, 3, 1, false},
        {6, 1, 1, 4, 4, 1, 2, 1, 2, true},
        {2, 2, 3, 1, 2, 2, 0, 0, 0, false},
        {8, 2, 4, 1, 4, 2, 4, 4, 1, false},
    };
    // One engine serves all the cases, so activities[i] must stay in step with cases[i].
    std::vector<CObjActivity*> activities;
    for (const auto& c : cases) {
        const CString id = CString(L"A") + std::to_wstring(activities.size() + 1).c_str();
        activities.push_back(&AddLessons(id, c.quantity, c.length, c.splitLimit, c.span));
    }
    const EnginePtr engine = BuildEngine();
    EXPECT_TRUE(engine->m_messages.empty());
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const std::vector<CAutoIDInfo*> records = RecordsOf(*engine, *activities[i]);
        // Asserted rather than expected because records[1] is read below whenever a twin is due.
        ASSERT_EQ(records.size(), c.twin > 0 ? 2U : 1U) << i;
        EXPECT_EQ(records[0]->m_quantity, c.kept) << i;
        EXPECT_EQ(records[0]->m_length, c.keptLength) << i;
        // The object's group holds both, and needs every lesson; its instance asks for all of them.
        const CAutoGroup* group = engine->m_objGroups[0].at(activities[i]);
        // The whole quantity is compared, not the kept part: for the first case 5, although its
        // first record holds only 4.
        EXPECT_EQ(group->m_neededQuantity, c.quantity) << i;
        const CString needed(std::to_wstring(c.quantity).c_str());
        EXPECT_EQ(SchedulingInstances().GetInstance(activities[i]->m_selfRef, false)->GetValues(0, -1).m_strMin, needed)
            << i;
        ASSERT_NE(records[0]->m_pSchedulingInstance, nullptr) << i;
        EXPECT_EQ(records[0]->m_pSchedulingInstance->m_pGroup, group) << i;
        if (c.twin == 0)
            continue;
        CAutoIDInfo* twin = records[1];
        // The remainder of a span hangs on m_pSecondTwin, the remainder of a block length on
        // m_pSplitTwin.
        EXPECT_EQ(c.secondTwin ? records[0]->m_pSecondTwin : records[0]->m_pSplitTwin, twin) << i;
        EXPECT_EQ(twin->m_quantity, c.twin) << i;
        EXPECT_EQ(twin->m_length, c.twinLength) << i;
        EXPECT_EQ(twin->m_span, c.twinSpan) << i;
        // Both records answer to one scheduling instance, yet each has a lesson group of its own.
        EXPECT_EQ(twin->m_pSchedulingInstance, records[0]->m_pSchedulingInstance) << i;
        EXPECT_NE(twin->m_pLessonGroup, records[0]->m_pLessonGroup) << i;
    }
}

TEST_F(AutoEngineActivitiesTest, ALengthAboveTheQuantityIsShortenedWithAMessage)
{
    // A block of 3 cannot be made from 2 lessons, so the record gets length 2 and the message ends
    // with that number.
    CObjActivity& activity = AddLessons(L"A", 2, 3);
    const EnginePtr engine = BuildEngine();
    const std::vector<CAutoIDInfo*> records = RecordsOf(*engine, activity);
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records[0]->m_length, 2);
    ASSERT_EQ(engine->m_messages.size(), 1U);
    // Only the tail of the message is compared, which keeps the test independent of its wording.
    EXPECT_EQ(engine->m_messages[0].Right(3), CString(L": 2"));
}

TEST_F(AutoEngineActivitiesTest, ASimultaneousSetIsAChainOfItsMembersAtTheSmallestQuantity)
{
    CObjSet& set = AddSet(L"Set", CObjSet::SET_SIMULTANEOUS);
    // Quantities of 3 and 4 meet at 3, since lessons held together cannot differ in number; the
    // surplus one of B is dropped with a message.
    CObjActivity& first = AddLessons(L"A", 3, 1, 0, 1, &set);
    CObjActivity& second = AddLessons(L"B", 4, 1, 0, 1, &set);
    const EnginePtr engine = BuildEngine();
    ASSERT_EQ(engine->m_messages.size(), 1U);
    EXPECT_EQ(engine->m_messages[0].Right(3), CString(L": 3"));
    const std::vector<CAutoIDInfo*> chain = RecordsOf(*engine, set);
    ASSERT_EQ(chain.size(), 1U);
    for (CObjActivity* member : {&first, &second}) {
        const std::vector<CAutoIDInfo*> records = RecordsOf(*engine, *member);
        ASSERT_EQ(records.size(), 1U);
        EXPECT_EQ(records[0]->m_quantity, 3);
        EXPECT_EQ(records[0]->m_pChainHead, chain[0]);
    }
    // The head leads to the first member and m_pNext to the second, in the order they were added
    // to the set.
    EXPECT_EQ(chain[0]->m_pFirst, RecordsOf(*engine, first)[0]);
    EXPECT_EQ(chain[0]->m_pFirst->m_pNext, RecordsOf(*engine, second)[0]);
}

TEST_F(AutoEngineActivitiesTest, AMayOverlapSetGivesNoRecordButAGroupOfItsMembers)
{
    CObjSet& set = AddSet(L"Set", CObjSet::SET_MAY_OVERLAP);
    CObjActivity& first = AddLessons(L"A", 2, 1, 0, 1, &set);
    CObjActivity& second = AddLessons(L"B", 2, 1, 0, 1, &set);
    const EnginePtr engine = BuildEngine();
    // Unlike a simultaneous set, this one has no chain head, so its members are reached through
    // its group alone.
    EXPECT_TRUE(RecordsOf(*engine, set).empty());
    const CAutoGroup* group = engine->m_objGroups[0].at(&set);
    EXPECT_EQ(group->m_memberCount, 2);
    EXPECT_TRUE(group->m_members.contains(RecordsOf(*engine, first).at(0)));
    EXPECT_TRUE(group->m_members.contains(RecordsOf(*engine, second).at(0)));
}

TEST_F(AutoEngineActivitiesTest, ARecordWithoutATimeScaleIsReportedAndKeepsNoSchedulingInstance)
{
    // The fixture's scale lists only m_teacher, so an activity of this second teacher finds no
    // periods.
    CObj& other = AddObject(kKindTeacher, L"T2");
    CObjActivity& activity = AddActivity(L"A", {&other});
    activity.m_inMinutes = false;
    activity.m_quantity = 2;
    // Made beforehand so that its absence after the build proves a removal and not merely that
    // none was ever there.
    SchedulingInstances().GetInstance(activity.m_selfRef, true);
    const EnginePtr engine = BuildEngine();
    const std::vector<CAutoIDInfo*> records = RecordsOf(*engine, activity);
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records[0]->m_timeScale, -1);
    EXPECT_EQ(records[0]->m_pSchedulingInstance, nullptr);
    EXPECT_EQ(SchedulingInstances().GetInstance(activity.m_selfRef, false), nullptr);
    ASSERT_EQ(engine->m_messages.size(), 1U);
    EXPECT_EQ(engine->m_messages[0].Left(10), CString(L"No periods"));
}

TEST_F(AutoEngineActivitiesTest, AnInstanceTheEngineRemovesComesBackWithItsValuesOnUndo)
{
    // Unlimited, and nothing placed: no lesson is needed.
    CObjActivity& activity = AddActivity(L"A", {&m_teacher});
    CConstInstance& instance = InstanceOf(kConstraintScheduling, activity);
    instance.SetMinText(0, -1, L"2");
    // The step opens after the minimum of 2 is set, so undoing it goes back to 2 and not to an
    // empty value.
    ASSERT_TRUE(BeginConstraintStep());
    instance.SetMinText(0, -1, L"3");
    ASSERT_TRUE(Journal().EndStep());
    {
        // The engine lives only in this block and is gone before the undo brings the instance
        // back.
        const EnginePtr engine = BuildEngine();
        EXPECT_EQ(SchedulingInstances().GetInstance(activity.m_selfRef, false), nullptr);
    }
    Journal().UndoLastStep();
    // The very same object has to return, because the address is compared; a fresh copy with equal
    // values would fail here.
    EXPECT_EQ(SchedulingInstances().GetInstance(activity.m_selfRef, false), &instance);
    EXPECT_EQ(instance.GetValues(0, -1).m_strMin, CString(L"2"));
}

}  // namespace
}  // namespace test
