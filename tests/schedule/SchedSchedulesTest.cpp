#include "foundation/data/ObjKinds.h"
#include "model/ObjGroup.h"
#include "model/ObjStudent.h"
#include "model/ObjTeacher.h"
#include "schedule/SchedBrowse.h"
#include "schedule/SchedSchedules.h"
#include "schedule/Schedule.h"
#include "tests/schedule/TestCells.h"
#include "tests/schedule/TestPeriodFiller.h"
#include "tests/schedule/TestScheduleSet.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

using test::ChainText;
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
        CDataObjs wholeMembers = List({&st1, &st2});
        wholeMembers.SetFlags(CObjGroup::kModeAll);
        group.SetStudents(wholeMembers, true);
        CDataObjs someMembers = List({&st3});
        someMembers.SetFlags(CObjGroup::kModeSome);
        subGroup.SetStudents(someMembers, true);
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
            schedules.GetSchedule(activity->m_selfRef, true)->AddCell(Cell(activity, d1, start, start + 60), true);
        }
    }

    std::string Cells(CObj& obj, const CSchedCellQuery& query, int start = 0, int end = 1440)
    {
        return ChainText(schedules.GetCells(obj.m_selfRef, CSchedTime(d1, start, end), query).GetFirst());
    }

    test::TestSlotJournal journal;
    test::TestSchedDocument document;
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
    CSchedBrowse students{kKindGroup};
    CSchedBrowse teachers{kKindGroup};
};

TEST_F(SchedSchedulesCells, WhatOccupiesAnObject)
{
    CSchedCellQuery plain;
    CSchedCellQuery descendants;
    descendants.withDescendants = true;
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
    const int before = schedules.GetObjectCount();
    CSchedule* schedule = schedules.GetSchedule(st2.m_selfRef, true);
    ASSERT_NE(schedule, nullptr);
    EXPECT_EQ(schedules.GetObjectCount(), before + 1);
    EXPECT_EQ(st2.m_pSchedObject, schedules.GetSchedObject(st2.m_selfRef, false));
    EXPECT_EQ(st2.m_pSchedObject->GetSchedule(), schedule);

    schedules.DeleteSchedules();
    EXPECT_EQ(schedules.GetSchedule(st2.m_selfRef, false), nullptr);
    EXPECT_NE(st2.m_pSchedObject, nullptr) << "the statistics stay";
    schedules.ClearAll();
    EXPECT_EQ(st2.m_pSchedObject, nullptr);
    EXPECT_EQ(schedules.GetObjectCount(), 0);
}

TEST_F(SchedSchedulesCells, AnOverlayBuildsOverItsBase)
{
    CSchedSchedules overlay{document, false, &schedules};
    CSchedule* mine = overlay.GetSchedule(st2.m_selfRef, true);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->GetBaseSchedule(), schedules.GetSchedule(st2.m_selfRef, false)) << "the base's made too";
    EXPECT_NE(mine->GetBaseSchedule(), nullptr);
    EXPECT_EQ(st2.m_pSchedObject, schedules.GetSchedObject(st2.m_selfRef, false)) << "the object keeps the main one";

    document.m_generation = 3;
    EXPECT_FALSE(overlay.IsDayUnchecked(st2.m_selfRef, d1));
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
        document.m_generation = 0;
        EXPECT_FALSE(schedules.IsDayUnchecked(c.obj->m_selfRef, c.day)) << c.what << ": no record yet";
        schedules.GetSchedule(c.obj->m_selfRef, true)->GetDays().GetDay(c.day, true, false);
        EXPECT_FALSE(schedules.IsDayUnchecked(c.obj->m_selfRef, c.day)) << c.what << ": generation 0";
        document.m_generation = 4;
        EXPECT_TRUE(schedules.IsDayUnchecked(c.obj->m_selfRef, c.day)) << c.what << ": stamp 0";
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
    EXPECT_EQ(filler.m_firstTime.m_start, 480) << "from the day's first cell";
    EXPECT_TRUE(filler.m_wholeChain);
    EXPECT_EQ(data->GetStats(d1, 0, true)->m_minutes[0], 60);
}

}  // namespace
