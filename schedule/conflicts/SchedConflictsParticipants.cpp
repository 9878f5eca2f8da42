// The participant, quantity and break checks of CSchedConflicts: the student limits of activities,
// sets, groups, subjects and teachers, the planned quantity of an activity against what is scheduled,
// and lessons that lie on breaks flagged as free.

#include "foundation/data/DataObj.h"
#include "foundation/data/DataObjs.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjActivity.h"
#include "model/ObjGroup.h"
#include "model/ObjSet.h"
#include "model/ObjSubject.h"
#include "model/ObjTeacher.h"
#include "model/SchedTime.h"
#include "model/collections/ObjsSemesters.h"
#include "model/quantities/ObjQuantity.h"
#include "model/seams/ObjInstitution.h"
#include "model/seams/SchedObjectStats.h"
#include "schedule/SchedObject.h"
#include "schedule/SchedSchedules.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"
#include "schedule/cells/SchedDocument.h"
#include "schedule/cells/SchedLessonArray.h"
#include "schedule/comparison/SchedComparisonSectionList.h"
#include "schedule/conflicts/SchedConflict.h"
#include "schedule/conflicts/SchedConflictKinds.h"
#include "schedule/conflicts/SchedConflicts.h"
#include "schedule/conflicts/SchedObjectListConflicts.h"

#include <algorithm>
#include <functional>

namespace {

// A total limit counts above 0, a gender limit from 0 on (0 admits nobody of the gender).
bool IsCountingLimit(int index, int limit)
{
    return index == 0 ? limit > 0 : limit >= 0;
}

// The collections' quantity modes (CObj::GetQuantitySumMode).
constexpr int kOverBookedPerWeek = 0;
constexpr int kOverBookedPerDay = 1;
constexpr int kOverBookedPerTerm = 2;

}  // namespace

// Index 0 is the total, 1 male and 2 female, as the callers fill the limits. Reaching a limit is
// allowed, and each one exceeded gives its own conflict. With limits 30, 0 and -1 and 31 students,
// one of them male, the values are 31 over 30 and 1 over 0, and females are not counted.
bool CSchedConflicts::CheckLimits(const CDataObj& obj, const CSchedCell* cell, int code,
                                  const CParticipantLimits& limits, const std::function<int(int)>& count,
                                  CSchedObjectListConflicts* list)
{
    bool found = false;
    for (int index = 0; index < 3; ++index) {
        const int limit = limits[static_cast<std::size_t>(index)];
        if (!IsCountingLimit(index, limit))
            continue;
        const int participants = count(index);
        if (participants <= limit)
            continue;
        found = true;
        if (list == nullptr)
            continue;
        CSchedConflict& record = AppendConflict(*list, obj, cell != nullptr ? cell->m_time : CSchedTime(), code);
        record.m_nValue = MakeConflictValue(participants, limit);
        record.m_pValue2 = index;
        if (cell != nullptr)
            record.m_cells.AddCell(*cell);
    }
    return found;
}

// With a cell, the teachers are those chosen for it; without one, they come from the activity. A
// null students list leaves the activity's own to be counted. The byGender switch covers the total
// and the limits per group as well, not only the gender limits.
bool CSchedConflicts::CheckActivityLimits(CObjActivity& activity, const CSchedCell* cell, const CDataObjs* students,
                                          bool byGender, bool byTeachers, CSchedObjectListConflicts* list)
{
    const CDataObj& obj = activity.m_selfRef;
    const int code = MakeConflictCode(CONFLICT_TOO_MANY, kKindActivity);
    bool found = false;
    if (byGender) {
        const CParticipantLimits limits{activity.m_maxStudents, activity.m_maxStudentsMale, activity.m_maxStudentsFemale};
        found |= CheckLimits(obj, cell, code, limits,
                             [&](int index) { return activity.CountPersons(kKindStudent, index, students); }, list);
    }
    // Per cell only the chosen teachers can be over their maximum; for the activity, its own.
    const CDataObjs teachers = cell != nullptr ? cell->GetChoices(kKindTeacher) : CDataObjs(activity.m_teachers);
    if (byTeachers) {
        const int total = activity.CountPersons(kKindStudent, 0, students);
        for (int i = 0; i < teachers.GetCount(); ++i) {
            const auto* teacher = dynamic_cast<const CObjTeacher*>(teachers.GetPtrAt(i)->m_pObj);
            // A maximum of 0 or less sets no limit. One total is held against each teacher, so 22
            // students with teachers at 20 and 25 give one conflict, for the first.
            if (teacher == nullptr || teacher->m_maxStudents <= 0 || total <= teacher->m_maxStudents)
                continue;
            found = true;
            if (list == nullptr)
                continue;
            CSchedConflict& record = AppendConflict(*list, obj, cell != nullptr ? cell->m_time : CSchedTime(),
                                                    MakeConflictCode(CONFLICT_TOO_MANY, kKindTeacher));
            record.m_nValue = MakeConflictValue(total, teacher->m_maxStudents);
            // The conflict stays on the activity; the teacher kind in its code tells that this
            // value is a teacher's address.
            record.m_pValue2 = reinterpret_cast<INT_PTR>(teacher);
            if (cell != nullptr)
                record.m_cells.AddCell(*cell);
        }
    }
    if (byGender && !activity.m_maxStudentsPerGroup.IsEmpty()) {
        CDataObjs groupLimits;
        activity.SelectGroupLimits(groupLimits, students);
        const CDataObjs& named = students != nullptr ? *students : activity.m_students;
        CObjInstitution* school = GetCurrentSchool();
        for (int i = 0; i < groupLimits.GetCount(); ++i) {
            const CDataObj& limit = *groupLimits.GetPtrAt(i);
            const CObj* group = limit.m_pObj;
            // Each entry is both the group and its limit. Only students who are in the group and
            // also named here count, so 6 named students of a group of 25 with quantity 5 give 6
            // over 5.
            const int taken = school->GetObjList(*limit.m_pObj, kKindStudent).Intersect(named).GetCount();
            if (taken <= limit.GetQuantityOrOne())
                continue;
            found = true;
            if (list == nullptr)
                continue;
            CSchedConflict& record = AppendConflict(*list, obj, cell != nullptr ? cell->m_time : CSchedTime(), code);
            record.m_nValue = MakeConflictValue(taken, limit.GetQuantityOrOne());
            // A group's address here, where CheckLimits stores 0, 1 or 2 under the same code.
            record.m_pValue2 = reinterpret_cast<INT_PTR>(group);
            if (cell != nullptr)
                record.m_cells.AddCell(*cell);
        }
    }
    return found;
}

// Covers what is chosen cell by cell, and so ends early when the activity leaves neither students
// nor teachers open. The activity's own lists are the matter of CheckActivityParticipants.
bool CSchedConflicts::CheckCellParticipants(const CDataObj& activity, const CSchedCellPtr& cells,
                                            CSchedObjectListConflicts* list)
{
    auto* self = dynamic_cast<CObjActivity*>(activity.m_pObj);
    if (self == nullptr || !IsKindOn(CONFLICT_TOO_MANY))
        return false;
    const bool studentsPerCell = self->IsRefsOpen(kKindStudent);
    const bool teachersPerCell = self->IsRefsOpen(kKindTeacher);
    if (!studentsPerCell && !teachersPerCell)
        return false;
    bool found = false;
    for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next) {
        if (cell->IsBlocked() || cell->GetChoicesRecord() == nullptr)
            continue;
        const CDataObjs chosen = cell->GetChoices(kKindStudent);
        // The |= calls the check for each cell even after a hit, so that later cells add their
        // conflicts too. Where no student is chosen, the student limits are passed over but
        // teachers are still examined.
        found |= CheckActivityLimits(*self, cell, &chosen, studentsPerCell && !chosen.IsEmpty(), teachersPerCell, list);
    }
    return found;
}

// Passes neither cell nor students, so the activity's own lists are counted and the conflicts
// carry no cell and a default time.
bool CSchedConflicts::CheckActivityParticipants(const CDataObj& activity, CSchedObjectListConflicts* list)
{
    auto* self = dynamic_cast<CObjActivity*>(activity.m_pObj);
    return self != nullptr && IsKindOn(CONFLICT_TOO_MANY) && CheckActivityLimits(*self, nullptr, nullptr, true, true, list);
}

bool CSchedConflicts::CheckSetParticipants(const CDataObj& set, CSchedObjectListConflicts* list)
{
    auto* self = dynamic_cast<CObjSet*>(set.m_pObj);
    // A null pointer and an object of another type both come out of the cast as null and end here.
    if (self == nullptr || !IsKindOn(CONFLICT_TOO_MANY))
        return false;
    const CParticipantLimits limits{self->m_maxStudents, self->m_maxStudentsMale, self->m_maxStudentsFemale};
    return CheckLimits(set, nullptr, MakeConflictCode(CONFLICT_TOO_MANY, kKindSet), limits,
                       [self](int index) { return self->CountPersons(kKindStudent, index); }, list);
}

bool CSchedConflicts::CheckGroupParticipants(const CDataObj& group, CSchedObjectListConflicts* list)
{
    auto* self = dynamic_cast<CObjGroup*>(group.m_pObj);
    if (self == nullptr || !IsKindOn(CONFLICT_TOO_MANY))
        return false;
    const CParticipantLimits limits{self->m_maxStudents, self->m_maxMale, self->m_maxFemale};
    return CheckLimits(group, nullptr, MakeConflictCode(CONFLICT_TOO_MANY, kKindGroup), limits,
                       [self](int index) { return self->CountStudents(index); }, list);
}

// A subject has a total limit only, so CheckLimits is not needed. A maximum of 0 or less sets no
// limit, and reaching it exactly is allowed.
bool CSchedConflicts::CheckSubjectParticipants(const CDataObj& subject, CSchedObjectListConflicts* list)
{
    const auto* self = dynamic_cast<const CObjSubject*>(subject.m_pObj);
    if (self == nullptr || !IsKindOn(CONFLICT_TOO_MANY) || self->m_maxStudents <= 0
        || self->m_students.GetCount() <= self->m_maxStudents)
        return false;
    if (list != nullptr) {
        CSchedConflict& record =
            AppendConflict(*list, subject, CSchedTime(), MakeConflictCode(CONFLICT_TOO_MANY, kKindSubject));
        record.m_nValue = MakeConflictValue(self->m_students.GetCount(), self->m_maxStudents);
    }
    return true;
}

// Asks the day's lesson array first whether it has a flagged break at all, so that cells are
// walked only when there is something to find. The conflicts use the unavailable kind, with the
// break's name as their text.
bool CSchedConflicts::CheckFlaggedBreaks(const CDataObj& activity, const CDataObj& day, const CSchedCellPtr& cells,
                                         const CSchedConflictCheck& check)
{
    const CSchedLessonArrayHold lessons = m_document.GetLessonArray(activity, CSchedTime(day, -1, -1));
    if (lessons == nullptr || !lessons->HasFlaggedBreak())
        return false;
    const int code = MakeConflictCode(CONFLICT_UNAVAILABLE, kKindActivity);
    bool found = false;
    for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next) {
        if (cell->IsBlocked())
            continue;
        int first = 0;
        // From 0 to -1 is an empty range, so the loop below does not run if FindLessons leaves
        // both values as they are.
        int last = -1;
        lessons->FindLessons(cell->m_time, first, last);
        for (int index = first; index <= last; ++index) {
            // The check holds its array through a rebuild, but one changed in place may have lost
            // lessons: an index it no longer holds is no lesson.
            if (index >= lessons->GetSize())
                break;
            const CSchedLesson& lesson = (*lessons)[index];
            if (!lesson.m_isBreak || !lesson.m_breakFlag)
                continue;
            // Only the shared part is reported: a cell from 590 to 640 over a break from 600 to
            // 615 gives 600 to 615.
            const CSchedTime overlap = cell->m_time.Intersect(CSchedTime(day, lesson.m_start, lesson.m_end));
            if (!overlap.IsValid())
                continue;
            found = true;
            if (check.table != nullptr)
                check.table->Add(CSchedComparisonSection(overlap, code));
            if (check.list != nullptr) {
                CSchedConflict& record = AppendConflict(*check.list, activity, overlap, code);
                record.m_strText = lesson.m_strName;
                record.m_cells.AddCell(*cell);
            }
        }
    }
    return found;
}

// Compares what is scheduled in one day, week or term with the activity's planned quantity. A
// quantity of 0 counts as no plan and ends the check.
bool CSchedConflicts::CheckOverBooked(const CDataObj& activity, const CDataObj& period, CSchedObjectListConflicts* list)
{
    auto* self = dynamic_cast<CObjActivity*>(activity.m_pObj);
    if (self == nullptr || period.IsNull() || !IsKindOn(CONFLICT_OVER_BOOKED) || self->IsDeleted() || period.IsDeleted()
        || self->m_quantity == 0)
        return false;
    // Each period is compared with the plan only where the activities count their quantity per it.
    const int kind = period.GetKind();
    const int sumMode = kind == kKindDay ? kOverBookedPerDay
        : kind == kKindWeek               ? kOverBookedPerWeek
        : kind == kKindTerm               ? kOverBookedPerTerm
                                          : -1;
    // A plan counted per week is tested against weeks only, not against their days. Other kinds of
    // period have mode -1 and end here, as does a period for which no term is found.
    if (sumMode < 0 || self->GetQuantitySumMode(CDataObjs(period)) != sumMode
        || CObjsSemesters::CollectTerms(CDataObjs(period)).IsEmpty())
        return false;
    CSchedObject* data = m_schedules.GetSchedObject(activity, true);
    const CSchedObjectStats* stats = data != nullptr ? data->GetStats(period, 0, true) : nullptr;
    if (stats == nullptr)
        return false;
    const CObjQuantity scheduled = stats->GetTotalQuantity();
    const int planned = self->m_quantity;
    int over = 0;
    if (self->m_inMinutes) {
        if (scheduled.m_minutes <= planned)
            return false;
        over = scheduled.m_minutes;
    } else {
        // Whole periods with the part of one in 1440ths; a part counts as one period more.
        const long long periods = 1440LL * scheduled.m_count + scheduled.m_countFraction;
        if ((scheduled.m_count <= 0 && scheduled.m_countFraction <= 0) || periods <= 1440LL * planned)
            return false;
        // In the same example 720 / 1440 is 0, which max lifts to 1, so the conflict reports 4.
        // This is the whole amount scheduled, not the excess.
        over = scheduled.m_count + (scheduled.m_countFraction < 1 ? 0 : std::max(1, scheduled.m_countFraction / 1440));
    }
    if (list != nullptr) {
        CSchedConflict& record =
            AppendConflict(*list, activity, CSchedTime(), MakeConflictCode(CONFLICT_OVER_BOOKED, kKindActivity));
        record.m_objOther = period;
        record.m_nValue = over;
    }
    return true;
}

// Gives one conflict for each unmet election, with the election's object in m_objOther. The loop
// is skipped without a list, but the answer is the same.
bool CSchedConflicts::CheckStudentEnrolment(const CDataObj& student, CSchedObjectListConflicts* list)
{
    if (student.GetKind() != kKindStudent || !IsKindOn(CONFLICT_NOT_ENROLLED))
        return false;
    const CDataObjs unmet = m_document.GetUnmetElections(student, CDataObj(), CDataObjs());
    for (int i = 0; list != nullptr && i < unmet.GetCount(); ++i) {
        CSchedConflict& record =
            AppendConflict(*list, student, CSchedTime(), MakeConflictCode(CONFLICT_NOT_ENROLLED, kKindStudent));
        record.m_objOther = *unmet.GetPtrAt(i);
    }
    return !unmet.IsEmpty();
}

// Looks for students who chose the subject, or one above it, and have an unmet election for it.
// The subject stays the same through the recursion while parent climbs; a null parent starts with
// the subject itself.
bool CSchedConflicts::CheckSubjectEnrolment(const CDataObj& subject, CSchedObjectListConflicts* list,
                                            const CDataObj& parent)
{
    const auto* self = dynamic_cast<const CObjSubject*>(subject.m_pObj);
    // A subject without activities in either list offers nothing to enrol in, so nobody is
    // reported on it.
    if (self == nullptr || !IsKindOn(CONFLICT_NOT_ENROLLED)
        || (self->m_activities.IsEmpty() && self->m_activitiesTagged.IsEmpty()))
        return false;
    const auto* chosenBy = dynamic_cast<const CObjSubject*>(parent.IsSet() ? parent.m_pObj : subject.m_pObj);
    if (chosenBy == nullptr)
        return false;
    bool found = false;
    const CDataObjs& students = chosenBy->m_students;
    for (int i = 0; i < students.GetCount(); ++i) {
        if (m_document.GetUnmetElections(*students.GetPtrAt(i), subject, CDataObjs()).IsEmpty())
            continue;
        found = true;
        if (list != nullptr) {
            CSchedConflict& record =
                AppendConflict(*list, subject, CSchedTime(), MakeConflictCode(CONFLICT_NOT_ENROLLED, kKindSubject));
            record.m_objOther = *students.GetPtrAt(i);
        }
    }
    // Students who chose a subject above this one are to be enrolled in it too.
    const CDataObjs* parents = chosenBy->m_parents.IsEmpty() ? nullptr : &chosenBy->m_parents;
    // The climb ends at a subject without parents, so the parent links must not form a circle. It
    // goes on after a hit, so that the list becomes complete.
    for (int i = 0; parents != nullptr && i < parents->GetCount(); ++i)
        found |= CheckSubjectEnrolment(subject, list, *parents->GetPtrAt(i));
    return found;
}
