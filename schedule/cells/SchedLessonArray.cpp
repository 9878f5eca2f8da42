/*
 * Answers questions about one array of time ranges: which lessons a range touches, how far apart
 * two ranges lie, how a range splits into lessons. Times are minutes, with -1 for unset, and the
 * range lookups walk the lessons by index, so they expect them in order of start. Sort therefore
 * has to come before TrimOverlaps, which compares a lesson with the next one that has bounds and
 * writes the cut bounds to the period objects, where GetChangedPeriods finds them. Counting and
 * stepping go by the stored m_isBreak flag, while the break period tests ask the period object
 * itself.
 */
#include "schedule/cells/SchedLessonArray.h"

#include "foundation/data/DataObjStr.h"
#include "foundation/data/DataObjStrs.h"
#include "foundation/data/ObjTextFormat.h"
#include "model/ObjLesson.h"
#include "model/Objs.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

bool IsBreakPeriodObject(const CObjLesson* period)
{
    return period != nullptr && period->m_break != CObjLesson::kNoBreak;
}

bool HasBounds(const CSchedLesson& lesson)
{
    return lesson.m_start != -1 && lesson.m_end != -1;
}

// Lessons with different starts by start, others by their periods' order; any other pair counts as
// equal, so the order is not a strict one and the sort must not rely on it being one.
bool LessonSortsBefore(const CSchedLesson& a, const CSchedLesson& b)
{
    if (a.m_start != -1 && b.m_start != -1 && a.m_start != b.m_start)
        return a.m_start < b.m_start;
    const CObjLesson* first = a.GetPeriod();
    const CObjLesson* second = b.GetPeriod();
    return first != nullptr && second != nullptr && first->m_order < second->m_order;
}

}  // namespace

// Leaving m_pOwner out matters to Sort, which shifts lessons between slots by assignment: each
// slot goes on naming the array it lies in. The copy constructor does copy the owner, so a lesson
// copied that way names its old array until AddLesson sets the new one.
CSchedLesson& CSchedLesson::operator=(const CSchedLesson& other)
{
    m_period = other.m_period;
    m_index = other.m_index;
    m_strName = other.m_strName;
    m_strRange = other.m_strRange;
    m_strGroupName = other.m_strGroupName;
    m_strGroupRange = other.m_strGroupRange;
    m_start = other.m_start;
    m_end = other.m_end;
    m_isBreak = other.m_isBreak;
    m_breakFlag = other.m_breakFlag;
    return *this;
}

bool CSchedLesson::IsValid() const
{
    return m_start != -1 && m_end >= 1 && GetLength() >= 1;
}

bool CSchedLesson::IsBreakPeriod() const
{
    return IsBreakPeriodObject(GetPeriod());
}

// The cast gives null for an empty reference and for an object of another type alike, so callers
// have to test the result.
CObjLesson* CSchedLesson::GetPeriod() const
{
    return dynamic_cast<CObjLesson*>(m_period.m_pObj);
}

CSchedLessonArray::CSchedLessonArray(CSchedLessons* owner) : m_pOwnerLessons(owner) {}

CSchedLessonArray& CSchedLessonArray::operator=(const CSchedLessonArray& other)
{
    AssignFirst(other, other.GetSize());
    return *this;
}

void CSchedLessonArray::AssignFirst(const CSchedLessonArray& other, INT_PTR count)
{
    // RemoveAll would empty the source as well if both were the same array.
    if (&other == this)
        return;
    RemoveAll();
    // A count beyond the other's size copies all its lessons; zero or less copies none, though the
    // numbers below still come over.
    for (INT_PTR i = 0; i < std::min(count, other.GetSize()); ++i)
        AddLesson(other[i]);
    m_kind = other.m_kind;
    m_timeStep = other.m_timeStep;
    m_groupLength = other.m_groupLength;
    m_rowLength = other.m_rowLength;
}

void CSchedLessonArray::AddLesson(const CSchedLesson& lesson)
{
    (*this)[Add(lesson)].m_pOwner = this;
}

// Walks the lessons once and keeps the first and last index with a real overlap. With lessons
// 480-525, 530-575 and 580-625, the range 490-580 gives first 0, last 1 and count 2; the range
// 490-575 gives the same lessons but count 1, as the loop ends in lesson 1 before counting it. An
// empty array returns before covered and count are written, so they keep the caller's values.
bool CSchedLessonArray::FindLessons(const CSchedTime& time, int& first, int& last, bool* covered, int* count) const
{
    first = 0;
    last = -1;
    if (IsEmpty())
        return false;
    // Here -1 means that no overlap has been met yet; a miss turns it back to 0 before returning.
    first = -1;
    CSchedTime range = time;
    if (range.m_start == CSchedTime::kUnset)
        range.m_start = static_cast<short>(GetStart(-1));
    if (range.m_end == CSchedTime::kUnset)
        range.m_end = static_cast<short>(GetEnd(-1));
    if (covered != nullptr)
        *covered = false;
    if (count != nullptr)
        *count = 0;
    const int size = static_cast<int>(GetSize());
    for (int i = 0; i < size; ++i) {
        const CSchedLesson& lesson = (*this)[i];
        const CSchedTime overlap = range.Intersect(CSchedTime(range.m_obj, lesson.m_start, lesson.m_end));
        // Ranges that merely touch do not overlap: one ending at 530 leaves out a lesson that
        // starts at 530.
        if (overlap.m_start != CSchedTime::kUnset && overlap.m_end != CSchedTime::kUnset && overlap.m_start < overlap.m_end) {
            if (first == -1)
                first = i;
            last = i;
        }
        // Lessons after the one that reaches the range's end are not looked at, which is right
        // only for sorted lessons. The test stands before the counting so that the lesson the
        // range ends in is not counted as run past.
        if (range.m_end <= lesson.m_end)
            break;
        if (count != nullptr && first != -1)
            ++*count;
    }
    if (first == -1) {
        first = 0;
        last = -1;
        return false;
    }
    if (covered != nullptr)
        *covered = (*this)[first].m_start == range.m_start && (*this)[last % size].m_end == range.m_end;
    return true;
}

bool CSchedLessonArray::GetDistance(CSchedLessonDistance& request) const
{
    if (!request.first.IsValid() || !request.second.IsValid() || request.secondLessons == nullptr)
        return false;
    int first1 = 0;
    int last1 = -1;
    int first2 = 0;
    int last2 = -1;
    // The results can be ignored: a miss leaves last at -1, which keeps the name lookup from
    // indexing with it and cannot be greater than any first index in the comparisons.
    FindLessons(request.first, first1, last1);
    request.secondLessons->FindLessons(request.second, first2, last2);
    // The ranges may belong to different arrays, where equal indexes need not mean the same
    // lesson, so sameness is decided by name.
    if (last1 >= 0 && last2 >= 0 && (*this)[last1].m_strName == (*request.secondLessons)[last2].m_strName) {
        request.distance = 0;
        request.name = (*this)[last1].m_strName;
    } else if (first1 < last2) {
        request.distance = request.countLessons ? -CountLessons(first1, last2) : last2 - first1;
    } else if (first2 < last1) {
        request.distance = request.countLessons ? CountLessons(first2, last1) : last1 - first2;
    } else {
        request.distance = 0;
    }
    return true;
}

// From 1 to 4 with a break at 2, lessons 1 and 3 count and the result is 2. Equal indexes give 0.
int CSchedLessonArray::CountLessons(int a, int b) const
{
    const int from = std::min(a, b);
    const int to = std::max(a, b);
    int lessons = 0;
    for (int i = from; i < to; ++i) {
        if (i == from || !IsBreak(i))
            ++lessons;
    }
    return lessons;
}

// The index is moved in place, so after a false result it stands where the last possible move left
// it, which may be a break. From 1 by 2 steps with a break at 2, it passes 2 without using up a
// step and stops at 4. Past the end IsBreak is false, so with pastEnd each move there uses up a
// step.
bool CSchedLessonArray::StepIndex(int& index, int steps, bool pastEnd) const
{
    const int direction = steps < 0 ? -1 : 1;
    const int lastIndex = static_cast<int>(GetUpperBound());
    for (int remaining = std::abs(steps); remaining > 0;) {
        const int next = index + direction;
        if (next < 0 || (next > lastIndex && !pastEnd))
            return false;
        index = next;
        if (!IsBreak(index))
            --remaining;
    }
    return true;
}

int CSchedLessonArray::GetStart(int index) const
{
    // Asked by index, a lesson without a start still answers -1; the scan below is what skips such
    // lessons.
    if (index >= 0 && index < GetSize())
        return (*this)[index].m_start;
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        if ((*this)[i].m_start != -1)
            return (*this)[i].m_start;
    }
    return -1;
}

int CSchedLessonArray::GetEnd(int index) const
{
    if (index >= 0 && index < GetSize())
        return (*this)[index].m_end;
    for (INT_PTR i = GetSize() - 1; i >= 0; --i) {
        if ((*this)[i].m_end != -1)
            return (*this)[i].m_end;
    }
    return -1;
}

CSchedTime CSchedLessonArray::GetSpan(const CDataObj& obj) const
{
    return CSchedTime(obj, GetStart(-1), GetEnd(-1));
}

CSchedTime CSchedLessonArray::GetLessonTime(const CDataObj& obj, int index) const
{
    if (index < 0 || index >= GetSize())
        return CSchedTime();
    return CSchedTime(obj, (*this)[index].m_start, (*this)[index].m_end);
}

CDataObjs CSchedLessonArray::GetPeriods(int from, int to) const
{
    CDataObjs periods;
    ForLessons(from, to, [&periods](const CSchedLesson& lesson) { periods.Add(lesson.m_period); });
    return periods;
}

CString CSchedLessonArray::FormatNames(int from, int to) const
{
    CDataObjStrs names;
    ForLessons(from, to, [&names](const CSchedLesson& lesson) { names.Add(CDataObjStr(lesson.m_strName)); });
    return names.Format(CObjTextFormat());
}

// Cuts pieces off the front of rest, lesson by lesson. For 480-600 over lessons 480-525 and
// 535-580 with gaps, the pieces are 480-525, 525-535, 535-580 and 580-600. Without withGaps,
// hadGap stays false even where time is left uncovered.
CSchedTimes CSchedLessonArray::SplitTime(const CSchedTime& time, bool withGaps, bool* hadGap) const
{
    CSchedTimes pieces;
    if (hadGap != nullptr)
        *hadGap = false;
    CSchedTime rest = time;
    const auto addGap = [&](int start, int end) {
        if (!withGaps || start >= end)
            return;
        pieces.AddTail(CSchedTime(time.m_obj, start, end));
        if (hadGap != nullptr)
            *hadGap = true;
    };
    for (INT_PTR i = 0; i < GetSize() && rest.m_start < rest.m_end; ++i) {
        const CSchedLesson& lesson = (*this)[i];
        const CSchedTime piece = rest.Intersect(CSchedTime(time.m_obj, lesson.m_start, lesson.m_end));
        if (!piece.IsValid())
            continue;
        addGap(rest.m_start, piece.m_start);
        pieces.AddTail(piece);
        // Moving the start past the piece keeps minutes from being given out twice: after a lesson
        // 480-530, one at 525-570 yields 530-570.
        rest.m_start = piece.m_end;
    }
    // What remains after the last lesson is a gap too, as is the whole range when no lesson
    // touches it.
    addGap(rest.m_start, rest.m_end);
    return pieces;
}

bool CSchedLessonArray::ContainsPeriod(const CDataObj& period) const
{
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        if ((*this)[i].m_period.IsSame(period))
            return true;
    }
    return false;
}

bool CSchedLessonArray::HasBreak() const
{
    return std::any_of(GetData(), GetData() + GetSize(), [](const CSchedLesson& lesson) { return lesson.m_isBreak; });
}

bool CSchedLessonArray::HasNonBreak() const
{
    return std::any_of(GetData(), GetData() + GetSize(), [](const CSchedLesson& lesson) { return !lesson.m_isBreak; });
}

bool CSchedLessonArray::HasFlaggedBreak() const
{
    return std::any_of(GetData(), GetData() + GetSize(),
                       [](const CSchedLesson& lesson) { return lesson.m_isBreak && lesson.m_breakFlag; });
}

bool CSchedLessonArray::IsBreak(int index) const
{
    return index >= 0 && index < GetSize() && (*this)[index].m_isBreak;
}

bool CSchedLessonArray::HasBreakPeriod() const
{
    return std::any_of(GetData(), GetData() + GetSize(), [](const CSchedLesson& lesson) { return lesson.IsBreakPeriod(); });
}

// Indexes outside the array are clipped away, and a stretch with no lessons left in it answers
// true.
bool CSchedLessonArray::AllBreakPeriods(int a, int b) const
{
    if (b == -1)
        b = a;
    b = std::min(b, static_cast<int>(GetUpperBound()));
    for (int i = std::max(a, 0); i <= b; ++i) {
        if (!(*this)[i].IsBreakPeriod())
            return false;
    }
    return true;
}

// The first match wins. The pointer leads into the array's own storage, so adding, removing or
// sorting lessons can make it stale.
const CSchedLesson* CSchedLessonArray::FindByName(const CString& name) const
{
    const CSchedLesson* found = std::find_if(GetData(), GetData() + GetSize(),
                                             [&name](const CSchedLesson& lesson) { return lesson.m_strName == name; });
    return found != GetData() + GetSize() ? found : nullptr;
}

// The division drops the remainder: lengths 45 and 50 average to 47.
int CSchedLessonArray::GetAverageLength() const
{
    int total = 0;
    int lessons = 0;
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        if (!(*this)[i].m_isBreak) {
            total += (*this)[i].GetLength();
            ++lessons;
        }
    }
    return lessons > 0 ? total / lessons : 0;
}

// An insertion sort, because std::sort and std::stable_sort require a strict weak ordering, which
// LessonSortsBefore does not give. Here an inconsistent answer can affect the order but not lead
// outside the array, and equal lessons are not moved past each other.
void CSchedLessonArray::Sort()
{
    CSchedLesson* lessons = GetData();
    for (INT_PTR i = 1; i < GetSize(); ++i) {
        const CSchedLesson moving = lessons[i];
        INT_PTR j = i;
        for (; j > 0 && LessonSortsBefore(moving, lessons[j - 1]); --j)
            lessons[j] = lessons[j - 1];
        lessons[j] = moving;
    }
}

// With lessons 480-530 and 525-570, the first is cut to 480-525 and its period's m_normalizedEnd
// becomes 525. With 480-525 and 480-530, the first is cut to 480-480 and removed.
bool CSchedLessonArray::TrimOverlaps()
{
    bool trimmed = false;
    std::vector<CObjLesson*> seen;
    for (INT_PTR i = 0; i < GetSize();) {
        CSchedLesson& lesson = (*this)[i];
        if (!HasBounds(lesson)) {
            ++i;
            continue;
        }
        CObjLesson* period = lesson.GetPeriod();
        if (period != nullptr && std::ranges::find(seen, period) == seen.end())
            seen.push_back(period);
        // Lessons without both bounds cannot limit this one, so the comparison is with the next
        // that has them.
        INT_PTR next = i + 1;
        while (next < GetSize() && !HasBounds((*this)[next]))
            ++next;
        if (next < GetSize() && (*this)[next].m_start < lesson.m_end) {
            lesson.m_end = (*this)[next].m_start;
            if (period != nullptr)
                period->m_normalizedEnd = lesson.m_end;
            trimmed = true;
        }
        if (lesson.m_start < lesson.m_end) {
            ++i;
            continue;
        }
        if (period != nullptr)
            period->m_normalizedStart = period->m_normalizedEnd = 0;
        // The index stays put, as the following lesson moves into this slot; the period was
        // fetched earlier because the lesson reference no longer stands for it.
        RemoveAt(i);
        trimmed = true;
    }
    // Done after the loop, when the bounds are final, and once per period even if several lessons
    // share it.
    for (CObjLesson* period : seen) {
        if (CObjs* periods = period->m_pObjs)
            periods->UpdateItem(&periods->m_tree, period->FindTreeNode(&periods->m_tree));
    }
    return trimmed;
}

CDataObjs CSchedLessonArray::GetChangedPeriods() const
{
    CDataObjs changed;
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        const CObjLesson* period = (*this)[i].GetPeriod();
        // Grid rows have no period and are passed over.
        if (period != nullptr && (period->m_normalizedStart != period->m_start || period->m_normalizedEnd != period->m_end))
            changed.Add((*this)[i].m_period);
    }
    return changed;
}
