/*
 * Collects an object's placed cells over the loaded days and moves cells along when the time
 * ranges of periods change. FitCellsToPeriods finds the cells in a period's old range through
 * GetObjectCells, removes them, and computes their new times with MovedTime. It adds them back
 * together at the end and then records the new ranges in the periods.
 */
#include "document/VantorDoc.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjLesson.h"
#include "model/ObjProperty.h"
#include "model/SchedDay.h"
#include "schedule/Schedule.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedLessonArray.h"
#include "schedule/cells/SchedLessons.h"

#include <algorithm>
#include <vector>

namespace {

// The placed minutes that the cells asked for need: unblocked ones, any, or blocked ones.
bool HasPlacedMinutes(CSchedule& schedule, const CDataObj& day, bool withBlocked, bool blockedOnly)
{
    // Blocked minutes are the difference between total and unblocked ones: 90 in total with 60
    // unblocked leaves 30 blocked. Without withBlocked, blockedOnly has no effect.
    const int unblocked = schedule.GetUnblockedMinutes(day);
    if (!withBlocked)
        return unblocked > 0;
    const int total = schedule.GetTotalMinutes(day);
    return blockedOnly ? total != unblocked : total > 0;
}

// A period's range before and after the edit.
struct CPeriodMove {
    CObjLesson* period;
    int oldStart;
    int oldEnd;
    int newStart;
    int newEnd;
};

// The cell's new time in the period's new range: the whole of it for a cell that covered the whole old
// one; else, its length kept, with the start, with the end, or at the same offset from the start.
CSchedTime MovedTime(const CSchedTime& time, const CPeriodMove& move)
{
    // For a period moved from 480-540 to 500-550, a cell at 490-510 keeps its offset of 10 and
    // goes to 510-530, while one at 510-540 stays at the end and goes to 520-550.
    CSchedTime moved = time;
    if (time.m_start <= move.oldStart && time.m_end >= move.oldEnd) {
        moved.m_start = static_cast<short>(move.newStart);
        moved.m_end = static_cast<short>(move.newEnd);
        return moved;
    }
    const int length = time.GetLength();
    int start = move.newStart + (time.m_start - move.oldStart);
    if (time.m_start == move.oldStart)
        start = move.newStart;
    else if (time.m_end == move.oldEnd)
        start = move.newEnd - length;
    // Clamping can cut a cell short, or leave its start behind its end if the new range is much
    // shorter, so the caller tests IsValid before keeping the result.
    moved.m_start = static_cast<short>(std::max(start, move.newStart));
    moved.m_end = static_cast<short>(std::min(start + length, move.newEnd));
    return moved;
}

}  // namespace

CSchedCellPtr CVantorDoc::GetObjectCells(CObj* obj, int start, int end, bool withBlocked, bool blockedOnly,
                                         bool undatedOnly)
{
    CSchedCellPtr result;
    CSchedule* schedule = obj != nullptr ? m_Schedules.GetSchedule(obj->m_selfRef, false) : nullptr;
    if (schedule == nullptr)
        return result;
    // Asked with an empty day first, which can end the call before any day is walked; the same
    // test per day below saves the cell query.
    if (!HasPlacedMinutes(*schedule, CDataObj(), withBlocked, blockedOnly))
        return result;
    if (start == -1)
        start = m_Lessons.m_dayStart;
    if (end == -1)
        end = m_Lessons.m_dayEnd;
    CSchedCellQuery query;
    query.withBlocked = withBlocked;
    query.withAncestorBlocks = false;
    query.blockedOnly = blockedOnly;
    for (CSchedDay* day : m_Days) {
        if ((undatedOnly && day->IsDated()) || !day->IsLoaded())
            continue;
        if (!HasPlacedMinutes(*schedule, day->m_day, withBlocked, blockedOnly))
            continue;
        const CSchedCellPtr cells = m_Schedules.GetCells(obj->m_selfRef, CSchedTime(day->m_day, start, end), query);
        result.AddCells(cells.GetFirst());
    }
    return result;
}

int CVantorDoc::FitCellsToPeriods(const CDataObjs& periods)
{
    std::vector<CPeriodMove> moves;
    for (int i = 0; i < periods.GetCount(); ++i) {
        auto* period = dynamic_cast<CObjLesson*>(periods.GetPtrAt(i)->m_pObj);
        if (period == nullptr || period->GetParent().IsNull())
            continue;
        const CPeriodMove move{period, period->m_filledStart, period->m_filledEnd, period->m_normalizedStart,
                               period->m_normalizedEnd};
        // Negative starts and empty ranges, old or new, are left out, so these periods keep both
        // their cells and their stored range.
        if (move.oldStart >= 0 && move.oldStart < move.oldEnd && move.newStart >= 0 && move.newStart < move.newEnd)
            moves.push_back(move);
    }
    int removed = 0;
    CSchedCellPtr kept;
    std::vector<CObj*> objects;
    {
        // The objects are gathered first and edited after the walk has ended, because removing
        // cells changes the schedules being walked.
        CSchedSchedules::CWalk walk(m_Schedules);
        CObj* obj = nullptr;
        CSchedObject* data = nullptr;
        while (walk.Next(obj, data)) {
            if (obj->m_kind != kKindChangeActivities)
                objects.push_back(obj);
        }
    }
    for (CObj* obj : objects) {
        const bool activity = obj->m_kind == kKindActivity || obj->m_kind == kKindSet;
        for (const CPeriodMove& move : moves) {
            // Activities and sets are asked for their unblocked cells, other objects for blocked
            // ones only.
            const CSchedCellPtr cells = GetObjectCells(obj, move.oldStart, move.oldEnd, !activity, !activity, false);
            for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next) {
                // A cell that merely touches the range is not part of it: one ending at 540 does
                // not belong to a period starting at 540.
                if (cell->m_time.m_end <= move.oldStart || cell->m_time.m_start >= move.oldEnd)
                    continue;
                if (!activity && !cell->IsBlocked())
                    continue;
                // Overlapping times are not enough: the period must also be in the lesson array of
                // this object and day.
                const CSchedLessonArray* lessons = GetLessonArray(obj->m_selfRef, cell->m_time.m_obj, false, false, true);
                if (lessons == nullptr || !lessons->ContainsPeriod(move.period->m_selfRef))
                    continue;
                m_Schedules.RemoveCell(*cell);
                ++removed;
                // The cells of a deleted period are removed and not put back, but still counted.
                if (move.period->IsDeleted())
                    continue;
                CSchedCell moved(*cell);
                moved.m_time = MovedTime(cell->m_time, move);
                if (moved.m_time.IsValid())
                    kept.AddCell(moved);
            }
        }
    }
    // Added only after all moves, or a cell could be moved twice: shifted from 480-540 to 540-600,
    // it would be found again by a period whose old range is 540-600.
    m_Schedules.AddCells(kept.GetFirst());
    for (const CPeriodMove& move : moves) {
        const bool deleted = move.period->IsDeleted();
        // The filled range is the old range of the next call, so it must match where the cells now
        // are. A deleted period keeps its old one.
        move.period->SetPropertyValue(CObjProperty(kPropPeriodFilledStart, CObjPropertyValue(deleted ? move.oldStart : move.newStart)));
        move.period->SetPropertyValue(CObjProperty(kPropPeriodFilledEnd, CObjPropertyValue(deleted ? move.oldEnd : move.newEnd)));
    }
    return removed;
}
