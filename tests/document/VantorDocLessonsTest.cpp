/*
 * Checks how lesson times are built, looked up, shared and replaced, and how placed cells follow a
 * period whose times change. Time scales with their lists and periods are turned into sets of
 * lesson arrays by a rebuild, and objects, activities and browses are then resolved to one of
 * those arrays, often compared by address. A rebuild retires the earlier sets, so a raw pointer
 * suits use between rebuilds while a hold keeps its set alive beyond them. The cell tests work on
 * one undated day with one period and edit that period's times before asking for a refit.
 */
#include "document/VantorDoc.h"

#include "document/SchedUndo.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjActivity.h"
#include "model/ObjDayLessons.h"
#include "model/ObjGroup.h"
#include "model/ObjLesson.h"
#include "model/ObjObjectLessons.h"
#include "model/ObjProperty.h"
#include "model/ObjRoom.h"
#include "model/ObjSet.h"
#include "model/ObjStudent.h"
#include "model/ObjTeacher.h"
#include "model/SchedDay.h"
#include "model/collections/ObjsLessons.h"
#include "schedule/browse/SchedBrowse.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedLessonArray.h"
#include "schedule/cells/SchedLessons.h"
#include "tests/document/TestDocSchool.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace test {
namespace {

// Has no time scale to begin with; a test adds those it needs and then rebuilds the lesson arrays,
// since lookups read the built sets and not the scales.
class DocLessonsTest : public DocSchoolTest {
protected:
    // Kind 0 is a kind like any other here.
    static CDataArrMap<int> ChangedKinds(int kind)
    {
        CDataArrMap<int> kinds(0, -1);
        kinds.Add(kind);
        return kinds;
    }
};

// With nothing to limit it the day runs from 0 to 1440, that is 24 * 60 minutes, and the set is
// marked as not coming from a scale of its own.
TEST_F(DocLessonsTest, WithoutTimeScalesTheDefaultSetSpansTheWholeDay)
{
    RebuildLessonArrays();
    const CSchedLessons* lessons = m_document->GetInstitutionLessons();
    ASSERT_NE(lessons, nullptr);
    EXPECT_EQ(lessons->m_dayStart, 0);
    EXPECT_EQ(lessons->m_dayEnd, 1440);
    EXPECT_FALSE(lessons->m_ownScale);
    EXPECT_EQ(m_document->GetAllLessons().m_dayEnd, 1440);
}

TEST_F(DocLessonsTest, TheDefaultTimeScalesPeriodsAreEveryObjectsArray)
{
    CObjDayLessons& list = AddList(AddScale(L"S"), L"L");
    // Added in the reverse of their time order, so the checks below show that the array is sorted
    // by start and not by insertion.
    CObjLesson& second = AddPeriod(list, L"P2", 540, 600);
    CObjLesson& first = AddPeriod(list, L"P1", 480, 540);
    RebuildLessonArrays();
    // Created after the rebuild on purpose: an object that no scale names falls back to the
    // default array without another build.
    auto& teacher = AddObject<CObjTeacher>(kKindTeacher, L"T1");
    const CSchedLessonArray* array = m_document->GetLessonArray(teacher.m_selfRef, CDataObj(), false, false, true);
    ASSERT_NE(array, nullptr);
    ASSERT_EQ(array->GetSize(), 2);
    EXPECT_EQ((*array)[0].m_period.m_pObj, &first);
    EXPECT_EQ((*array)[1].m_start, 540);
    // The default set keeps copies of the time scale's arrays.
    ASSERT_NE(first.m_pLessonArray, nullptr);
    // The period's own array and the one handed out for the teacher are different copies, so
    // membership is asked by period reference rather than by comparing addresses.
    EXPECT_TRUE(first.m_pLessonArray->ContainsPeriod(first.m_selfRef));
    EXPECT_TRUE(array->ContainsPeriod(first.m_selfRef));
    EXPECT_EQ(second.m_filledEnd, 600);
    // The last argument allows the fallback to the default set. Without it, an object that has no
    // array of its own gets null, which callers must be ready for.
    EXPECT_EQ(m_document->GetLessonArray(teacher.m_selfRef, CDataObj(), false, false, false), nullptr);
    EXPECT_TRUE(m_document->IsDayLessonArray(*array, CDataObj()));
}

TEST_F(DocLessonsTest, AnActivityTakesItsStudentsTimeScaleBeforeItsTeachers)
{
    auto& teacher = AddObject<CObjTeacher>(kKindTeacher, L"T1");
    auto& student = AddObject<CObjStudent>(kKindStudent, L"S1");
    AddPeriod(AddList(AddScale(L"ST", {&teacher}), L"LT"), L"PT", 600, 660);
    AddPeriod(AddList(AddScale(L"SS", {&student}), L"LS"), L"PS", 480, 525);
    RebuildLessonArrays();
    // The teacher is listed first, yet the array starts at 480, the student's time, and not at
    // 600: the order of the participants does not decide.
    CObjActivity& activity = AddActivity(L"A1", {&teacher, &student});
    const CSchedLessonArray* array = m_document->GetActivityLessonArray(activity.m_selfRef, CDataObj(), false);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ((*array)[0].m_start, 480);
    EXPECT_EQ(m_document->GetActivityLessons(activity.m_selfRef, false)->m_scaleObject.m_pObj->m_strId, CString(L"SS"));

    // A set whose activities resolve to different arrays has none.
    CObjActivity& teachersOnly = AddActivity(L"A2", {&teacher});
    auto& set = AddObject<CObjSet>(kKindSet, L"G1");
    set.m_activities.Add(activity.m_selfRef);
    set.m_activities.Add(teachersOnly.m_selfRef);
    EXPECT_EQ(m_document->GetActivityLessonArray(set.m_selfRef, CDataObj(), false), nullptr);
    set.m_activities.Remove(teachersOnly.m_selfRef);
    EXPECT_EQ(m_document->GetActivityLessonArray(set.m_selfRef, CDataObj(), false), array);
}

// Follows three builds on a clock the test moves by hand. The first release leaves 8 retired sets.
// At exactly 30000 ms they are still kept, making 16 with the second build's. One millisecond
// later the first 8 go while the third build's 8 arrive, so the count stays at 16. Releasing with
// false drops what is retired regardless of its age.
TEST_F(DocLessonsTest, ARetiredSetIsFreedByTheFirstReleaseMoreThanThirtySecondsLater)
{
    ManualClock clock;
    AddPeriod(AddList(AddScale(L"S"), L"L"), L"P1", 480, 540);
    m_document->BuildLessonArrays(false);
    // The time scale's set, the default and the six kinds' sets.
    constexpr int kSetsPerBuild = 8;
    m_document->ReleaseLessonArrays(true);
    EXPECT_EQ(m_document->CountRetiredLessonSets(), kSetsPerBuild);
    m_document->BuildLessonArrays(false);
    clock.Advance(30000);
    m_document->ReleaseLessonArrays(true);
    EXPECT_EQ(m_document->CountRetiredLessonSets(), 2 * kSetsPerBuild);
    m_document->BuildLessonArrays(false);
    clock.Advance(1);
    m_document->ReleaseLessonArrays(true);
    EXPECT_EQ(m_document->CountRetiredLessonSets(), 2 * kSetsPerBuild);
    m_document->ReleaseLessonArrays(false);
    EXPECT_EQ(m_document->CountRetiredLessonSets(), 0);
}

// The schedule model's readers hold what they are given: it stays as it was, whatever the time and
// however often the sets are built again, retired and let go of meanwhile.
TEST_F(DocLessonsTest, AHeldArrayOutlivesEveryRebuild)
{
    ManualClock clock;
    CObjLesson& period = AddPeriod(AddList(AddScale(L"S"), L"L"), L"P1", 480, 540);
    RebuildLessonArrays();
    auto& teacher = AddObject<CObjTeacher>(kKindTeacher, L"T1");
    CObjActivity& activity = AddActivity(L"A1", {&teacher});
    // Read through CSchedDocument, the lookups that take a CSchedTime give a hold rather than a
    // raw pointer, and the hold is what keeps the array alive in this test.
    CSchedDocument& model = *m_document;
    const struct {
        const char* reader;
        CSchedLessonArrayHold held;
    } cases[] = {
        {"an activity's", model.GetActivityLessonArray(activity.m_selfRef, CSchedTime())},
        {"a teacher's", model.GetLessonArray(teacher.m_selfRef, CSchedTime())},
    };
    // The edit makes the new arrays differ from the held ones, so a hold that quietly followed the
    // current set would show 600 instead of 480.
    period.m_start = 600;
    period.m_end = 660;
    RebuildLessonArrays();
    clock.Advance(30001);
    RebuildLessonArrays();
    // Nothing may be left on the retired list when the holds are read; otherwise the document
    // itself could still be keeping the old arrays alive.
    m_document->ReleaseLessonArrays(false);
    ASSERT_EQ(m_document->CountRetiredLessonSets(), 0);
    for (const auto& [reader, held] : cases) {
        ASSERT_NE(held, nullptr) << reader;
        ASSERT_EQ(held->GetSize(), 1) << reader;
        EXPECT_EQ((*held)[0].m_start, 480) << reader << ": the times it was given";
        EXPECT_EQ((*held)[0].m_strName, CString(L"P1")) << reader;
    }
}

// A view or an export reads the lesson times its browse holds on a thread of its own, while the
// document builds them again, retires them and lets go of them.
TEST_F(DocLessonsTest, ABrowseReadOnAnotherThreadKeepsItsLessonTimesThroughEveryRebuild)
{
    ManualClock clock;
    CObjLesson& period = AddPeriod(AddList(AddScale(L"S"), L"L"), L"P1", 480, 540);
    RebuildLessonArrays();
    auto& teacher = AddObject<CObjTeacher>(kKindTeacher, L"T1");
    const CSchedLessonArray* array = m_document->GetLessonArray(teacher.m_selfRef, CDataObj(), false, false, true);
    ASSERT_NE(array, nullptr);
    ASSERT_NE(array->m_pOwnerLessons, nullptr);
    // A weak pointer watches the set without prolonging its life, so the checks at the end can
    // tell whether anything else still owns it.
    const std::weak_ptr<const CSchedLessons> set = array->m_pOwnerLessons->weak_from_this();
    CSchedBrowse browse;
    // The browse refers to the array in two places, by its day and by its array slot, and each
    // takes a hold. The reader checks both, and both have to be let go of before the set can die.
    browse.m_browseDays.push_back(CSchedBrowseDay{CSchedLessons::Hold(array), 0, 1});
    browse.m_lessonArrays[2] = CSchedLessons::Hold(array);

    std::atomic<bool> rebuilt = false;
    std::vector<CString> misread;
    // The thread owns a copy of the browse and so has holds of its own. It alone writes to misread
    // until it is joined, which is why the vector needs no lock, whereas the stop flag is read and
    // written at the same time and has to be atomic.
    std::thread reader([copy = browse, &rebuilt, &misread] {
        for (bool last = false; !last;) {
            // The flag is read before the pass and not after it, so one complete pass runs once
            // the last rebuild is over.
            last = rebuilt;
            const CSchedLessonArray* rows = copy.m_browseDays.front().m_lessons.get();
            for (const CSchedLessonArray* held : {rows, copy.m_lessonArrays[2].get()}) {
                if (held->GetSize() != 1 || (*held)[0].m_start != 480 || (*held)[0].m_strName != L"P1")
                    misread.push_back(held->GetSize() == 1 ? (*held)[0].m_strName : CString(L"rows"));
            }
        }
    });
    // Between here and the join the test uses EXPECT: an ASSERT that failed would return while the
    // thread is still joinable, and the destructor of such a std::thread terminates the program.
    // Each advance of 30001 ms takes the sets retired so far past their keeping time.
    for (const int start : {600, 660, 720}) {
        period.m_start = start;
        period.m_end = start + 60;
        RebuildLessonArrays();
        clock.Advance(30001);
    }
    m_document->ReleaseLessonArrays(false);
    EXPECT_FALSE(set.expired()) << "the browse's copy holds the set";
    rebuilt = true;
    reader.join();
    // The message is evaluated just when the check fails, so front() is not reached on an empty
    // vector.
    EXPECT_TRUE(misread.empty()) << static_cast<const char*>(CStringA(misread.front()));
    // After the join the thread's copy is gone and this browse is the last holder. The reset must
    // therefore clear the array slot along with the days for the set to expire, and the raw array
    // pointer is not to be used after it.
    browse.ResetBrowseDays();
    EXPECT_TRUE(set.expired()) << "nothing holds the set any more";
}

TEST_F(DocLessonsTest, ABrowseShowsTheArrayItsObjectsShareElseAGrid)
{
    auto& teacher = AddObject<CObjTeacher>(kKindTeacher, L"T1");
    auto& colleague = AddObject<CObjTeacher>(kKindTeacher, L"T2");
    auto& scheduled = AddObject<CObjTeacher>(kKindTeacher, L"T3");
    auto& room = AddObject<CObjRoom>(kKindRoom, L"R1");
    AddPeriod(AddList(AddScale(L"S"), L"L"), L"P1", 480, 540);
    CObjObjectLessons& hours = AddScale(L"SH", {&scheduled});
    AddPeriod(AddList(hours, L"LH"), L"PH", 600, 660);
    RebuildLessonArrays();
    const CSchedLessonArray* shared = m_document->GetLessonArray(teacher.m_selfRef, CDataObj(), false, false, true);
    const CSchedLessonArray* own = m_document->GetLessonArray(scheduled.m_selfRef, CDataObj(), false, false, true);
    ASSERT_NE(shared, nullptr);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(shared, own);
    const CSchedLessonArray* institutionGrid = &m_document->GetInstitutionLessons()->m_timeGrid;
    const CSchedLessonArray* ownGrid = &own->m_pOwnerLessons->m_timeGrid;

    const auto browseOf = [](std::initializer_list<CObj*> objects) {
        CDataObjs refs;
        for (CObj* obj : objects)
            refs.Add(obj->m_selfRef);
        return CSchedBrowse(refs, CString());
    };
    // The grid argument permits a grid but does not force one: objects that share an array get
    // that array even when it is true. The grid is used when the arrays differ, and without
    // permission the answer is then null. With both arrays and kinds differing, it is the
    // institution's grid.
    const struct BrowseLessonsCase {
        const char* what;
        CSchedBrowse browse;
        bool grid;
        const CSchedLessonArray* expected;
    } cases[] = {
        {"two teachers of the default set", browseOf({&teacher, &colleague}), false, shared},
        {"a teacher and a room of the default set", browseOf({&teacher, &room}), true, shared},
        {"no objects", browseOf({}), false, shared},
        {"a teacher of a time scale of his own", browseOf({&scheduled}), true, own},
        {"arrays that differ", browseOf({&teacher, &scheduled}), false, nullptr},
        {"arrays and kinds that differ, on a grid", browseOf({&teacher, &room, &scheduled}), true, institutionGrid},
        {"arrays and kinds that differ", browseOf({&teacher, &room, &scheduled}), false, nullptr},
    };
    for (const BrowseLessonsCase& c : cases)
        EXPECT_EQ(m_document->GetBrowseLessonArray(c.browse, CDataObj(), c.grid), c.expected) << c.what;

    // Teachers on different arrays share their kind's grid.
    const CSchedLessonArray* kindGrid = m_document->GetBrowseLessonArray(browseOf({&teacher, &scheduled}), CDataObj(), true);
    ASSERT_NE(kindGrid, nullptr);
    // Shows that the result is the grid of the set that owns it, and not one of that set's
    // ordinary arrays. The two checks after it tell this set from the institution's and from the
    // teacher's own.
    EXPECT_EQ(kindGrid, &kindGrid->m_pOwnerLessons->m_timeGrid);
    EXPECT_NE(kindGrid, institutionGrid);
    EXPECT_NE(kindGrid, ownGrid);

    // A browse that carries an array shows it whatever its objects.
    CSchedBrowse carrying = browseOf({&teacher});
    carrying.m_lessonArrays[2] = CSchedLessons::Hold(own);
    EXPECT_EQ(m_document->GetBrowseLessonArray(carrying, CDataObj(), false), own);

    // A time scale in hours shows its grid.
    hours.m_timeUnits = CObjObjectLessons::kUnitHours;
    RebuildLessonArrays();
    const CSchedLessonArray* hoursArray = m_document->GetLessonArray(scheduled.m_selfRef, CDataObj(), false, false, true);
    ASSERT_NE(hoursArray, nullptr);
    EXPECT_EQ(m_document->GetBrowseLessonArray(browseOf({&scheduled}), CDataObj(), true),
              &hoursArray->m_pOwnerLessons->m_timeGrid);
    EXPECT_EQ(m_document->GetBrowseLessonArray(browseOf({&scheduled}), CDataObj(), false), hoursArray);
}

TEST_F(DocLessonsTest, AStudentOfSeveralGroupsTakesTheArrayTheGroupsShare)
{
    auto& first = AddObject<CObjGroup>(kKindGroup, L"G1");
    auto& second = AddObject<CObjGroup>(kKindGroup, L"G2");
    auto& student = AddObject<CObjStudent>(kKindStudent, L"S1");
    student.m_groups.Add(first.m_selfRef);
    student.m_groups.Add(second.m_selfRef);
    AddPeriod(AddList(AddScale(L"S"), L"L"), L"P1", 480, 540);
    CObjObjectLessons& groups = AddScale(L"SG");
    // Limits the scale to what is named, and the property then names all groups as a kind. The
    // assertion after the rebuild makes sure of that setting, so a wrong array further down points
    // to the lookup and not to the setup.
    groups.m_allObjects = CObjObjectLessons::kSpecificObjects;
    groups.SetPropertyValue(CObjProperty(kPropScaleAllFirst + kKindGroup, CObjPropertyValue(true)));
    AddPeriod(AddList(groups, L"LG"), L"PG", 600, 660);
    RebuildLessonArrays();
    ASSERT_TRUE(groups.HoldsAllOfKind(kKindGroup));
    const CSchedLessonArray* array = m_document->GetLessonArray(student.m_selfRef, CDataObj(), false, false, true);
    ASSERT_NE(array, nullptr);
    // The student has no scale of its own and would get 480 from the default. The time 600 shows
    // that the groups are asked first, and the last check that it is the array their list resolves
    // to.
    EXPECT_EQ((*array)[0].m_start, 600);
    EXPECT_EQ(array, m_document->GetListLessonArray(student.m_groups, CDataObj(), false));
}

// Adds one undated day, one period from 480 to 540 and an activity without participants, so that
// cells can be filed and then refitted when the period moves.
class DocLessonsCellsTest : public DocLessonsTest {
protected:
    DocLessonsCellsTest()
    {
        CObjPlannedWeek& week = AddWeek(L"W");
        day = &AddDay(week, L"D");
        period = &AddPeriod(AddList(AddScale(L"S"), L"L"), L"P1", 480, 540);
        m_document->RebuildCalendar();
        activity = &AddActivity(L"A1", {});
    }

    // No cells, and the period from 8:00 to 9:00 as its cells were last fitted to.
    void StartOver()
    {
        m_document->GetSchedules().ClearAll();
        period->m_start = 480;
        period->m_end = 540;
        // Refitting compares a period's present times with those its cells were last fitted to. If
        // these stayed as the previous case left them, the next edit would be measured from the
        // wrong times.
        period->m_filledStart = 480;
        period->m_filledEnd = 540;
    }
    // Files the cell directly in the schedules, bypassing placement and its checks, so a test can
    // use times that match no period.
    void Place(int start, int end)
    {
        CSchedCell cell(activity->m_selfRef);
        cell.m_time = CSchedTime(day->m_selfRef, start, end);
        m_document->GetSchedules().AddCell(cell);
    }
    std::vector<std::pair<int, int>> Times(const CSchedCellPtr& cells) const
    {
        std::vector<std::pair<int, int>> times;
        for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next)
            times.emplace_back(cell->m_time.m_start, cell->m_time.m_end);
        return times;
    }

    CObjPlannedDay* day = nullptr;
    CObjLesson* period = nullptr;
    CObjActivity* activity = nullptr;
};

TEST_F(DocLessonsCellsTest, CellsFollowTheirPeriodsNewTimes)
{
    // In the second case the start stays at 480 and the end moves alone, so a change has to be
    // noticed on either side. The cell at 600-630 lies outside the period and must keep its times
    // in both.
    const struct PeriodEditCase {
        const char* what;
        int start;
        int end;
    } cases[] = {{"both times", 490, 560}, {"the end alone", 480, 560}};
    for (const PeriodEditCase& c : cases) {
        StartOver();
        Place(480, 540);  // the whole period
        Place(600, 630);  // outside it
        EXPECT_EQ(Times(m_document->GetObjectCells(activity, -1, -1, false, false, false)),
                  (std::vector<std::pair<int, int>>{{480, 540}, {600, 630}}))
            << c.what;
        period->m_start = c.start;
        period->m_end = c.end;
        m_document->RebuildAfterChange(ChangedKinds(kKindPeriod), true);
        EXPECT_EQ(Times(m_document->GetObjectCells(activity, -1, -1, false, false, false)),
                  (std::vector<std::pair<int, int>>{{c.start, c.end}, {600, 630}}))
            << c.what;
        EXPECT_EQ(period->m_filledStart, c.start) << c.what;
        EXPECT_EQ(period->m_filledEnd, c.end) << c.what;
    }
}

// Ending the step does the refit, as no rebuild is asked for here. Two cells count: the one
// filling the period, and the part at 500-520, which keeps its offset of 20 and goes to 510-530.
// The cell at 600-630 is not counted because it does not move.
TEST_F(DocLessonsCellsTest, AStepThatMovesAPeriodCountsTheCellsRefittedAndItsUndoAndRedoDoNot)
{
    Place(480, 540);
    Place(600, 630);  // outside the period
    CObjActivity& other = AddActivity(L"A2", {});
    CSchedCell part(other.m_selfRef);
    part.m_time = CSchedTime(day->m_selfRef, 500, 520);
    m_document->GetSchedules().AddCell(part);
    CSchedUndo& journal = m_document->GetUndo();
    ASSERT_TRUE(journal.BeginStep(nullptr, L"Edit", 0xFABFFF, RECT{}));
    // Recorded while the period still has its old start; after the assignments there would be
    // nothing left to undo to.
    journal.RecordObject(*period, kPropPeriodStartTime);
    period->m_start = 490;
    period->m_end = 560;
    ASSERT_TRUE(journal.EndStep());
    ASSERT_FALSE(journal.GetUndoSteps().empty());
    EXPECT_EQ(journal.GetUndoSteps().back().m_lessonRecalcCount, 2);

    journal.UndoLastStep();
    EXPECT_EQ(Times(m_document->GetObjectCells(activity, -1, -1, false, false, false)),
              (std::vector<std::pair<int, int>>{{480, 540}, {600, 630}}));
    journal.RedoLastStep();
    ASSERT_FALSE(journal.GetUndoSteps().empty());
    EXPECT_EQ(journal.GetUndoSteps().back().m_lessonRecalcCount, 0) << "the redone step brings the cells back itself";
    EXPECT_EQ(Times(m_document->GetObjectCells(&other, -1, -1, false, false, false)),
              (std::vector<std::pair<int, int>>{{510, 530}}));
}

TEST_F(DocLessonsCellsTest, APartOfThePeriodKeepsItsLengthByTheStartTheEndOrTheOffset)
{
    // The period goes from 480-540 to 500-570. A part that began with it keeps its 30 minutes from
    // the new start, one that ended with it keeps its 20 minutes up to the new end, and one inside
    // keeps its distance of 10: 500 + 10 = 510.
    const struct PeriodMoveCase {
        int start;
        int end;
        std::pair<int, int> moved;
    } cases[] = {
        {480, 510, {500, 530}},  // started with the period
        {520, 540, {550, 570}},  // ended with it
        {490, 500, {510, 520}},  // at its offset from the start
    };
    for (const PeriodMoveCase& c : cases) {
        StartOver();
        Place(c.start, c.end);
        period->m_start = 500;
        period->m_end = 570;
        // Passing false rebuilds the lesson times without touching the cells, which leaves the one
        // cell for the explicit fit below to move and count.
        m_document->RebuildAfterChange(ChangedKinds(kKindPeriod), false);
        EXPECT_EQ(m_document->FitCellsToPeriods(CDataObjs(period->m_selfRef)), 1) << c.start;
        EXPECT_EQ(Times(m_document->GetObjectCells(activity, -1, -1, false, false, false)),
                  (std::vector<std::pair<int, int>>{c.moved}))
            << c.start;
    }
}

TEST_F(DocLessonsCellsTest, ObjectCellsNeedPlacedMinutesAndLoadedDays)
{
    EXPECT_TRUE(m_document->GetObjectCells(activity, -1, -1, true, false, false).IsEmpty());
    Place(480, 540);
    EXPECT_EQ(Times(m_document->GetObjectCells(activity, -1, -1, false, false, false)).size(), 1u);
    // Blocked cells only: the activity has none.
    EXPECT_TRUE(m_document->GetObjectCells(activity, -1, -1, true, true, false).IsEmpty());
    // The range needs to overlap a cell, not contain it: 400-500 finds the cell at 480-540. The -1
    // values elsewhere ask for no bounds.
    EXPECT_EQ(Times(m_document->GetObjectCells(activity, 400, 500, false, false, false)).size(), 1u);
    // A day whose schedule is not loaded hides its cells without removing them, so an empty result
    // does not prove that nothing is placed.
    day->m_schedLoaded = false;
    EXPECT_TRUE(m_document->GetObjectCells(activity, -1, -1, false, false, false).IsEmpty());
    day->m_schedLoaded = true;
    EXPECT_TRUE(m_document->GetObjectCells(nullptr, -1, -1, false, false, false).IsEmpty());
}

// The first flag lets blocked cells in and the second leaves nothing else, so a block is missing
// from a plain query and present in both of the others. It fills the whole period, and therefore
// takes both new times, 420 and 470.
TEST_F(DocLessonsCellsTest, AnObjectsBlocksAreItsBlockedCellsAndMoveWithTheirPeriod)
{
    auto& teacher = AddObject<CObjTeacher>(kKindTeacher, L"T1");
    CObj* obj = &teacher;
    EXPECT_TRUE(m_document->GetObjectCells(obj, -1, -1, true, true, false).IsEmpty());
    m_document->GetSchedules().SetBlocked(true, teacher.m_selfRef, CSchedTime(day->m_selfRef, 480, 540), L"away", -1, false);
    EXPECT_TRUE(m_document->GetObjectCells(obj, -1, -1, false, false, false).IsEmpty());
    EXPECT_EQ(Times(m_document->GetObjectCells(obj, -1, -1, true, true, false)),
              (std::vector<std::pair<int, int>>{{480, 540}}));
    EXPECT_EQ(Times(m_document->GetObjectCells(obj, -1, -1, true, false, false)).size(), 1u);
    period->m_start = 420;
    period->m_end = 470;
    m_document->RebuildAfterChange(ChangedKinds(kKindPeriod), true);
    EXPECT_EQ(Times(m_document->GetObjectCells(obj, -1, -1, true, true, false)),
              (std::vector<std::pair<int, int>>{{420, 470}}));
}

// The dated cell has the very times of the period, so it is its day and not its time that keeps it
// out of the last query.
TEST_F(DocLessonsCellsTest, DatedDaysAreLeftOutForUndatedCellsOnly)
{
    CSchedDay* dated = m_document->GetDateSchedule(COleDateTime(2025, 3, 4, 0, 0, 0), false, true);
    ASSERT_NE(dated, nullptr);
    CSchedCell cell(activity->m_selfRef);
    cell.m_time = CSchedTime(dated->m_day, 480, 540);
    m_document->GetSchedules().AddCell(cell);
    Place(600, 660);
    EXPECT_EQ(Times(m_document->GetObjectCells(activity, -1, -1, false, false, false)).size(), 2u);
    EXPECT_EQ(Times(m_document->GetObjectCells(activity, -1, -1, false, false, true)),
              (std::vector<std::pair<int, int>>{{600, 660}}));
}

}  // namespace
}  // namespace test
