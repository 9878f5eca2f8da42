// The compiled constraint set: instances made, bound to the document's instances, reused and removed;
// the run's selection; the problem queue; and the groups that refresh and remove their instances.

#include "engine/patterns/AutoBitTreeWalker.h"
#include "engine/AutoConstraintInstance.h"
#include "engine/AutoConstraints.h"
#include "engine/AutoGroups.h"
#include "engine/AutoMove.h"
#include "engine/patterns/AutoValueArray.h"
#include "foundation/data/ObjKinds.h"
#include "vocabulary/PhraseLookup.h"
#include "tests/engine/TestConstraintKinds.h"
#include "tests/engine/TestEngineGroups.h"
#include "tests/engine/TestSlotGrid.h"
#include "tests/engine/TestThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <span>
#include <vector>

namespace test {
namespace {

// Gives each test a compiled set with two kinds, a per-day lesson maximum and an occupancy kind
// used for scheduling, beside an engine and its groups. A test adds an object, gives it a group of
// one record, sets a maximum in the document and asks the set for the instance that ties these
// together. Occupying slots of the group then changes the instance's score and its place in the
// problem queue. Excess over a maximum lands in the third part of the score, or in the second when
// the maximum's text ends in an exclamation mark.
class AutoConstraintsTest : public EngineGroupsTest {
protected:
    AutoConstraintsTest() : m_engine(MakeEngine()), m_groups(m_engine.get())
    {
        // The set takes ownership of the kind. The returned pointer is cast back to the concrete
        // type, which the object was made as, because tests set its m_pMeasures.
        m_perDay = static_cast<TestLessonsPerDayKind*>(
            m_set.AddConstraint(std::make_unique<TestLessonsPerDayKind>(m_engine.get())));
        m_scheduling = m_set.AddConstraint(std::make_unique<TestOccupancyKind>(m_engine.get(), 0));
    }
    // A resource group of one record and the object, whose instance of the kind has the maximum.
    CAutoGroup* AddGroup(CObj& object)
    {
        CAutoIDInfo* record = AddRecord(*m_engine, 2);
        CAutoGroup* group = m_groups.FindOrCreate({record}, L"R", object.m_kind, CDataObjs(object.m_selfRef));
        group->CollectTimeScales();
        return group;
    }
    // Writes the maximum for item -1, the default for days that have no values of their own.
    CConstInstance& WithMaximum(CObj& object, const wchar_t* maximum, int variant = 0)
    {
        CConstInstance& document = InstanceOf(kConstraintLessonsPerDay, object);
        document.SetMaxText(variant, -1, maximum);
        return document;
    }
    // Meant for groups from AddGroup, which have a single record; an empty group would have no
    // first member to read.
    static CAutoIDInfo* RecordOf(const CAutoGroup& group) { return group.m_members.begin()->first; }

    // Members are destroyed in reverse order, so the engine, whose pointer the kinds and the
    // groups were given, goes last.
    EnginePtr m_engine;
    // Before the groups, which go first.
    CAutoConstraints m_set;
    CAutoGroups m_groups;
    TestLessonsPerDayKind* m_perDay = nullptr;
    CAutoConstraint* m_scheduling = nullptr;
};

TEST_F(AutoConstraintsTest, InstancesAreMadeReusedRefusedAndBoundAgain)
{
    CObj& teacher = AddObject(kKindTeacher, L"T1");
    CObj& other = AddObject(kKindTeacher, L"T2");
    CAutoGroup* group = AddGroup(teacher);
    CConstInstance& document = WithMaximum(teacher, L"1");
    CAutoConstraintInstance* instance = m_set.GetOrCreateInstance(m_perDay, group, &document, 0);
    ASSERT_NE(instance, nullptr);
    // Ids start at 1, and the instance is filed under its id in both the group and the group's
    // record.
    EXPECT_EQ(instance->m_nID, 1);
    EXPECT_EQ(instance->m_pDocInstance, &document);
    EXPECT_EQ(group->m_instances.at(1), instance);
    EXPECT_EQ(RecordOf(*group)->m_instances.at(1), instance);
    EXPECT_EQ(instance->GetValues(-1)->m_maximum, 1);
    EXPECT_TRUE(instance->GetValues(-1)->m_skipUndefined == 0);

    // Found again, and loaded with the document's values as they are now.
    document.SetMaxText(0, -1, L"2");
    EXPECT_EQ(m_set.GetOrCreateInstance(m_perDay, group, &document, 0), instance);
    EXPECT_EQ(instance->GetValues(-1)->m_maximum, 2);
    EXPECT_EQ(m_set.GetInstances().size(), 1U);
    // No values for the online variant: none made.
    EXPECT_EQ(m_set.GetOrCreateInstance(m_perDay, group, &document, 2), nullptr);
    EXPECT_EQ(m_set.GetInstances().size(), 1U);

    // Bound to another document instance, whose status it now reports.
    Occupy(*group, RecordOf(*group), CAutoTimeSlot(0, 0, 0));
    Occupy(*group, RecordOf(*group), CAutoTimeSlot(1, 0, 0));
    Occupy(*group, RecordOf(*group), CAutoTimeSlot(2, 0, 0));
    CConstInstance& moved = WithMaximum(other, L"1");
    EXPECT_EQ(m_set.GetOrCreateInstance(m_perDay, group, &moved, 0), instance);
    EXPECT_EQ(instance->m_pDocInstance, &moved);
    // Three lessons on day 0 against a maximum of 1 give an excess of 2. It is reported in one
    // place only: the former document instance shows zero again.
    EXPECT_EQ(moved.UpdateStatus(0, -1), CAutoScore(0, 0, 2, 0, 0));
    EXPECT_TRUE(document.UpdateStatus(0, -1).IsZero());

    // A document instance without values takes the instance away.
    CConstInstance& empty = InstanceOf(kConstraintLessonsPerDay, AddObject(kKindTeacher, L"T3"));
    EXPECT_EQ(m_set.GetOrCreateInstance(m_perDay, group, &empty, 0), nullptr);
    // The set, the group and the record each file the instance, so removal must clear all three; a
    // leftover entry would point to a destroyed object.
    EXPECT_TRUE(m_set.GetInstances().empty());
    EXPECT_TRUE(group->m_instances.empty());
    EXPECT_TRUE(RecordOf(*group)->m_instances.empty());
    EXPECT_EQ(m_set.GetProblems().GetCount(), 0);
    EXPECT_TRUE(moved.UpdateStatus(0, -1).IsZero());
}

// A search's base scores find their instances by id in this array instead of walking the map.
TEST_F(AutoConstraintsTest, EachInstanceIsAtItsIdUntilItIsRemoved)
{
    // Compares both ways: an id without an instance must hold null, and the number of filled
    // entries must equal the map's size, which catches an instance whose id lies past the end of
    // the array.
    const auto expectArrayIsTheMap = [this](const char* step) {
        SCOPED_TRACE(step);
        const std::span<CAutoConstraintInstance* const> byId = m_set.GetInstancesById();
        size_t filed = 0;
        for (size_t id = 0; id < byId.size(); ++id) {
            const auto found = m_set.GetInstances().find(static_cast<long>(id));
            EXPECT_EQ(byId[id], found == m_set.GetInstances().end() ? nullptr : found->second.get()) << id;
            filed += byId[id] ? 1 : 0;
        }
        EXPECT_EQ(filed, m_set.GetInstances().size());
    };
    std::vector<CObj*> teachers;
    std::vector<CAutoGroup*> groups;
    for (const wchar_t* name : {L"T1", L"T2", L"T3"}) {
        teachers.push_back(&AddObject(kKindTeacher, name));
        groups.push_back(AddGroup(*teachers.back()));
        m_set.GetOrCreateInstance(m_perDay, groups.back(), &WithMaximum(*teachers.back(), L"1"), 0);
    }
    expectArrayIsTheMap("made");
    CConstInstance& empty = InstanceOf(kConstraintLessonsPerDay, AddObject(kKindTeacher, L"T4"));
    EXPECT_EQ(m_set.GetOrCreateInstance(m_perDay, groups[1], &empty, 0), nullptr);
    expectArrayIsTheMap("the second removed");
    m_set.GetOrCreateInstance(m_perDay, groups[1], &WithMaximum(*teachers[1], L"2"), 0);
    m_set.GetOrCreateInstance(m_scheduling, groups[0], nullptr, 0);
    expectArrayIsTheMap("made again under new ids");
    // Ids are not reused: after 1 to 3 the two new instances get 4 and 5. With the empty entries
    // at 0 and 2 the array has six.
    EXPECT_EQ(m_set.GetInstancesById().size(), 6U);
}

TEST_F(AutoConstraintsTest, EveryInstanceShowsTheSameTextWhenMadeOrFoundAgain)
{
    const CString text = GetPhrase(3524) + L" " + GetPhrase(3525);
    CObj& teacher = AddObject(kKindTeacher, L"T1");
    CAutoGroup* group = AddGroup(teacher);
    CAutoConstraintInstance* first = m_set.GetOrCreateInstance(m_perDay, group, &WithMaximum(teacher, L"1"), 0);
    CAutoConstraintInstance* second = m_set.GetOrCreateInstance(m_scheduling, AddGroup(teacher), nullptr, 0);
    // Overwritten to prove that finding the instance again sets the text back, not only making it.
    first->m_strText = L"described by a run";
    EXPECT_EQ(m_set.GetOrCreateInstance(m_perDay, group, &WithMaximum(teacher, L"2"), 0), first);
    EXPECT_EQ(first->m_strText, text);
    EXPECT_EQ(second->m_strText, text);
}

TEST_F(AutoConstraintsTest, AGroupsMergedResourcesWeighItsValues)
{
    CObj& teacher = AddObject(kKindTeacher, L"T1");
    CAutoGroup* group = AddGroup(teacher);
    // Set before the instance is made, whose values then carry the weight 3.
    group->m_representedCount = 3;
    CConstInstance& document = WithMaximum(teacher, L"0");
    document.SetMaxText(0, 1, L"1");
    // A key with a status alone keeps the default values for its item.
    document.SetStatus(0, 0, L"-1", {});
    CAutoConstraintInstance* instance = m_set.GetOrCreateInstance(m_perDay, group, &document, 0);
    EXPECT_EQ(instance->GetValues(-1)->m_weight, 3);
    EXPECT_EQ(instance->GetValues(1)->m_maximum, 1);
    // Null means that the item has no values of its own, not that it is unlimited: day 0 is still
    // held to the default.
    EXPECT_EQ(instance->GetValues(0), nullptr);
    Occupy(*group, RecordOf(*group), CAutoTimeSlot(0, 0, 0));
    Occupy(*group, RecordOf(*group), CAutoTimeSlot(0, 1, 0));
    // Day 0 has one lesson against the default maximum of 0, an excess of 1 times the weight 3.
    // Day 1 has one lesson against its own maximum of 1 and adds nothing.
    EXPECT_EQ(instance->ComputeScore(nullptr), CAutoScore(0, 0, 3, 0, 0));
}

TEST_F(AutoConstraintsTest, TheProblemQueueHasTheWorstIncludedInstanceOnTop)
{
    std::vector<CAutoConstraintInstance*> instances;
    // Each group gets two lessons on day 0, so the maxima give excesses of 0, 2, 2 and 1, and "0!"
    // alone puts its excess in the second part of the score.
    for (const wchar_t* maximum : {L"2", L"0", L"0!", L"1"}) {
        CObj& teacher = AddObject(kKindTeacher, maximum);
        CAutoGroup* group = AddGroup(teacher);
        Occupy(*group, RecordOf(*group), CAutoTimeSlot(0, 0, 0));
        Occupy(*group, RecordOf(*group), CAutoTimeSlot(1, 0, 0));
        instances.push_back(m_set.GetOrCreateInstance(m_perDay, group, &WithMaximum(teacher, maximum), 0));
    }
    // (0, 0, 0), (0, 0, 2), (0, 2, 0) and (0, 0, 1).
    EXPECT_EQ(m_set.GetProblems().GetCount(), 3);
    CAutoConstraintInstance* worst = nullptr;
    CAutoScore score;
    ASSERT_TRUE(m_set.GetWorstProblem(worst, score));
    EXPECT_EQ(worst, instances[2]);
    // The second part of the score is compared before the third, so this excess of 2 outranks the
    // equal one of the plain maximum.
    EXPECT_EQ(score, CAutoScore(0, 2, 0, 0, 0));
    m_set.Exclude(instances[2]);
    ASSERT_TRUE(m_set.GetWorstProblem(worst, score));
    EXPECT_EQ(worst, instances[1]);
    // Counts the instances that are not excluded, with or without a problem: the one that scores
    // zero is among these three.
    EXPECT_EQ(m_set.CountIncluded(), 3);
    m_set.ExcludeAll();
    EXPECT_FALSE(m_set.GetWorstProblem(worst, score));
    EXPECT_EQ(m_set.CountIncluded(), 0);
    // Listed with the lesser problem first, to show that the score and not the list order decides
    // the top.
    m_set.IncludeList({instances[3], instances[2]});
    ASSERT_TRUE(m_set.GetWorstProblem(worst, score));
    EXPECT_EQ(worst, instances[2]);
    EXPECT_EQ(m_set.GetProblems().GetCount(), 2);
}

TEST_F(AutoConstraintsTest, TheRunsSelectionIncludesByKindAndObject)
{
    CObj& marked = AddObject(kKindTeacher, L"M");
    CObj& plain = AddObject(kKindTeacher, L"P");
    CObj& activity = AddObject(kKindTeacher, L"A");
    CAutoConstraintInstance* markedInstance =
        m_set.GetOrCreateInstance(m_perDay, AddGroup(marked), &WithMaximum(marked, L"1!"), 0);
    CAutoConstraintInstance* plainInstance =
        m_set.GetOrCreateInstance(m_perDay, AddGroup(plain), &WithMaximum(plain, L"1"), 0);
    // A scheduling instance is made without a document instance, hence the null.
    CAutoConstraintInstance* scheduling = m_set.GetOrCreateInstance(m_scheduling, AddGroup(activity), nullptr, 0);
    const auto included = [&] {
        std::vector<CAutoConstraintInstance*> out;
        for (CAutoConstraintInstance* instance : {markedInstance, plainInstance, scheduling}) {
            if (instance->m_excluded == 0)
                out.push_back(instance);
        }
        return out;
    };
    using List = std::vector<CAutoConstraintInstance*>;
    // The marked filter goes by the exclamation mark in the maximum and keeps the scheduling
    // instance too. kFilterOthers takes what is not scheduling, marked or not, and 0 restricts
    // nothing.
    const struct {
        int filter;
        List expected;
    } cases[] = {
        {0, {markedInstance, plainInstance, scheduling}},
        {CAutoConstraints::kFilterScheduling, {scheduling}},
        {CAutoConstraints::kFilterMarked, {markedInstance, scheduling}},
        {CAutoConstraints::kFilterOthers, {markedInstance, plainInstance}},
    };
    for (const auto& c : cases) {
        // Each call sets the selection afresh: the plain instance, left out by the two middle
        // cases, is back in the last.
        m_set.SelectByFilter(c.filter, nullptr);
        EXPECT_EQ(included(), c.expected) << c.filter;
    }
    // With a selection of objects, instances of other objects are left out although the filter is
    // 0, the scheduling one included.
    const CDataObjs selection(plain.m_selfRef);
    m_set.SelectByFilter(0, &selection);
    EXPECT_EQ(included(), List{plainInstance});
    EXPECT_EQ(m_set.CountIncluded(), 1);
}

TEST_F(AutoConstraintsTest, AFrozenGroupRecomputesItsInstancesOnceWhenThawed)
{
    CObj& teacher = AddObject(kKindTeacher, L"T1");
    CAutoGroup* group = AddGroup(teacher);
    CAutoConstraintInstance* instance = m_set.GetOrCreateInstance(m_perDay, group, &WithMaximum(teacher, L"1"), 0);
    CAutoIDInfo* record = RecordOf(*group);
    const int days = m_engine->GetDayCount();
    std::atomic<int> measures{0};
    // Attached after the instance is made, so measures taken while making it are not counted. One
    // recomputation measures each day once, so the day count stands for one refresh.
    m_perDay->m_pMeasures = &measures;
    Occupy(*group, record, CAutoTimeSlot(0, 0, 0));
    EXPECT_EQ(measures, days);

    measures = 0;
    // While the group is frozen its changes do not reach the instance: four lessons against a
    // maximum of 1 still show no problem.
    group->SetFrozen(true);
    for (const int lesson : {1, 2, 3})
        Occupy(*group, record, CAutoTimeSlot(lesson, 0, 0));
    EXPECT_EQ(measures, 0);
    EXPECT_EQ(m_set.GetProblems().GetCount(), 0);
    // Thawing makes up for the three changes with one recomputation: four lessons less the maximum
    // of 1 is an excess of 3.
    group->SetFrozen(false);
    EXPECT_EQ(measures, days);
    CAutoConstraintInstance* worst = nullptr;
    CAutoScore score;
    ASSERT_TRUE(m_set.GetWorstProblem(worst, score));
    EXPECT_EQ(worst, instance);
    EXPECT_EQ(score, CAutoScore(0, 0, 3, 0, 0));
    // Thawed without a change: nothing to recompute.
    group->SetFrozen(true);
    group->SetFrozen(false);
    EXPECT_EQ(measures, days);
}

TEST_F(AutoConstraintsTest, AnAppliedMoveStoresItsCellsAndRecomputesEachTouchedInstanceOnce)
{
    CObj& teacher = AddObject(kKindTeacher, L"T1");
    CAutoGroup* group = AddGroup(teacher);
    CAutoGroup* untouched = AddGroup(AddObject(kKindTeacher, L"T2"));
    m_set.GetOrCreateInstance(m_perDay, group, &WithMaximum(teacher, L"1"), 0);
    CAutoIDInfo* record = RecordOf(*group);
    std::atomic<int> measures{0};
    m_perDay->m_pMeasures = &measures;
    auto* move = new CAutoMove(m_engine.get());
    // The move is reference counted. This reference keeps it alive through ApplyMove, and the move
    // must not be touched after the Release below.
    move->AddRef();
    for (const int lesson : {1, 2, 4})
        move->GetOrCreateDelta(CAutoTimeSlot(lesson, 1, 0), true)->m_addedRecords[record] = ByMove();
    m_engine->ApplyMove(move);
    move->Release();
    // Three cells were added, yet each day is measured once: the group is refreshed for the move
    // as a whole, not for each cell.
    EXPECT_EQ(measures, m_engine->GetDayCount());
    EXPECT_EQ(group->m_occupiedWeight, 3);
    EXPECT_TRUE(group->m_cells.FindSlot(CAutoTimeSlot(4, 1, 0))->m_cells.Contains(record));
    // The freeze has to be undone by the end of the move, or later changes to the group would not
    // be scored.
    EXPECT_EQ(group->m_frozen, 0);
    EXPECT_EQ(untouched->m_occupiedWeight, 0);
    CAutoConstraintInstance* worst = nullptr;
    CAutoScore score;
    ASSERT_TRUE(m_set.GetWorstProblem(worst, score));
    EXPECT_EQ(score, CAutoScore(0, 0, 2, 0, 0));
}

// Of equal problems the one placed first stays ahead, so a move's groups must refresh in an order
// that does not follow where they lie in memory: by their ids, the same on every run.
TEST_F(AutoConstraintsTest, EqualProblemsOfAnAppliedMoveQueueInTheOrderOfTheirGroups)
{
    std::vector<CAutoConstraintInstance*> made;
    auto* move = new CAutoMove(m_engine.get());
    move->AddRef();
    // Enough groups that an order by address would hardly ever agree with theirs.
    for (int i = 0; i < 40; ++i) {
        CString name;
        name.Format(L"T%d", i);
        CObj& teacher = AddObject(kKindTeacher, name);
        CAutoGroup* group = AddGroup(teacher);
        made.push_back(m_set.GetOrCreateInstance(m_perDay, group, &WithMaximum(teacher, L"1"), 0));
        // Two lessons on day 0 against a maximum of 1 give each instance the same excess of 1.
        // None has a problem before the move, so the order of the queue comes from the refresh
        // alone.
        for (const int lesson : {0, 1})
            move->GetOrCreateDelta(CAutoTimeSlot(lesson, 0, 0), true)->m_addedRecords[RecordOf(*group)] = ByMove();
    }
    m_engine->ApplyMove(move);
    move->Release();

    CAutoConstraintInstance* worst = nullptr;
    CAutoScore score;
    ASSERT_TRUE(m_set.GetWorstProblem(worst, score));
    EXPECT_EQ(score, CAutoScore(0, 0, 1, 0, 0));
    EXPECT_EQ(m_set.GetProblems().GetCount(), static_cast<int>(made.size()));
    EXPECT_EQ(worst, made.front());
}

// Why a problem that found no move is searched at most once a stage: excluded, it stays out of the
// queue whatever the stage's later moves do to its group, until the next stage includes it again.
TEST_F(AutoConstraintsTest, AnExcludedProblemStaysOutOfTheQueueWhileMovesChangeItsGroup)
{
    CObj& teacher = AddObject(kKindTeacher, L"T1");
    CAutoGroup* group = AddGroup(teacher);
    CAutoConstraintInstance* instance = m_set.GetOrCreateInstance(m_perDay, group, &WithMaximum(teacher, L"1"), 0);
    CAutoIDInfo* record = RecordOf(*group);
    Occupy(*group, record, CAutoTimeSlot(0, 0, 0));
    Occupy(*group, record, CAutoTimeSlot(1, 0, 0));
    ASSERT_EQ(m_set.GetProblems().GetCount(), 1);
    m_set.Exclude(instance);
    ASSERT_EQ(m_set.GetProblems().GetCount(), 0);

    auto* move = new CAutoMove(m_engine.get());
    move->AddRef();
    move->GetOrCreateDelta(CAutoTimeSlot(2, 0, 0), true)->m_addedRecords[record] = ByMove();
    m_engine->ApplyMove(move);
    move->Release();
    // Exclusion does not stop the scoring: the third lesson raises the excess to 2, and only the
    // queue leaves the instance out.
    EXPECT_EQ(instance->ComputeScore(nullptr), CAutoScore(0, 0, 2, 0, 0));
    EXPECT_EQ(m_set.GetProblems().GetCount(), 0);

    // Inclusion queues the instance with its present score of 2, not the 1 it had when it was
    // excluded.
    m_set.IncludeList({instance});
    CAutoConstraintInstance* worst = nullptr;
    CAutoScore score;
    ASSERT_TRUE(m_set.GetWorstProblem(worst, score));
    EXPECT_EQ(worst, instance);
    EXPECT_EQ(score, CAutoScore(0, 0, 2, 0, 0));
}

TEST_F(AutoConstraintsTest, ARemovedGroupLeavesNoInstanceInTheSet)
{
    CObj& teacher = AddObject(kKindTeacher, L"T1");
    CAutoGroup* group = AddGroup(teacher);
    CAutoGroup* kept = AddGroup(AddObject(kKindTeacher, L"T2"));
    CConstInstance& document = WithMaximum(teacher, L"0");
    Occupy(*group, RecordOf(*group), CAutoTimeSlot(0, 0, 0));
    m_set.GetOrCreateInstance(m_perDay, group, &document, 0);
    m_set.GetOrCreateInstance(m_scheduling, group, nullptr, 0);
    CAutoConstraintInstance* other = m_set.GetOrCreateInstance(m_scheduling, kept, nullptr, 0);
    CAutoIDInfo* record = RecordOf(*group);
    // The map is ordered by id, so its last entry is the scheduling instance, made second. The
    // record now refers to it outside its own map as well, and removing the group has to clear
    // that pointer too.
    record->m_pSchedulingInstance = std::prev(group->m_instances.end())->second;
    ASSERT_EQ(m_set.GetProblems().GetCount(), 1);
    m_groups.RemoveGroup(group);
    ASSERT_EQ(m_set.GetInstances().size(), 1U);
    EXPECT_EQ(m_set.GetInstances().begin()->second.get(), other);
    EXPECT_TRUE(record->m_instances.empty());
    EXPECT_EQ(record->m_pSchedulingInstance, nullptr);
    EXPECT_EQ(m_set.GetProblems().GetCount(), 0);
    EXPECT_TRUE(document.UpdateStatus(0, -1).IsZero());
}

TEST_F(AutoConstraintsTest, AnInstanceOutlivesItsDocumentInstance)
{
    CObj& teacher = AddObject(kKindTeacher, L"T1");
    CAutoGroup* group = AddGroup(teacher);
    CAutoConstraintInstance* instance = m_set.GetOrCreateInstance(m_perDay, group, &WithMaximum(teacher, L"0"), 0);
    // This takes away the document instance that the compiled one is bound to, so the compiled one
    // must drop its pointer.
    Constraints().RemoveAllInstances();
    EXPECT_EQ(instance->m_pDocInstance, nullptr);
    Occupy(*group, RecordOf(*group), CAutoTimeSlot(0, 0, 0));
    // The maximum of 0 was loaded into the instance when it was made, so it still applies without
    // the document, and one lesson is a problem.
    EXPECT_EQ(m_set.GetProblems().GetCount(), 1);
    m_set.RemoveInstance(instance);
    EXPECT_TRUE(m_set.GetInstances().empty());
}

TEST_F(AutoConstraintsTest, KindsAreNamedByTheDocumentsKindAndTheirSide)
{
    CConstraint* cells = Constraints().GetConstraint(kConstraintLessonsPerDay);
    TestLessonsPerDayKind both(m_engine.get());
    // Sides 1 and 2 add a phrase in brackets to the name, which tells apart two kinds bound to the
    // same document constraint. Side 0 shows the plain name.
    TestLessonsPerDayKind least(m_engine.get(), CAutoConstraint::kScopeDays, 1);
    TestLessonsPerDayKind most(m_engine.get(), CAutoConstraint::kScopeDays, 2);
    for (TestLessonsPerDayKind* kind : {&both, &least, &most})
        kind->BindDocumentConstraint(cells);
    EXPECT_EQ(both.GetDisplayName(), cells->m_name);
    EXPECT_EQ(least.GetDisplayName(), cells->m_name + L" (" + GetPhrase(3515) + L")");
    EXPECT_EQ(most.GetDisplayName(), cells->m_name + L" (" + GetPhrase(3516) + L")");
    // A document's kind that goes first is forgotten, and its name kept.
    TestLessonsPerDayKind outlives(m_engine.get());
    {
        CConstraint gone(kConstraintLessonsPerWeek);
        outlives.BindDocumentConstraint(&gone);
        EXPECT_EQ(outlives.GetDisplayName(), gone.m_name);
    }
    EXPECT_FALSE(outlives.GetDisplayName().IsEmpty());
}

TEST_F(AutoConstraintsTest, AKindWiderThanTheMemoBuildsNoTrees)
{
    // A month of dated days.
    const TestSlotGrid month(std::vector<int>(31, 6));
    const TestOccupiedDaysKind days(&month);
    // 31 days would mean 2^31 patterns to file, so the memo stays empty. The smallest and largest
    // value have to be known without it.
    EXPECT_TRUE(days.GetValueMemo().empty());
    EXPECT_EQ(days.GetSmallestValue(), 0);
    EXPECT_EQ(days.GetLargestValue(), 31);

    // Twenty bits and fewer are filed by value: every pattern once.
    const TestOccupiedDaysKind week(m_engine.get());
    // The engine's grid has two days: 0b10 uses one and is filed under 1, 0b11 uses two and is
    // not. A value that no pattern reaches, such as 3, has no tree.
    EXPECT_EQ(week.GetLargestValue(), 2);
    EXPECT_TRUE(week.FindTree(1, -1)->Contains(0b10));
    EXPECT_FALSE(week.FindTree(1, -1)->Contains(0b11));
    EXPECT_EQ(week.FindTree(3, -1), nullptr);
    // Seven values, for 0 to 6 lessons in a day of six periods. Two such days have twelve cells,
    // which is the largest total.
    EXPECT_EQ(m_perDay->GetValueMemo().size(), 7U);
    EXPECT_EQ(m_scheduling->GetLargestTotal(), 12);
}

TEST_F(AutoConstraintsTest, WorkersScoreSharedInstancesUnderTheirOwnDeltas)
{
    std::vector<CAutoConstraintInstance*> instances;
    std::vector<CAutoGroup*> groups;
    for (const wchar_t* id : {L"T1", L"T2"}) {
        CObj& teacher = AddObject(kKindTeacher, id);
        CAutoGroup* group = groups.emplace_back(AddGroup(teacher));
        Occupy(*group, RecordOf(*group), CAutoTimeSlot(0, 0, 0));
        instances.push_back(m_set.GetOrCreateInstance(m_perDay, group, &WithMaximum(teacher, L"1"), 0));
    }
    // Runs on several threads at once over the same instances and kind. The delta, the walker and
    // the value array are local to the call; scratch data kept in a shared instance would mix the
    // workers' results.
    const auto work = [&](int worker) {
        CAutoCellsDelAdd move(nullptr);
        // The worker's number picks the lesson, but each delta adds one lesson on day 0, so the
        // scores are the same for all workers and can be compared with one expected list.
        for (CAutoGroup* group : groups)
            move.GetOrCreateDelta(CAutoTimeSlot(1 + worker, 0, 0), true)->m_addedRecords[RecordOf(*group)] = ByMove();
        TestRunControl run;
        CAutoBitTreeWalker walker(&run, m_perDay->GetPatternWidth(), -1);
        walker.AddGroup(CAutoBitTreeGroup::kMatch, {m_perDay->FindTree(1, -1)});
        std::vector<CAutoScore> scores;
        for (int round = 0; round < 50; ++round) {
            for (CAutoConstraintInstance* instance : instances) {
                CAutoValueArray values;
                instance->Evaluate(values, &move);
                // With the delta the group has two lessons against a maximum of 1, an excess of 1;
                // with null it has just the stored lesson and scores zero. Taking turns shows up a
                // delta that lingers in the instance.
                scores.push_back(instance->ComputeScore(&move));
                scores.push_back(instance->ComputeScore(nullptr));
            }
            uint32_t value = 1;
            int count = 1;
            while (m_perDay->FindNextValue(walker, value, 1, count))
                ;
        }
        return scores;
    };
    // Worked out on this thread before the others start. Workers return their scores rather than
    // check them, and the comparison is made here.
    const std::vector<CAutoScore> expected = work(0);
    EXPECT_EQ(expected[0], CAutoScore(0, 0, 1, 0, 0));
    EXPECT_TRUE(expected[1].IsZero());
    for (const auto& result : RunOnThreads(4, work))
        EXPECT_EQ(result, expected);
}

}  // namespace
}  // namespace test
