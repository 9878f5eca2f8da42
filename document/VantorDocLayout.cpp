/*
 * Works out which time ranges a schedule cell covers when it is placed at a destination.
 * LayOutCell drives this: GetCellOffset measures the cell's distance from an origin in minutes,
 * lessons and day steps, then LayOutByPeriods places it on the rows of a lesson array, or
 * LayOutByMinutes does so where it fits none. Both append to the caller's list, so a false result
 * can come with ranges already added. Day steps are signed and follow the browse's day list;
 * CountDaySteps derives them from two days and FindAdjacentDayLesson applies them.
 */
#include "document/VantorDoc.h"

#include "model/ObjActivity.h"
#include "model/ObjDay.h"
#include "model/SchedDay.h"
#include "model/SchedTimes.h"
#include "model/collections/ObjsPlannedDays.h"
#include "model/quantities/ObjQuantity.h"
#include "schedule/browse/SchedBrowse.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedLessonArray.h"
#include "schedule/cells/SchedLessons.h"

#include <algorithm>

namespace {

constexpr int kLayoutDefaultMinutes = 60;

bool ContinuesNextDay(const CSchedLessonArray* lessons)
{
    return lessons != nullptr && lessons->m_pOwnerLessons != nullptr && lessons->m_pOwnerLessons->m_continuesNextDay;
}

// A range of one minute at the time's start, which periods are looked up by.
CSchedTime StartPoint(const CSchedTime& time)
{
    return CSchedTime(time.m_obj, time.m_start, time.m_start + 1);
}

// The length of one cell of a chain on the day's lesson times.
CSchedCellLength MeasureCell(const CSchedCell& cell, const CSchedLessonArray* lessons, bool offGrid)
{
    CSchedCellLength length;
    length.lessonArray = lessons;
    length.byMinutes = offGrid;
    if (cell.GetJoinedDays() > 0) {
        length.flag = true;
        length.count = cell.GetJoinedDays() + 1;
    }
    // Joined periods take precedence over the cell's time and make this a length in lessons even
    // off the grid. They count the periods after the first, so 2 joined periods give 3 lessons,
    // just as 1 joined day gives a count of 2 above.
    if (cell.GetJoinedPeriods() > 0) {
        length.byMinutes = false;
        length.lessons = cell.GetJoinedPeriods() + 1;
    } else if (cell.m_time.IsValid()) {
        length.minutes = cell.m_time.GetLength();
        int first = 0;
        int last = -1;
        if (!length.byMinutes && lessons != nullptr && lessons->FindLessons(cell.m_time, first, last))
            length.lessons = last - first + 1;
    } else if (const CObjActivity* activity = cell.GetActivity()) {
        // Without a valid time the activity's own length decides. In lessons, m_length counts
        // those after the first, so 1 means 2 lessons; LayOutCell reads it the same way.
        length.byMinutes = activity->m_inMinutes;
        if (activity->m_inMinutes)
            length.minutes = activity->m_length;
        else
            length.lessons = activity->m_length + 1;
    }
    return length;
}

}  // namespace

// The first cell sets the base. A later cell measured by minutes just switches the result to
// minutes, while one measured in lessons can raise the lessons and the count. These are maxima,
// not sums: cells of 2 and 3 lessons give 3.
CSchedCellLength CVantorDoc::GetChainLength(const CSchedCellPtr& chain, const CDataObj& day)
{
    const CSchedTime range = chain.GetTimeRange(CDataObj());
    CSchedCellLength result;
    bool first = true;
    for (const CSchedCell* cell = chain.GetFirst(); cell != nullptr; cell = cell->m_next) {
        bool offGrid = false;
        const CSchedLessonArray* lessons = GetCellLessonArray(*cell, day, &offGrid);
        const CSchedCellLength length = MeasureCell(*cell, lessons, offGrid);
        if (first) {
            result = length;
            first = false;
        } else if (length.byMinutes) {
            result.byMinutes = true;
        } else {
            result.lessons = std::max(result.lessons, length.lessons);
            result.count = std::max(result.count, length.count);
        }
    }
    if (range.GetLength() > 0)
        result.minutes = range.GetLength();
    return result;
}

// The minutes are a signed difference of the starts: a cell at 600 with its origin at 540 gives
// 60. Lessons are filled in just for a valid time on the grid, and day steps need a browse and two
// different days.
CSchedCellLength CVantorDoc::GetCellOffset(const CSchedCell& cell, const CSchedTime& origin, const CSchedBrowse* browse)
{
    CSchedCellLength offset;
    const CDataObj& day = cell.m_time.m_obj.IsSet() ? cell.m_time.m_obj : origin.m_obj;
    bool offGrid = false;
    offset.lessonArray = GetCellLessonArray(cell, day, &offGrid);
    offset.byMinutes = offGrid;
    offset.minutes = cell.m_time.m_start - origin.m_start;
    CString name;
    if (!offset.byMinutes && cell.m_time.IsValid() && offset.lessonArray != nullptr) {
        const CSchedLessonArray* atOrigin = GetCellLessonArray(cell, origin.m_obj, nullptr);
        CSchedLessonDistance distance;
        distance.first = StartPoint(cell.m_time);
        distance.second = StartPoint(origin);
        distance.secondLessons = atOrigin != nullptr ? atOrigin : offset.lessonArray;
        distance.countLessons = true;
        if (offset.lessonArray->GetDistance(distance)) {
            offset.lessons = distance.distance;
            // A period name from GetDistance is kept for two uses: CountDaySteps then counts just
            // the days that have such a period, and the flag makes LayOutByPeriods apply the steps
            // in the same way.
            offset.flag = !distance.name.IsEmpty();
            name = distance.name;
        }
    }
    // The cell goes first and the origin second, which makes the count positive for a cell on a
    // later day. The return value can be ignored because a failed count leaves zero steps.
    if (cell.m_time.IsValid() && !origin.m_obj.IsSame(cell.m_time.m_obj) && browse != nullptr)
        CountDaySteps(cell, *browse, cell.m_time, origin, offset.count, name);
    return offset;
}

bool CVantorDoc::SkipsHolidaysInSteps() const
{
    const CObjsPlannedDays* planned = GetPlannedDays();
    return planned != nullptr && planned->m_skipHolidaysInSteps;
}

bool CVantorDoc::IsStepHoliday(const CDataObj& day)
{
    const CObjDay* object = CObjDay::FromRef(day);
    return object != nullptr && object->IsDated() && IsHolidayDate(object->m_date);
}

const CSchedLessonArray* CVantorDoc::GetStepLessons(const CSchedCell& cell, const CDataObj& day)
{
    const CDataObj& owner = cell.m_activity.IsSet() ? cell.m_activity : cell.m_blockedFor;
    return GetLessonArray(owner, day, false, day.GetKind() == kKindChangesDay, true);
}

// Moves day by a signed number of steps along the browse's day list. With a period name, days
// lacking that period are passed over uncounted; without one, holidays between dated days can be.
// On false, day keeps its old value. The array handed back through lessons is null unless a search
// by name reached its day.
bool CVantorDoc::FindAdjacentDayLesson(const CSchedCell& cell, const CSchedBrowse* browse, CDataObj& day, int steps,
                                       const CString& periodName, bool wrap, const CSchedLessonArray** lessons)
{
    if (lessons != nullptr)
        *lessons = nullptr;
    if (browse == nullptr)
        return false;
    const CDataObjs& days = browse->m_filter.m_days;
    const int start = days.Find(day);
    if (start < 0)
        return false;
    const bool dated = day.IsDatedDay();
    wrap = wrap && !dated;
    const int direction = steps < 0 ? -1 : 1;
    // This also serves when the search by name gives up before its first match: steps is still
    // whole then, and the move becomes a plain index step.
    int target = start + steps;
    if (!periodName.IsEmpty() && steps != 0) {
        int counted = 0;
        for (int index = start + direction;; index += direction) {
            const CDataObj* at = days.GetAtWrap(index, wrap);
            // The list has ended or, when wrapping, the walk is back at its starting day. After at
            // least one match this is a failure, because the remaining steps cannot be made.
            if (at == nullptr || at->IsSame(day)) {
                if (counted > 0)
                    return false;
                break;
            }
            const CSchedLessonArray* array = GetStepLessons(cell, *at);
            if (array == nullptr || array->IsEmpty()) {
                if (counted > 0)
                    return false;
                break;
            }
            // With 2 steps from index 0, where day 1 lacks the period and days 2 and 3 have it,
            // day 1 uses up no step and the target is 3.
            if (array->FindByName(periodName) == nullptr)
                continue;
            ++counted;
            steps -= direction;
            if (steps == 0) {
                target = index;
                if (lessons != nullptr)
                    *lessons = array;
                break;
            }
        }
    } else if (dated && SkipsHolidaysInSteps()) {
        int index = start;
        while (steps != 0) {
            index += direction;
            const CDataObj* at = days.GetAtWrap(index, false);
            if (at == nullptr)
                return false;
            if (!IsStepHoliday(*at))
                steps -= direction;
        }
        target = index;
    }
    const CDataObj* found = days.GetAtWrap(target, wrap);
    if (found == nullptr)
        return false;
    day = *found;
    return true;
}

// The counterpart of FindAdjacentDayLesson: the steps lead from second to first. They are zeroed
// before the checks, so a false return leaves 0, be it that a day is not in the list or that the
// two days are linked.
bool CVantorDoc::CountDaySteps(const CSchedCell& cell, const CSchedBrowse& browse, const CSchedTime& first,
                               const CSchedTime& second, int& steps, const CString& periodName)
{
    steps = 0;
    const CDataObjs& days = browse.m_filter.m_days;
    const int from = days.Find(first.m_obj);
    const int to = days.Find(second.m_obj);
    if (from < 0 || to < 0)
        return false;
    CSchedDay* fromDay = GetDaySchedule(first.m_obj);
    CSchedDay* toDay = GetDaySchedule(second.m_obj);
    if (fromDay != nullptr && toDay != nullptr && (fromDay->IsLinkedTo(toDay) || toDay->IsLinkedTo(fromDay)))
        return false;
    // Walking from the first day toward the second counts down; back from a later day, up.
    const int direction = from < to ? 1 : -1;
    if (!periodName.IsEmpty()) {
        // The first day is counted and the second is not, because FindAdjacentDayLesson begins
        // counting after its starting day. Going from index 3 to 1, with the period on days 3 and
        // 2, gives 2 steps.
        for (int index = from; index != to; index += direction) {
            const CSchedLessonArray* array = GetStepLessons(cell, days.GetAt(index));
            if (array != nullptr && array->FindByName(periodName) != nullptr)
                steps -= direction;
        }
    } else if (first.m_obj.IsDatedDay() && second.m_obj.IsDatedDay() && SkipsHolidaysInSteps()) {
        for (int index = from; index != to;) {
            index += direction;
            if (!IsStepHoliday(days.GetAt(index)))
                steps -= direction;
        }
    } else {
        steps = from - to;
    }
    return true;
}

bool CVantorDoc::LayOutCell(const CSchedCell& cell, const CSchedBrowse* browse, CSchedTime origin,
                            const CSchedTime& destination, CSchedTimes& out, bool skipBreaks, bool splitByPeriods)
{
    if (splitByPeriods) {
        // A time with gaps between its periods is laid out piece by piece, each against the same
        // origin and destination so that the pieces keep their distances. Passing false for the
        // split ends the recursion after one level.
        const CSchedLessonArray* lessons = GetActivityLessonArray(cell.m_activity, cell.m_time.m_obj, false);
        if (lessons != nullptr && lessons->m_kind == CSchedLessonArray::kPeriods) {
            bool hadGap = false;
            const CSchedTimes pieces = lessons->SplitTime(cell.m_time, true, &hadGap);
            if (hadGap && pieces.GetCount() > 1) {
                bool all = true;
                for (POSITION pos = pieces.GetHeadPosition(); pos != nullptr;) {
                    CSchedCell piece(cell);
                    piece.m_time = pieces.GetNext(pos);
                    all = LayOutCell(piece, browse, origin, destination, out, skipBreaks, false) && all;
                }
                return all;
            }
        }
    }
    if (!origin.m_obj.IsSet())
        origin.m_obj = destination.m_obj;
    CSchedCellLength offset = GetCellOffset(cell, origin, browse);
    CSchedTime own = cell.m_time;
    CObjActivity* activity = cell.GetActivity();
    const bool counted = activity != nullptr && activity->m_pObjs != nullptr;
    CObjQuantity remaining;
    if (counted) {
        const CDataObjs terms = browse != nullptr ? browse->m_filter.m_terms : CDataObjs();
        activity->GetUnscheduledQuantity(remaining, terms, CDataObjs(destination.m_obj), nullptr, nullptr, nullptr,
                                         nullptr, nullptr, -1);
    }
    // A quantity of 3 on the time's day adds 2 to the day steps, and the flag makes
    // LayOutByPeriods look for the period by name on the new day. Without a valid time, the count
    // is held to what is still unscheduled.
    if (own.m_obj.m_qty > 1) {
        offset.count += own.m_obj.m_qty - 1;
        offset.flag = true;
        if (!offset.byMinutes && !own.IsValid() && remaining.m_count > 0 && remaining.m_count < offset.count)
            offset.count = remaining.m_count;
    }
    CCellLayout layout{cell, browse, offset, destination, out, skipBreaks};
    if (!offset.byMinutes) {
        int further = 0;
        bool exact = true;
        int first = 0;
        int last = -1;
        int found = 0;
        if (own.IsValid() && offset.lessonArray != nullptr
            && offset.lessonArray->FindLessons(own, first, last, &exact, &found)) {
            further = found;
        } else if (activity != nullptr) {
            // Both figures are turned into periods after the first. With m_length 3 and 2 lessons
            // left unscheduled, further becomes 1, which places 2 periods.
            further = std::max(activity->m_length, 0);
            if (counted && remaining.m_count > 0)
                further = std::min(further, remaining.m_count - 1);
        }
        if (exact)
            return LayOutByPeriods(layout, offset.lessons, further);
    } else if (counted && !own.IsValid() && remaining.m_minutes > 0 && remaining.m_minutes < own.GetLength()) {
        own.m_end = static_cast<short>(own.m_start + remaining.m_minutes);
    }
    return LayOutByMinutes(layout, own);
}

bool CVantorDoc::MoveToNextDayStart(const CCellLayout& layout, CSchedTime& at)
{
    CDataObj next = at.m_obj;
    if (!FindAdjacentDayLesson(layout.cell, layout.browse, next, 1, CString(), true, nullptr))
        return false;
    const CSchedLessonArray* lessons = GetCellLessonArray(layout.cell, next, nullptr);
    if (lessons == nullptr || lessons->IsEmpty())
        return false;
    at = CSchedTime(next, lessons->GetStart(0), CSchedTime::kUnset);
    return true;
}

// Handles one day per pass. The destination's lesson is looked up in that day's array, offset
// leads from it to the first row and further from there to the last. Rows beyond the array go to
// the next day if the owning set continues there.
bool CVantorDoc::LayOutByPeriods(const CCellLayout& layout, int offset, int further)
{
    bool result = true;
    CSchedTime at = layout.destination;
    bool moveDays = layout.offset.count != 0;
    for (;;) {
        const CSchedLessonArray* lessons = GetCellLessonArray(layout.cell, at.m_obj, nullptr);
        const bool continues = ContinuesNextDay(lessons);
        int first = 0;
        int last = -1;
        // There is no lesson at the destination. If the day continues, the layout starts over at
        // the next day's first lesson, and the offset, which was measured from the destination, is
        // dropped.
        if (lessons == nullptr || !lessons->FindLessons(at, first, last)) {
            if (!continues || !MoveToNextDayStart(layout, at))
                return false;
            offset = 0;
            continue;
        }
        int from = first;
        result = lessons->StepIndex(from, offset, continues) && result;
        int to = from;
        result = lessons->StepIndex(to, further, continues) && result;

        // After a day move the new day's lessons stand in at the same rows, its period of the name
        // at the first.
        const CSchedLessonArray* target = lessons;
        const CSchedLesson* named = nullptr;
        if (moveDays) {
            // The day offset is applied once; later passes advance through MoveToNextDayStart. The
            // name is read from the array of the day being left, since it decides which days count
            // as steps.
            moveDays = false;
            const bool byName = layout.offset.flag && from < lessons->GetSize();
            const CString name = byName ? (*lessons)[from].m_strName : CString();
            const CSchedLessonArray* found = nullptr;
            if (!FindAdjacentDayLesson(layout.cell, layout.browse, at.m_obj, layout.offset.count, name, true, &found))
                return false;
            if (const CSchedLessonArray* moved = GetCellLessonArray(layout.cell, at.m_obj, nullptr))
                target = moved;
            if (!name.IsEmpty())
                named = (found != nullptr ? found : target)->FindByName(name);
        }
        const int size = static_cast<int>(lessons->GetSize());
        bool carried = false;
        for (int i = from; i <= to && !carried; ++i) {
            if (i >= size) {
                if (!continues || !MoveToNextDayStart(layout, at))
                    return false;
                // What is left becomes the next pass's offset and length. With 6 rows and rows 5
                // to 7 wanted, row 5 is laid out here, then offset 0 and further 1 take rows 0 and
                // 1 of the next day.
                offset = i - size;
                further = to - i;
                carried = true;
            } else if (lessons->IsBreak(i) && (layout.skipBreaks || i > from)) {
                // A single period that meets a break slides on to the next row. In a longer run
                // the break is left out but stays counted in further, so the end does not move. A
                // break in the first row is laid out unless breaks are skipped.
                if (further == 0)
                    ++to;
            } else if (const CSchedLesson* lesson = i == from && named != nullptr ? named
                           : i < target->GetSize()                                ? &(*target)[i]
                                                                                  : nullptr) {
                CSchedTime(at.m_obj, lesson->m_start, lesson->m_end).AddClampedTo(layout.out);
            } else {
                result = false;
            }
        }
        if (!carried)
            return result;
    }
}

// The length comes from the first source that has one: the cell's own time, the activity's
// minutes, the first lesson of the array, then the default. A one-minute time marks a point and
// gives no length; without an activity either, the layout fails.
bool CVantorDoc::LayOutByMinutes(const CCellLayout& layout, const CSchedTime& own)
{
    const CObjActivity* activity = layout.cell.GetActivity();
    const bool ownLength = own.m_start != CSchedTime::kUnset && own.GetLength() > 1;
    int length = 0;
    if (ownLength)
        length = own.GetLength();
    else if (activity != nullptr && activity->m_inMinutes && activity->m_length > 0)
        length = activity->m_length;
    else if (activity != nullptr && layout.offset.lessonArray != nullptr && !layout.offset.lessonArray->IsEmpty())
        length = (*layout.offset.lessonArray)[0].GetLength();
    else if (activity != nullptr)
        length = kLayoutDefaultMinutes;
    if (length <= 0)
        return false;

    bool result = true;
    CSchedTime at = layout.destination;
    if (ownLength)
        at.m_start = static_cast<short>(at.m_start + layout.offset.minutes);
    int pendingDays = layout.offset.count;
    do {
        if (pendingDays != 0) {
            if (!FindAdjacentDayLesson(layout.cell, layout.browse, at.m_obj, pendingDays, CString(), true, nullptr))
                return false;
            pendingDays = 0;
        }
        at.m_end = static_cast<short>(at.m_start + length);
        int nextStart = CSchedTime::kUnset;
        int row = 0;
        const CSchedLessonArray* lessons = nullptr;
        if (at.IsValid() && layout.browse != nullptr)
            lessons = layout.browse->FindBrowseDay(at.m_obj, row);
        if (lessons != nullptr) {
            const CSchedTime span = lessons->GetSpan(at.m_obj);
            if (at.m_start < span.m_start) {
                at += span.m_start - at.m_start;
            } else if (at.m_end > span.m_end) {
                if (ContinuesNextDay(lessons)) {
                    // The range is cut at the end of the day and the rest moves on. With a span
                    // ending at 960, a start at 930 and a length of 60, 30 minutes remain for the
                    // next day. A start 40 minutes past the end becomes 40 minutes after the next
                    // day's start.
                    const int startedAt = at.m_start;
                    at.m_end = span.m_end;
                    pendingDays = 1;
                    nextStart = lessons->m_pOwnerLessons->m_dayStart + std::max(startedAt - span.m_end, 0);
                    if (startedAt < span.m_end)
                        length -= span.m_end - startedAt;
                } else {
                    at -= at.m_end - span.m_end;
                }
            }
            // A range longer than the span still sticks out after being shifted. It is added all
            // the same if it is valid, and the caller learns of it through the false result.
            if (at.m_start < span.m_start || at.m_end > span.m_end || !at.IsValid())
                result = false;
        }
        if (at.IsValid())
            at.AddClampedTo(layout.out);
        else
            result = false;
        if (pendingDays != 0)
            at.m_start = static_cast<short>(nextStart);
    } while (pendingDays != 0 && length > 0);
    return result;
}
