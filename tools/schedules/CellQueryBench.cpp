// Times the cell query of the document's schedules on the sample timetable (tools/timetable) at the
// scale given (1: 1,500 lessons, 8: 12,000): filing every lesson; GetCells of every teacher for every
// day beside its anchor, a bare walk that copies the same cells straight out of each day's slots; GetCells
// of every group under a student browse; and removing every lesson. The teachers' query and its anchor
// are timed over several rounds, once the teachers' days are filled from their activities, and given
// per round. Used by tools/bench-schedules.

#include "foundation/data/ObjKinds.h"
#include "model/SchedSlot.h"
#include "model/SchedTime.h"
#include "schedule/SchedSchedules.h"
#include "schedule/Schedule.h"
#include "schedule/browse/SchedBrowse.h"
#include "schedule/cells/SchedCell.h"
#include "tools/BenchSeconds.h"
#include "tools/timetable/BenchDocument.h"
#include "tools/timetable/BenchTimetable.h"

#include <cstdio>
#include <vector>

namespace {

// The teachers' query and the bare walk both run this often and both times are divided by it, so
// that their ratio compares one round with one round. Filing, browsing and removing run once.
constexpr int kRounds = 20;

// Adds up the cells of each teacher on each day, asking for minutes 0 to 1440, the whole day. The
// same count serves three times: before the timing, within it, and after the removal, when it must
// be 0.
int QueryTeachers(CSchedSchedules& schedules, const bench::BenchTimetable& timetable)
{
    int cells = 0;
    for (CObjTeacher* teacher : timetable.teachers) {
        for (const CDataObj& day : timetable.days)
            cells += schedules.GetCells(teacher->m_selfRef, CSchedTime(day, 0, 1440), CSchedCellQuery()).GetCount(true);
    }
    return cells;
}

}  // namespace

int main(int argc, char** argv)
{
    const int scale = bench::BenchTimetable::ScaleOf(argc, argv);
    // A scale of 0 ends the run before any timetable is built.
    if (scale == 0)
        return 2;
    bench::BenchTimetable timetable(scale);
    bench::BenchDocument standIn(timetable);
    CSchedSchedules& schedules = standIn.schedules;

    const double adding = SecondsOf([&] { standIn.AddLessons(timetable); });

    // Must come before the timed rounds: this first query bears the cost of filling the teachers'
    // days, which would otherwise fall into the first round. Its count is checked at the end too.
    const int expected = QueryTeachers(schedules, timetable);
    int queried = 0;
    // The count is assigned, not added, so it holds one round's cells and can be compared with the
    // number of lessons.
    const double teachers = SecondsOf([&] {
                                for (int round = 0; round < kRounds; ++round)
                                    queried = QueryTeachers(schedules, timetable);
                            })
        / kRounds;

    long pieces = 0;
    const double anchor = SecondsOf([&] {
                              // Kept outside the loops because clear() leaves the capacity in
                              // place: after the first days the walk measures copying rather than
                              // allocating.
                              std::vector<CSchedCell> copies;
                              for (int round = 0; round < kRounds; ++round) {
                                  pieces = 0;
                                  for (CObjTeacher* teacher : timetable.teachers) {
                                      CSchedule* schedule = schedules.GetSchedule(teacher->m_selfRef, false);
                                      for (const CDataObj& day : timetable.days) {
                                          copies.clear();
                                          for (int slot = 0; slot < CSchedSlot::SLOTS_PER_DAY; ++slot) {
                                              // Counts entries of the slots' lists, so a cell
                                              // listed in two slots gives two pieces. The total
                                              // may therefore exceed the number of lessons, and it
                                              // is printed but not checked.
                                              for (const CSchedCell* cell = schedule->GetSlotCells(CSchedSlot(day, slot), false);
                                                   cell != nullptr; cell = cell->m_next)
                                                  copies.push_back(*cell);
                                          }
                                          pieces += static_cast<long>(copies.size());
                                      }
                                  }
                              }
                          })
        / kRounds;

    CSchedBrowse students;
    students.m_objectKind = kKindStudent;
    CSchedCellQuery byStudents;
    // The query holds only a pointer to the browse, which must live as long as the query is used.
    byStudents.browse = &students;
    int browsed = 0;
    const double groups = SecondsOf([&] {
        for (CObjGroup* group : timetable.groups) {
            for (const CDataObj& day : timetable.days)
                browsed += schedules.GetCells(group->m_selfRef, CSchedTime(day, 0, 1440), byStudents).GetCount(true);
        }
    });

    // RemoveCells takes the head of a linked list, so the lessons are chained through m_next in
    // the order of the vector, before the clock starts. With three lessons, 0 points to 1 and 1 to
    // 2; the last is not touched and must already end the chain. The vector must not grow while
    // the links stand, since they point into it.
    std::vector<CSchedCell>& chain = timetable.lessons;
    for (size_t i = 0; i + 1 < chain.size(); ++i)
        chain[i].m_next = &chain[i + 1];
    const double removing = SecondsOf([&] { schedules.RemoveCells(&chain.front(), CString()); });
    // The links served the removal only; clearing them leaves each lesson single again.
    for (CSchedCell& lesson : chain)
        lesson.m_next = nullptr;
    const int left = QueryTeachers(schedules, timetable);

    const int lessons = static_cast<int>(timetable.lessons.size());
    // Browsed by students, a lesson counts once for each student of its group.
    const int expectedBrowsed = lessons * bench::BenchTimetable::kStudentsPerGroup;
    // The times are printed only if the work was right: each lesson found by the first query and
    // by the last timed round, each student's cell found, and nothing left after the removal.
    if (queried != lessons || expected != lessons || browsed != expectedBrowsed || left != 0) {
        std::fprintf(stderr, "teachers read %d of %d lessons, the groups' students %d of %d; %d left after removing\n",
                     queried, lessons, browsed, expectedBrowsed, left);
        return 1;
    }
    // The sum at the end takes one round of the teachers' query and leaves out the bare walk and
    // the first, filling query. The goal is for the reader to judge: a higher ratio still returns
    // 0.
    std::printf("%d lessons: add %.6f s, teachers' GetCells %.6f s (%d cells) against a bare walk %.6f s (%ld pieces): "
                "%.2f times (goal: at most 3); groups by students %.6f s (%d cells); remove %.6f s; all %.6f s\n",
                lessons, adding, teachers, queried, anchor, pieces, teachers / anchor, groups, browsed, removing,
                adding + teachers + groups + removing);
    return 0;
}
