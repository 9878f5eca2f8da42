/*
 * Tests the conflicts found by counting and by comparing with a plan: students against limits,
 * lessons against flagged breaks, placed time against planned time, and choices that no enrolment
 * meets. The first fixture puts three students into A1, and the tests vary the limits around them.
 * A record of too many students holds limit * 65536 + count as its value, and the times -1--1 mean
 * that a record belongs to no time of day. The fixture for flagged breaks adds lesson times, which
 * one test replaces while a second thread reads them. The over booked tests have their own
 * fixture, with a planned quantity, a placed cell and a period filler.
 */
#include "foundation/data/ObjKinds.h"
#include "model/ObjSet.h"
#include "schedule/cells/SchedLessonArray.h"
#include "schedule/cells/SchedLessons.h"
#include "schedule/comparison/SchedComparisonSectionList.h"
#include "schedule/conflicts/SchedConflictKinds.h"
#include "tests/schedule/TestConflictChecks.h"
#include "tests/schedule/TestPeriodFiller.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using test::List;

// Two male students and a female one in the activity A1.
class SchedConflictsParticipants : public testing::Test, protected test::TestConflictChecks {
protected:
    SchedConflictsParticipants()
    {
        for (CObjStudent* person : {&male, &otherMale})
            person->m_gender = 1;
        female.m_gender = 2;
        // Fixes the counts that the expected values rest on: 3 students, 2 of gender 1 and 1 of
        // gender 2.
        a1.ApplyRefs(kKindStudent, List({&male, &otherMale, &female}));
    }

    std::string Activity()
    {
        list.RemoveAll(true);
        const bool found = conflicts.CheckActivityParticipants(a1.m_selfRef, &list);
        EXPECT_EQ(found, !list.IsEmpty());
        return Records(list);
    }

    CObjStudent& male = school.AddOfClass<CObjStudent>(L"M1");
    CObjStudent& otherMale = school.AddOfClass<CObjStudent>(L"M2");
    CObjStudent& female = school.AddOfClass<CObjStudent>(L"F1");
};

TEST_F(SchedConflictsParticipants, LimitsOfAnActivity)
{
    // A total of 0 means no limit, whereas for a gender that is -1, and 0 admits nobody. The
    // values follow from limit and count: a total of 2 with 3 students gives 2 * 65536 + 3 =
    // 131075, a female limit of 0 with 1 student gives 1, and a male limit of 1 with 2 students
    // gives 65538.
    const struct {
        const char* what;
        int total, maleLimit, femaleLimit;
        const char* records;
    } cases[] = {
        {"no limits", 0, -1, -1, ""},
        {"the total", 2, -1, -1, "800040 -1--1 131075"},
        {"a gender limit of 0 admits none", 0, -1, 0, "800040 -1--1 1"},
        {"the male limit", 0, 1, 5, "800040 -1--1 65538"},
        {"within every limit", 3, 2, 1, ""},
    };
    for (const auto& c : cases) {
        a1.m_maxStudents = c.total;
        a1.m_maxStudentsMale = c.maleLimit;
        a1.m_maxStudentsFemale = c.femaleLimit;
        EXPECT_EQ(Activity(), c.records) << c.what;
    }
    // The last case left a total of 3 and a female limit of 1, which the students just meet. The
    // male limit alone is broken now, so the head of the list is its record.
    a1.m_maxStudentsMale = 1;
    Activity();
    EXPECT_EQ(list.GetHead()->m_pValue2, 1) << "the gender index";
    SwitchOff(kConflictTooManyPhrase);
    EXPECT_EQ(Activity(), "");
}

TEST_F(SchedConflictsParticipants, TeachersAndGroupsOfAnActivity)
{
    teacher.m_maxStudents = 2;
    Name(a1, {&teacher});
    EXPECT_EQ(Activity(), "800001 -1--1 131075") << "2 << 16 | 3";
    EXPECT_EQ(list.GetHead()->m_pValue2, reinterpret_cast<INT_PTR>(&teacher));
    // Lifts the teacher's limit again, so that the record expected next is the group's alone.
    teacher.m_maxStudents = 0;
    // The school now names two students as the group's, and both take part in A1. The limit is the
    // number 1 carried beside the group in m_maxStudentsPerGroup, so the value is 1 * 65536 + 2 =
    // 65538.
    school.m_lists[{&group, kKindStudent}] = List({&male, &female});
    a1.m_maxStudentsPerGroup.Add(CDataObj(&group, 1));
    EXPECT_EQ(Activity(), "800040 -1--1 65538") << "one of the group's, two came";
    EXPECT_EQ(list.GetHead()->m_pValue2, reinterpret_cast<INT_PTR>(&group));
}

TEST_F(SchedConflictsParticipants, StudentsChosenPerCell)
{
    // In a list of choice the three students are only candidates, and those chosen in a cell are
    // counted. The record therefore carries the times of the cell, unlike the -1--1 of the
    // activity's own check.
    Name(a1, {&male, &otherMale, &female}, CObjActivity::kListChoice);
    a1.m_maxStudents = 1;
    CSchedCell cell = Cell(&a1, d1, 480, 540);
    const auto perCell = [&](const CSchedCell& checked) {
        list.RemoveAll(true);
        conflicts.CheckCellParticipants(a1.m_selfRef, Chain({checked}), &list);
        return Records(list);
    };
    EXPECT_EQ(perCell(cell), "") << "nothing chosen";
    cell.SetChoices(kKindStudent, List({&male}));
    EXPECT_EQ(perCell(cell), "");
    cell.SetChoices(kKindStudent, List({&male, &female}));
    EXPECT_EQ(perCell(cell), "800040 480-540 65538");
    // Replaces the flags but keeps the two chosen students, so the block alone is what silences
    // the record.
    cell.m_flags = CSchedCell::kBlocked;
    EXPECT_EQ(perCell(cell), "");
}

TEST_F(SchedConflictsParticipants, GroupsSetsAndSubjects)
{
    // The three checks take their students from different places: the group's list, the subject's
    // list and, for the set, the students of its member activity B1.
    group.m_students = List({&male, &otherMale, &female});
    group.m_maxMale = 1;
    ASSERT_TRUE(conflicts.CheckGroupParticipants(group.m_selfRef, &list));
    EXPECT_EQ(Records(list), "800002 -1--1 65538");
    list.RemoveAll(true);
    subject.m_students = List({&male, &otherMale, &female});
    subject.m_maxStudents = 2;
    ASSERT_TRUE(conflicts.CheckSubjectParticipants(subject.m_selfRef, &list));
    EXPECT_EQ(Records(list), "800020 -1--1 131075");
    list.RemoveAll(true);
    subject.m_maxStudents = 0;
    EXPECT_FALSE(conflicts.CheckSubjectParticipants(subject.m_selfRef, &list)) << "no limit";
    CObjSet& set = school.AddSet(L"SET");
    CObjActivity& member = school.AddActivity(L"B1", &set);
    member.ApplyRefs(kKindStudent, List({&male, &female}));
    set.m_maxStudentsFemale = 0;
    ASSERT_TRUE(conflicts.CheckSetParticipants(set.m_selfRef, &list));
    EXPECT_EQ(Records(list), "800040 -1--1 1");
}

TEST_F(SchedConflictsParticipants, AKindSwitchedOffFindsNothingOfGroupsSubjectsOrEnrolments)
{
    group.m_students = List({&male, &otherMale, &female});
    group.m_maxMale = 1;
    subject.m_students = List({&male, &otherMale, &female});
    subject.m_maxStudents = 2;
    document.m_unmetElections[&male] = List({&subject});
    Name(a1, {&subject});
    // Proves that the enrolment conflict is there before its kind is switched off, without which
    // the false answers below would say nothing. The null list asks for the answer alone.
    ASSERT_TRUE(conflicts.CheckSubjectEnrolment(subject.m_selfRef, nullptr)) << "found while on";

    SwitchOff(kConflictTooManyPhrase);
    SwitchOff(kConflictNotEnrolledPhrase);
    EXPECT_FALSE(conflicts.CheckGroupParticipants(group.m_selfRef, &list));
    EXPECT_FALSE(conflicts.CheckSubjectParticipants(subject.m_selfRef, &list));
    EXPECT_FALSE(conflicts.CheckStudentEnrolment(male.m_selfRef, &list));
    EXPECT_FALSE(conflicts.CheckSubjectEnrolment(subject.m_selfRef, &list));
    EXPECT_EQ(Records(list), "");
}

// The lesson times of A1: 8:00-9:00, a flagged break 9:00-9:15 and 9:15-10:00.
class SchedConflictsFlaggedBreaks : public SchedConflictsParticipants {
protected:
    SchedConflictsFlaggedBreaks()
    {
        // The break comes second, and a test below relies on its index being 1. Its name is
        // expected later as the text of the record.
        for (const auto& [start, end, flagged] : {std::tuple{480, 540, false}, {540, 555, true}, {555, 600, false}}) {
            CSchedLesson lesson;
            lesson.m_start = start;
            lesson.m_end = end;
            lesson.m_isBreak = flagged;
            lesson.m_breakFlag = flagged;
            lesson.m_strName = flagged ? L"Quiet" : L"P";
            lessons.AddLesson(lesson);
        }
        // The document gets a plain pointer, so the array has to stay alive in the fixture while
        // checks run.
        document.m_lessons[&a1] = &lessons;
    }

    std::string Breaks(const std::vector<CSchedCell>& cells)
    {
        list.RemoveAll(true);
        CSchedConflictCheck check;
        check.list = &list;
        conflicts.CheckFlaggedBreaks(a1.m_selfRef, d1, Chain(cells), check);
        return Records(list);
    }

    CSchedLessonArray lessons;
};

TEST_F(SchedConflictsFlaggedBreaks, LessonsOnAFlaggedBreak)
{
    // The lesson 500-550 reaches into the break 540-555, so only 540-550 is recorded, neither the
    // whole lesson nor the whole break.
    EXPECT_EQ(Breaks({Cell(&a1, d1, 500, 550)}), "240 540-550 0") << "the part on the break";
    EXPECT_EQ(list.GetHead()->m_strText, CString(L"Quiet"));
    EXPECT_EQ(Breaks({Cell(&a1, d1, 480, 540), Blocked(teacher, d1, 540, 555)}), "") << "touching; blocked";
    lessons[1].m_breakFlag = false;
    EXPECT_EQ(Breaks({Cell(&a1, d1, 500, 550)}), "") << "an unflagged break";
}

// The document gives A1 new lesson times over and over, letting go of the old ones, while another
// thread checks: each check reads the whole of the times it took, the old or the new.
TEST_F(SchedConflictsFlaggedBreaks, AThreadChecksWhileTheLessonTimesAreReplaced)
{
    constexpr int kRounds = 200;
    // By turns the three lessons of the fixture, and one flagged break over all of them.
    const auto makeLessons = [this](int round) {
        auto set = std::make_shared<CSchedLessons>();
        CSchedLessonArray& array = set->AddArray();
        if (round % 2 == 0) {
            array = lessons;
        } else {
            CSchedLesson lesson;
            lesson.m_start = 480;
            lesson.m_end = 600;
            lesson.m_isBreak = lesson.m_breakFlag = true;
            lesson.m_strName = L"Long";
            array.AddLesson(lesson);
        }
        // The returned pointer owns the new array, while the document has only its address. That
        // address changes under the lock because the other thread may be looking it up.
        const std::lock_guard lock(document.m_lessonsLock);
        document.m_lessons[&a1] = &array;
        return set;
    };
    // Many cells, so that the times are replaced while a check runs.
    const std::vector<CSchedCell> placed(50, Cell(&a1, d1, 500, 550));
    // Takes the answer for either set of times before the thread starts. Under the long break
    // 480-600 the whole of 500-550 is recorded, under the short one only 540-550. The two have to
    // differ, or the test could not tell which times a check had read.
    std::shared_ptr<CSchedLessons> current = makeLessons(1);
    const std::string onTheLongBreak = Breaks(placed);
    current = makeLessons(0);
    const std::string onTheShortBreak = Breaks(placed);
    ASSERT_NE(onTheLongBreak, onTheShortBreak);
    const CSchedCellPtr cells = Chain(placed);
    std::atomic<bool> replacing = true;
    std::atomic<int> checks = 0;
    std::atomic<int> wrong = 0;
    std::thread checker([&] {
        CSchedObjectListConflicts found;
        CSchedConflictCheck check;
        check.list = &found;
        while (replacing) {
            found.RemoveAll(true);
            conflicts.CheckFlaggedBreaks(a1.m_selfRef, d1, cells, check);
            // A check that mixed old and new times would show as a text that matches neither
            // answer.
            if (const std::string records = Records(found); records != onTheShortBreak && records != onTheLongBreak)
                ++wrong;
            ++checks;
        }
    });
    // Goes on beyond the 200 rounds until 200 checks are done too, so that a thread slow to start
    // still has the times replaced under it. The assignment lets go of the old set only after the
    // document points to the new one.
    for (int round = 1; round < kRounds || checks < kRounds; ++round)
        current = makeLessons(round);
    // Has to come before join, which would otherwise wait for a loop that never ends.
    replacing = false;
    checker.join();
    EXPECT_EQ(wrong, 0);
}

}  // namespace

// A1 planned for 45 minutes, placed for an hour on D1; the filler counts the hour as 1 1/3 periods.
class SchedConflictsOverBooked : public testing::Test, protected test::TestConflictChecks {
protected:
    SchedConflictsOverBooked()
    {
        document.m_filler = &filler;
        a1.m_quantity = 45;
        schedules.AddCell(Cell(&a1, d1, 480, 540));
        SetQuantityMode(kPerDay);
    }

    static constexpr int kPerWeek = 0;
    static constexpr int kPerDay = 1;

    // The mode is set on the school's collection of activities, so A1 and A2 share it.
    void SetQuantityMode(int mode) { school.Collection(kKindActivity).m_nQtySum = mode; }

    std::string OverBooked(const CDataObj& period)
    {
        list.RemoveAll(true);
        const bool found = conflicts.CheckOverBooked(a1.m_selfRef, period, &list);
        EXPECT_EQ(found, !list.IsEmpty());
        return Records(list);
    }

    test::TestPeriodFiller filler{period};
};

TEST_F(SchedConflictsOverBooked, PlannedQuantityPerPeriodOfItsMode)
{
    // The value is the 60 minutes placed, not the 15 beyond the plan, and m_objOther names the
    // period that was asked for.
    EXPECT_EQ(OverBooked(d1), "140 -1--1 60");
    EXPECT_EQ(list.GetHead()->m_objOther.m_pObj, d1.m_pObj);
    EXPECT_EQ(OverBooked(week.m_selfRef), "") << "the activities count per day";
    SetQuantityMode(kPerWeek);
    EXPECT_EQ(OverBooked(d1), "");
    EXPECT_EQ(OverBooked(week.m_selfRef), "140 -1--1 60");
    a1.m_quantity = 60;
    EXPECT_EQ(OverBooked(week.m_selfRef), "") << "as planned";
    a1.m_quantity = 0;
    EXPECT_EQ(OverBooked(week.m_selfRef), "") << "no quantity planned";
    a1.m_quantity = 45;
    SwitchOff(kConflictOverBookedPhrase);
    EXPECT_EQ(OverBooked(week.m_selfRef), "");
}

// Every period asked: each of the institution's terms and weeks, for each activity alike (both are
// over booked in W1, whose days hold their cells).
TEST_F(SchedConflictsOverBooked, EveryPeriodOfTheInstitutionForEachActivity)
{
    SetQuantityMode(kPerWeek);
    // A second week in the same term without any cells: a list stored for it would mean that the
    // result of the first week had spilled over.
    CObjPlannedWeek& otherWeek = calendar.AddWeek(term, L"W2");
    // With 30 minutes planned and 60 placed, A2 is over booked in the same week as A1.
    a2.m_quantity = 30;
    schedules.AddCell(Cell(&a2, d2, 480, 540));
    conflicts.BeginRecalc(L"", false);
    for (const CObjActivity* activity : {&a1, &a2})
        conflicts.MarkObjectDays(activity->m_selfRef, CDataObjs(), true, CONFLICT_CHECK_PERIODS, false);
    conflicts.RecheckPending(0, RECT{}, false, nullptr);
    for (const CObjActivity* activity : {&a1, &a2}) {
        SCOPED_TRACE(test::ObjectId(activity->m_selfRef));
        CSchedConflicts::CObjectConflictsHandle entry = conflicts.GetObjectConflicts(activity->m_selfRef, false);
        ASSERT_TRUE(entry);
        // A list is made where the check found something; Over Booked itself is not kept in it.
        EXPECT_NE(entry->GetList(week.m_selfRef, false), nullptr) << "over booked in the week";
        EXPECT_EQ(entry->GetList(otherWeek.m_selfRef, false), nullptr) << "nothing there";
        EXPECT_EQ(entry->GetList(term.m_selfRef, false), nullptr) << "the activities count per week";
    }
}

TEST_F(SchedConflictsOverBooked, PlannedInPeriods)
{
    // Quantity and value now count periods. The hour is 1 1/3 periods to the filler and is rounded
    // up to 2, which exceeds a plan of 1 but not a plan of 2.
    a1.m_inMinutes = false;
    a1.m_quantity = 1;
    EXPECT_EQ(OverBooked(d1), "140 -1--1 2") << "a part of a period counts as one more";
    a1.m_quantity = 2;
    EXPECT_EQ(OverBooked(d1), "");
}

TEST_F(SchedConflictsParticipants, ChoicesThatNoEnrolmentMeets)
{
    // Both directions rest on this entry: the student's check names the subject in m_objOther, and
    // the subject's check names the student.
    document.m_unmetElections[&male] = List({&subject});
    ASSERT_TRUE(conflicts.CheckStudentEnrolment(male.m_selfRef, &list));
    EXPECT_EQ(Records(list), "1000010 -1--1 0");
    EXPECT_EQ(list.GetHead()->m_objOther.m_pObj, &subject);
    EXPECT_FALSE(conflicts.CheckStudentEnrolment(female.m_selfRef, nullptr));

    list.RemoveAll(true);
    // Both students are in the subject's list, but only the male one has an unmet choice, so a
    // single record is expected once the subject belongs to an activity.
    subject.m_students = List({&male, &female});
    EXPECT_FALSE(conflicts.CheckSubjectEnrolment(subject.m_selfRef, &list)) << "a subject of no activity";
    Name(a1, {&subject});
    ASSERT_TRUE(conflicts.CheckSubjectEnrolment(subject.m_selfRef, &list));
    EXPECT_EQ(Records(list), "1000020 -1--1 0");
    EXPECT_EQ(list.GetHead()->m_objOther.m_pObj, &male);

    list.RemoveAll(true);
    // With the subject's own list empty, the male student can be reached only through the subject
    // above.
    subject.m_students.RemoveAll(true);
    CObjSubject& above = school.AddOfClass<CObjSubject>(L"U0");
    above.m_students = List({&male});
    subject.AddParent(above.m_selfRef);
    EXPECT_TRUE(conflicts.CheckSubjectEnrolment(subject.m_selfRef, &list))
        << "a student who chose the subject above is to be enrolled here too";
    EXPECT_EQ(Records(list), "1000020 -1--1 0");
}
