/*
 * Checks how a set of schedules answers which cells occupy an object in a time range, and who owns
 * the data behind the answer. The fixture files four one-hour cells in the schedules of activities
 * alone, so what a group, student or teacher shows has to be found through the links between the
 * objects. A CSchedCellQuery decides which links are followed and whether blocks are given. The
 * main set hangs its data on the objects through m_pSchedObject, while other sets and overlays
 * keep theirs to themselves. Later tests cover day checks, holidays, limits, counts and locking
 * between threads. Times are minutes from midnight, so 480 is 8:00.
 */
#include "foundation/data/ObjKinds.h"
#include "model/ObjGroup.h"
#include "model/ObjStudent.h"
#include "model/ObjTeacher.h"
#include "schedule/SchedSchedules.h"
#include "schedule/Schedule.h"
#include "schedule/browse/SchedBrowse.h"
#include "tests/model/TestDates.h"
#include "tests/schedule/TestCells.h"
#include "tests/schedule/TestHolidays.h"
#include "tests/schedule/TestPeriodFiller.h"
#include "tests/schedule/TestScheduleSet.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <tuple>

namespace {

using test::ChainText;
using test::Day;
using test::Ids;
using test::List;

// Group G with its sub-group H; students S1 and S2 in G (who take part in all of its activities), S3
// in H only in some of its activities; teacher T with groups G and H. Activities: AG of G 8:00-9:00,
// AS of S1 10:00-11:00, AH of H 12:00-13:00, AT of T 14:00-15:00, all on D1, filed in the
// activities' schedules of the document's main set.
class SchedSchedulesCells : public testing::Test, protected test::TestCells {
protected:
    SchedSchedulesCells()
    {
        document.m_main = &schedules;
        students.m_objectKind = kKindStudent;
        teachers.m_objectKind = kKindTeacher;
        subGroup.AddParent(group.m_selfRef);
        // The mode travels as a flag on the list, so it has to be set before the list is handed
        // over. It decides whether a student shows the group's lessons: S1 and S2 do, while S3,
        // put into H with kModeSome below, shows nothing of AH.
        CDataObjs wholeMembers = List({&st1, &st2});
        wholeMembers.SetFlags(CObjGroup::kModeAll);
        group.SetStudents(wholeMembers, true);
        CDataObjs someMembers = List({&st3});
        someMembers.SetFlags(CObjGroup::kModeSome);
        subGroup.SetStudents(someMembers, true);
        // This local list hides the member browse of the same name for the rest of the
        // constructor; the member was set up above.
        CDataObjs teachers = List({&teacher});
        teachers.SetFlags(CObjGroup::kModeAll);
        group.SetTeachers(teachers, true);
        subGroup.SetTeachers(teachers, true);
        for (const auto& [activity, kind, obj, start] :
             {std::tuple{&ag, kKindGroup, static_cast<CObj*>(&group), 480},
              std::tuple{&as, kKindStudent, static_cast<CObj*>(&st1), 600},
              std::tuple{&ah, kKindGroup, static_cast<CObj*>(&subGroup), 720},
              std::tuple{&at, kKindTeacher, static_cast<CObj*>(&teacher), 840}}) {
            activity->ApplyRefs(kind, List({obj}));
            // Only the activity's own schedule gets the cell. A query for G, H, S1 or T therefore
            // proves that the set went from the object to its activities, not that it read a copy
            // filed with the object.
            schedules.GetSchedule(activity->m_selfRef, true)->AddCell(Cell(activity, d1, start, start + 60), true);
        }
    }

    std::string Cells(CObj& obj, const CSchedCellQuery& query, int start = 0, int end = 1440)
    {
        // The chain returned by GetCells is a temporary that lives until the end of this
        // expression, so the pointer from GetFirst is good just long enough for the text to be
        // made.
        return ChainText(schedules.GetCells(obj.m_selfRef, CSchedTime(d1, start, end), query).GetFirst());
    }

    test::TestSlotJournal journal;
    test::TestSchedDocument document;
    // Declared after the document it is built with, so it is made later and destroyed earlier. The
    // activities below are filled in by the constructor's body, when every member exists.
    CSchedSchedules schedules{document, true, nullptr};
    CObjGroup& group = school.AddOfClass<CObjGroup>(L"G");
    CObjGroup& subGroup = school.AddOfClass<CObjGroup>(L"H");
    CObjStudent& st1 = school.AddOfClass<CObjStudent>(L"S1");
    CObjStudent& st2 = school.AddOfClass<CObjStudent>(L"S2");
    CObjStudent& st3 = school.AddOfClass<CObjStudent>(L"S3");
    CObjTeacher& teacher = school.AddOfClass<CObjTeacher>(L"T");
    CObjActivity& ag = school.AddActivity(L"AG");
    CObjActivity& as = school.AddActivity(L"AS");
    CObjActivity& ah = school.AddActivity(L"AH");
    CObjActivity& at = school.AddActivity(L"AT");
    // The two browses start alike from groups; the object kind set in the constructor is what
    // sends one to the students and the other to the teachers.
    CSchedBrowse students{kKindGroup};
    CSchedBrowse teachers{kKindGroup};
};

TEST_F(SchedSchedulesCells, WhatOccupiesAnObject)
{
    CSchedCellQuery plain;
    CSchedCellQuery descendants;
    descendants.withDescendants = true;
    // Going through the students, S1 brings AG and AS and S2 brings AG again, hence two equal AG
    // cells. AH is missing although descendants are asked for, because S3 takes part in only some
    // of H's lessons.
    CSchedCellQuery byStudents = descendants;
    byStudents.browse = &students;
    CSchedCellQuery byTeachers;
    byTeachers.browse = &teachers;
    const struct {
        const char* what;
        CObj* obj;
        const CSchedCellQuery* query;
        const char* cells;
    } cases[] = {
        {"a group's own", &group, &plain, "AG D1 480-540"},
        {"with its sub-group's", &group, &descendants, "AG D1 480-540; AH D1 720-780"},
        {"a lesson once per attending student, each with its own; S3 does not attend all of H's",
         &group, &byStudents, "AG D1 480-540; AG D1 480-540; AS D1 600-660"},
        {"by the group's teachers", &group, &byTeachers, "AG D1 480-540; AH D1 720-780; AT D1 840-900"},
        {"a student, with the group that counts it whole", &st1, &plain, "AG D1 480-540; AS D1 600-660"},
        {"a student of a group that counts only some", &st3, &plain, ""},
        {"a teacher, with both groups", &teacher, &plain, "AG D1 480-540; AH D1 720-780; AT D1 840-900"},
        {"an activity", &ah, &plain, "AH D1 720-780"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Cells(*c.obj, *c.query), c.cells) << c.what;
    EXPECT_EQ(Cells(group, plain, 500, 510), "AG D1 500-510") << "cut to the range";
    EXPECT_TRUE(schedules.GetCells(CDataObj(), CSchedTime(d1, 0, 1440), plain).IsEmpty());
}

TEST_F(SchedSchedulesCells, CollectingNamesTheSchedulesItWouldRead)
{
    CDataObjs collected;
    CSchedCellQuery collect;
    collect.collect = &collected;
    EXPECT_TRUE(schedules.GetCells(teacher.m_selfRef, CSchedTime(d1, 0, 1440), collect).IsEmpty());
    EXPECT_EQ(Ids(collected), "T G H") << "the teacher's groups once";
    // Emptied so that the next check means something: without this the list would still hold T, G
    // and H from the first query, and a null object adding nothing could not be told apart.
    collected.RemoveAll(true);
    schedules.GetCells(CDataObj(), CSchedTime(d1, 0, 1440), collect);
    EXPECT_TRUE(collected.IsEmpty());
}

TEST_F(SchedSchedulesCells, BlockedCells)
{
    schedules.GetSchedule(group.m_selfRef, true)->AddCell(Blocked(group, d1, 1000, 1060), false);
    schedules.GetSchedule(subGroup.m_selfRef, true)->AddCell(Blocked(subGroup, d1, 1100, 1160), false);
    CSchedCellQuery blocked;
    blocked.withBlocked = true;
    CSchedCellQuery withoutAncestors = blocked;
    withoutAncestors.withAncestorBlocks = false;
    CSchedCellQuery onlyBlocked = blocked;
    // The switch for ancestors' blocks keeps its default here, which does bring G's block in the
    // first query. Asking for blocks alone leaves that one out all the same, along with the lesson
    // AH.
    onlyBlocked.blockedOnly = true;
    EXPECT_EQ(Cells(subGroup, blocked), "AH D1 720-780; G D1 1000-1060; H D1 1100-1160") << "a parent's block too";
    EXPECT_EQ(Cells(subGroup, withoutAncestors), "AH D1 720-780; H D1 1100-1160");
    EXPECT_EQ(Cells(subGroup, onlyBlocked), "H D1 1100-1160") << "the object's own alone";
    EXPECT_EQ(Cells(subGroup, CSchedCellQuery()), "AH D1 720-780");
}

TEST_F(SchedSchedulesCells, DataIsMadeOnDemandAndFoundThroughTheObject)
{
    EXPECT_EQ(schedules.GetSchedObject(st2.m_selfRef, false), nullptr);
    EXPECT_EQ(schedules.GetSchedule(st2.m_selfRef, false), nullptr);
    EXPECT_FALSE(schedules.HasSchedule(st2.m_selfRef));
    // Compared as a difference because the constructor has already made data for the four
    // activities.
    const int before = schedules.GetObjectCount();
    CSchedule* schedule = schedules.GetSchedule(st2.m_selfRef, true);
    ASSERT_NE(schedule, nullptr);
    EXPECT_EQ(schedules.GetObjectCount(), before + 1);
    EXPECT_EQ(st2.m_pSchedObject, schedules.GetSchedObject(st2.m_selfRef, false));
    EXPECT_EQ(st2.m_pSchedObject->GetSchedule(), schedule);

    // Takes the schedules but keeps the objects' data that held them, so the pointer in the object
    // stays valid while the schedule pointer taken above must not be used any more. ClearAll below
    // goes further: it drops the data as well and resets the object's pointer to null.
    schedules.DeleteSchedules();
    EXPECT_EQ(schedules.GetSchedule(st2.m_selfRef, false), nullptr);
    EXPECT_NE(st2.m_pSchedObject, nullptr) << "the statistics stay";
    schedules.ClearAll();
    EXPECT_EQ(st2.m_pSchedObject, nullptr);
    EXPECT_EQ(schedules.GetObjectCount(), 0);
}

TEST_F(SchedSchedulesCells, ASetWithoutBaseThatIsNotTheDocumentsMainOneKeepsToItself)
{
    CSchedSchedules other{document, false, nullptr};
    CSchedObject* main = schedules.GetSchedObject(st2.m_selfRef, true);
    // The main set has already hung its data on S2. A set that took the short way through the
    // object's pointer would answer with that data instead of null.
    EXPECT_EQ(other.GetSchedObject(st2.m_selfRef, false), nullptr) << "not the main set's through the object";
    CSchedObject* mine = other.GetSchedObject(st2.m_selfRef, true);
    ASSERT_NE(mine, nullptr);
    EXPECT_NE(mine, main);
    EXPECT_EQ(st2.m_pSchedObject, main) << "the object keeps the main one";
    EXPECT_EQ(other.GetSchedObject(st2.m_selfRef, false), mine);

    // Within this test the name means a schedule set and hides the fixture's day. S3 has no data
    // anywhere yet, so this covers the other order, where the separate set comes before the main
    // one.
    CSchedSchedules first{document, false, nullptr};
    CSchedObject* own = first.GetSchedObject(st3.m_selfRef, true);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(st3.m_pSchedObject, nullptr) << "made before the main set's, still not the object's";
    EXPECT_NE(schedules.GetSchedObject(st3.m_selfRef, true), own);

    // The generation has to be above 0 here, since at 0 a day never counts as unchecked and the
    // expectation would hold for the main set too.
    document.m_generation = 3;
    other.GetSchedule(st2.m_selfRef, true)->GetDays().GetDay(d1, true, false);
    EXPECT_FALSE(other.IsDayUnchecked(st2.m_selfRef, d1)) << "only the main set's days are checked";
    EXPECT_TRUE(other.IsDayPreloaded(st2.m_selfRef, d1));
}

TEST_F(SchedSchedulesCells, AnOverlayBuildsOverItsBase)
{
    CSchedSchedules overlay{document, false, &schedules};
    CSchedule* mine = overlay.GetSchedule(st2.m_selfRef, true);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->GetBaseSchedule(), schedules.GetSchedule(st2.m_selfRef, false)) << "the base's made too";
    // Needed beside the comparison above, which two null pointers would also satisfy. Together
    // they show that asking the overlay for a schedule made one in the base.
    EXPECT_NE(mine->GetBaseSchedule(), nullptr);
    EXPECT_EQ(st2.m_pSchedObject, schedules.GetSchedObject(st2.m_selfRef, false)) << "the object keeps the main one";

    document.m_generation = 3;
    EXPECT_FALSE(overlay.IsDayUnchecked(st2.m_selfRef, d1));
    // Makes the day's record. In the main set a fresh record at a generation above 0 reads as
    // unchecked, so the overlay's answer is telling only once the record exists.
    mine->GetDays().GetDay(d1, true, false);
    EXPECT_FALSE(overlay.IsDayUnchecked(st2.m_selfRef, d1)) << "never on an overlay";
}

TEST_F(SchedSchedulesCells, DayChecksFollowTheConflictGeneration)
{
    const struct {
        const char* what;
        CObj* obj;
        CDataObj day;
    } cases[] = {
        {"a student's planned day", &st1, d1},
        {"an activity's day", &ag, d1},
    };
    for (const auto& c : cases) {
        // Put back on every round, because the round before leaves it at 4.
        document.m_generation = 0;
        // AG already has a cell on D1 from the constructor, so for it generation 0 is what gives
        // false here.
        EXPECT_FALSE(schedules.IsDayUnchecked(c.obj->m_selfRef, c.day)) << c.what << ": no record yet";
        schedules.GetSchedule(c.obj->m_selfRef, true)->GetDays().GetDay(c.day, true, false);
        EXPECT_FALSE(schedules.IsDayUnchecked(c.obj->m_selfRef, c.day)) << c.what << ": generation 0";
        document.m_generation = 4;
        EXPECT_TRUE(schedules.IsDayUnchecked(c.obj->m_selfRef, c.day)) << c.what << ": stamp 0";
        // Marking settles the day for generation 4. Resetting it afterwards brings the unchecked
        // state back although the generation has not moved.
        schedules.MarkDayChecked(c.obj->m_selfRef, c.day);
        EXPECT_FALSE(schedules.IsDayUnchecked(c.obj->m_selfRef, c.day)) << c.what;
        schedules.ResetDayCheck(c.obj->m_selfRef, c.day);
        EXPECT_TRUE(schedules.IsDayUnchecked(c.obj->m_selfRef, c.day)) << c.what << ": reset";
    }
}

TEST_F(SchedSchedulesCells, ObjectStatisticsCountTheDaysCells)
{
    test::TestPeriodFiller filler{period};
    document.m_filler = &filler;
    CSchedObject* data = schedules.GetSchedObject(teacher.m_selfRef, true);
    ASSERT_NE(data->GetStats(d1, 0, true), nullptr);
    // The teacher's day holds AG at 480, AH at 720 and AT at 840, so the filler must be handed the
    // chain from its beginning.
    EXPECT_EQ(filler.m_firstTime.m_start, 480) << "from the day's first cell";
    EXPECT_TRUE(filler.m_wholeChain);
    EXPECT_EQ(data->GetStats(d1, 0, true)->m_minutes[0], 60);
}

TEST_F(SchedSchedulesCells, HolidaysOfTheDaysDateAreCutOut)
{
    test::TestHolidays holidays{school};
    CObjActivity& ax = school.AddActivity(L"AX");
    ax.ApplyRefs(kKindTeacher, List({&teacher}));
    // AX runs over the start of the holiday at 600, so 540-630 is cut to 540-600. AH begins at
    // 720, exactly where the holiday ends, and stays whole.
    schedules.GetSchedule(ax.m_selfRef, true)->AddCell(Cell(&ax, d1, 540, 630), true);
    const std::string whole = "AG D1 480-540; AX D1 540-630; AH D1 720-780; AT D1 840-900";
    holidays.Add(L"HO1", Day(2024, 5, 6), 600, 720);
    EXPECT_EQ(Cells(teacher, CSchedCellQuery()), whole) << "a day without a date";
    first.m_date = Day(2024, 5, 7);
    EXPECT_EQ(Cells(teacher, CSchedCellQuery()), whole) << "another date";
    first.m_date = Day(2024, 5, 6);
    EXPECT_EQ(Cells(teacher, CSchedCellQuery()), "AG D1 480-540; AX D1 540-600; AH D1 720-780; AT D1 840-900");
    holidays.Add(L"HO2", Day(2024, 5, 6)).m_blocks = false;
    // AS is missing because its 600-660 lies wholly inside HO1's 600-720. AG survives, which shows
    // that HO2, a holiday of the whole day that does not block, took nothing away.
    EXPECT_EQ(Cells(st1, CSchedCellQuery()), "AG D1 480-540") << "one that does not block cuts nothing";
    holidays.Add(L"HO3", Day(2024, 5, 6));
    EXPECT_EQ(Cells(teacher, CSchedCellQuery()), "") << "the whole day";
    first.m_date = NoDate();
}

TEST_F(SchedSchedulesCells, ALinkedPersonBringsItsCellsOnceAndOnlyWithAShortName)
{
    school.LinkPersons(teacher, st1);
    CSchedCellQuery unlinked;
    unlinked.withLinkedPerson = false;
    const std::string own = "AG D1 480-540; AH D1 720-780; AT D1 840-900";
    // The teacher's AG, AH and AT joined with the student's AG and AS. AG stands twice because
    // either person brings it, and the order is by time, not by person. Starting from the student
    // gives the same five cells, so the link is followed one step and not back again.
    const std::string withStudent = "AG D1 480-540; AG D1 480-540; AS D1 600-660; AH D1 720-780; AT D1 840-900";
    EXPECT_EQ(Cells(teacher, CSchedCellQuery()), own) << "no short name";
    teacher.m_strShortName = L"TS";
    st1.m_strShortName = L"TS";
    EXPECT_EQ(Cells(teacher, CSchedCellQuery()), withStudent) << "the student's lessons, its group's among them";
    EXPECT_EQ(Cells(teacher, unlinked), own);
    EXPECT_EQ(Cells(st1, CSchedCellQuery()), withStudent) << "and back, but not round again";
    CSchedCellQuery blockedOnly;
    blockedOnly.blockedOnly = true;
    EXPECT_EQ(Cells(teacher, blockedOnly), "");
}

TEST_F(SchedSchedulesCells, AnObjectOfTooManyActivitiesAnswersNothing)
{
    // The same reference is added over and over, so the limit is reached by the length of the
    // list, without making thousands of activities.
    for (int i = 0; i < 1300; ++i)
        group.m_activities.AddUnchecked(ag.m_selfRef);
    for (int i = 0; i < 1201; ++i)
        subGroup.m_activities.AddUnchecked(ah.m_selfRef);
    CDataObjs collected;
    CSchedCellQuery collect;
    collect.collect = &collected;
    collect.withDescendants = true;
    EXPECT_EQ(Cells(group, CSchedCellQuery()), "") << "2501 with its sub-group's";
    EXPECT_TRUE(schedules.GetCells(group.m_selfRef, CSchedTime(d1, 0, 1440), collect).IsEmpty());
    // The refusal comes before anything is collected, so a caller that collects cannot take a
    // partial list for a full one.
    EXPECT_TRUE(collected.IsEmpty());
    EXPECT_FALSE(subGroup.IsLarge(false)) << "1201 alone";
}

TEST_F(SchedSchedulesCells, CountsAndQueriesOverSeveralObjects)
{
    const CDataObjs groupAndTeacher = List({&group, &teacher});
    EXPECT_EQ(schedules.GetDayCellCount(group.m_selfRef, d1), 1) << "filled from its activities";
    EXPECT_EQ(schedules.GetDayCellCount(st3.m_selfRef, d1), 0);
    // One for G's AG and one for the teacher's AT. GetCells would also give the teacher the
    // lessons of both groups, but the day's count takes only those of the object's own activities.
    EXPECT_EQ(schedules.SumDayCellCount(groupAndTeacher, d1), 2);
    EXPECT_EQ(schedules.SumDayCellCount(groupAndTeacher, d2), 0);
    EXPECT_TRUE(schedules.HasCellsOnDay(List({&st3, &subGroup}), d1));
    EXPECT_FALSE(schedules.HasCellsOnDay(List({&st3, &st2}), d1)) << "S2's group's lessons are not its own";
    EXPECT_FALSE(schedules.HasCellsOnDay(groupAndTeacher, d2));

    // H comes first in the list, yet its AH at 720 comes last in the answer: the cells of several
    // objects are merged by time.
    EXPECT_EQ(ChainText(schedules.GetCellsOfObjects(List({&subGroup, &st1}), CSchedTime(d1, 0, 1440), false, nullptr,
                                                    false)),
              "AG D1 480-540; AS D1 600-660; AH D1 720-780");
    EXPECT_EQ(ChainText(schedules.GetCellsOfObjects(List({&group}), CSchedTime(d1, 0, 1440), true, &students, false)),
              "AG D1 480-540; AG D1 480-540; AS D1 600-660") << "each object as GetCells answers it";
}

TEST_F(SchedSchedulesCells, RelatedObjectsAreThoseWhoseSchedulesAreRead)
{
    // A set stands for its activities, so the expected answer for Z is AZ without Z itself, while
    // a teacher, group or student is listed before what it leads to.
    CObjSet& set = school.AddSet(L"Z");
    school.AddActivity(L"AZ", &set);
    const struct {
        CObj* obj;
        bool withDescendants;
        const char* related;
    } cases[] = {
        {&ag, false, "AG"},
        {&set, false, "AZ"},
        {&teacher, false, "T G H"},
        {&group, true, "G H"},
        {&st1, false, "S1 G"},
    };
    for (const auto& c : cases) {
        CDataObjs related;
        schedules.CollectRelatedObjects(related, c.obj->m_selfRef, c.withDescendants, nullptr);
        EXPECT_EQ(Ids(related), c.related) << test::ObjectId(c.obj->m_selfRef);
    }
}

TEST_F(SchedSchedulesCells, PreparingADayFillsTheRecordsThatNeedIt)
{
    schedules.PrepareDay(teacher.m_selfRef, d1);
    const CScheduleDay* record = schedules.GetSchedule(teacher.m_selfRef, false)->GetDays().GetDay(d1, false, false);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->m_loaded);
    schedules.PrepareDay(ag.m_selfRef, d2);
    EXPECT_EQ(schedules.GetSchedule(ag.m_selfRef, false)->GetDays().GetDay(d2, false, false), nullptr)
        << "an activity's days need no filling";
    CSchedSchedules overlay{document, false, &schedules};
    overlay.PrepareDay(st2.m_selfRef, d1);
    // Preparing a day through an overlay leaves it without a schedule for S2, so it must not be
    // relied on to make one.
    EXPECT_EQ(overlay.GetSchedule(st2.m_selfRef, false), nullptr);
}

TEST_F(SchedSchedulesCells, ALockedScheduleAndAWalkKeepOtherThreadsOut)
{
    // Takes a function that returns the owner of a lock, and checks that another thread's call to
    // the set finishes only after that owner is gone.
    const auto blockedWhileHeld = [this](auto hold) {
        std::atomic<bool> done = false;
        std::thread other;
        {
            const auto held = hold();
            other = std::thread([this, &done] {
                schedules.HasSchedule(st2.m_selfRef);
                done = true;
            });
            // Gives the other thread time to reach the lock. A thread that starts late can only
            // make the check below weaker, not make it fail. That check must not leave the lambda
            // early, because destroying a thread that has not been joined ends the program.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            EXPECT_FALSE(done);
        }
        // Joined only after the scope has released the lock; joining inside it would wait for ever
        // for a thread that waits for the lock.
        other.join();
        EXPECT_TRUE(done);
    };
    blockedWhileHeld([this] {
        auto locked = std::make_shared<CSchedSchedules::CLockedSchedule>(schedules.LockSchedule(group.m_selfRef, true));
        // The thread that holds the lock may go on calling the set, so the lock has to admit its
        // holder again.
        EXPECT_EQ(locked->schedule, schedules.GetSchedule(group.m_selfRef, false));
        return locked;
    });
    blockedWhileHeld([this] { return std::make_shared<CSchedSchedules::CWalk>(schedules); });

    // Holds the set's lock until the end of the test, while the same thread goes on to call
    // GetObjectCount.
    CSchedSchedules::CWalk walk(schedules);
    CObj* obj = nullptr;
    CSchedObject* data = nullptr;
    int walked = 0;
    CObj* last = nullptr;
    while (walk.Next(obj, data)) {
        EXPECT_EQ(data, obj->m_pSchedObject);
        EXPECT_LT(last, obj) << "in the order of the objects' addresses";
        last = obj;
        ++walked;
    }
    EXPECT_EQ(walked, schedules.GetObjectCount());
    // Asking again after the end must keep answering false instead of starting over.
    EXPECT_FALSE(walk.Next(obj, data));
}

}  // namespace
