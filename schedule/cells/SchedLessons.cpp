/*
 * Keeps a set of lesson arrays with the tables that say which array serves which day, and finds
 * the array for a given day. The tables hold plain pointers into m_arrays, so the arrays and the
 * entries have to be cleared and copied together. Merging settings and widening the day come
 * before BuildTimeGrid, which reads the resulting bounds, step and lengths. A day lookup goes from
 * the day's own entry through weekday and linked days to the default, trying the other mode at
 * each stage.
 */
#include "schedule/cells/SchedLessons.h"

#include "foundation/data/ObjKinds.h"
#include "model/ObjDay.h"
#include "model/SchedDay.h"
#include "model/dates/CalendarDates.h"
#include "model/dates/TimeOfDayText.h"
#include "model/seams/ObjInstitution.h"
#include "schedule/cells/SchedDocument.h"

#include <algorithm>

namespace {

// Two days in minutes, the cap for both bounds of a grid that runs past midnight.
constexpr int kLongestDay = 2 * kMinutesPerDay;

CString LessonRange(const CString& start, const CString& end)
{
    return start + L"-" + end;
}

// Looks at m_arrays alone; the time grid and group grid are separate members and do not affect the
// answer.
template <class Test>
bool AnyArray(const std::vector<std::unique_ptr<CSchedLessonArray>>& arrays, Test test)
{
    return std::ranges::any_of(arrays, [&test](const std::unique_ptr<CSchedLessonArray>& array) { return test(*array); });
}

}  // namespace

CSchedLessons::CSchedLessons()
{
    Reset();
}

CSchedLessons::~CSchedLessons() = default;

// Copies the arrays first and records which copy stands for which original, then translates the
// entries through that map. Entries must point into the other set's m_arrays, or at() throws.
CSchedLessons& CSchedLessons::operator=(const CSchedLessons& other)
{
    if (&other == this)
        return *this;
    Reset();
    m_modeFlags = other.m_modeFlags;
    m_timeStep = other.m_timeStep;
    m_groupLength = other.m_groupLength;
    m_rowLength = other.m_rowLength;
    m_ownScale = other.m_ownScale;
    m_continuesNextDay = other.m_continuesNextDay;
    m_scaleObject = other.m_scaleObject;
    m_dayStart = other.m_dayStart;
    m_dayEnd = other.m_dayEnd;
    // The null pair lets unset entries go through the same lookup as set ones.
    std::unordered_map<const CSchedLessonArray*, CSchedLessonArray*> copies{{nullptr, nullptr}};
    for (const std::unique_ptr<CSchedLessonArray>& array : other.m_arrays) {
        CSchedLessonArray& copy = AddArray();
        copy = *array;
        // Assigning an array leaves its filter behind, so it is carried over separately.
        copy.m_filter = array->m_filter;
        copies[array.get()] = &copy;
    }
    for (int mode = 0; mode < 2; ++mode) {
        m_defaultArrays[mode] = copies.at(other.m_defaultArrays[mode]);
        for (int weekday = 0; weekday < kWeekdays; ++weekday)
            m_weekdayArrays[mode][weekday] = copies.at(other.m_weekdayArrays[mode][weekday]);
        for (const auto& [day, array] : other.m_dayArrays[mode])
            m_dayArrays[mode][day] = copies.at(array);
    }
    m_timeGrid = other.m_timeGrid;
    m_groupGrid = other.m_groupGrid;
    return *this;
}

// Uses the aliasing constructor of shared_ptr: the result points at the array but counts as an
// owner of the whole set. When the set is not managed by a shared_ptr, lock() gives an empty
// owner, and the result still points at the array without keeping anything alive.
CSchedLessonArrayHold CSchedLessons::Hold(const CSchedLessonArray* array)
{
    if (array == nullptr)
        return nullptr;
    std::shared_ptr<const CSchedLessons> owner =
        array->m_pOwnerLessons != nullptr ? array->m_pOwnerLessons->weak_from_this().lock() : nullptr;
    return CSchedLessonArrayHold(std::move(owner), array);
}

void CSchedLessons::Reset()
{
    // This destroys the arrays that the entries point at, so the entries are cleared right after
    // it.
    m_arrays.clear();
    for (int mode = 0; mode < 2; ++mode) {
        m_dayArrays[mode].clear();
        m_defaultArrays[mode] = nullptr;
        m_weekdayArrays[mode].fill(nullptr);
    }
    m_timeGrid.RemoveAll();
    m_groupGrid.RemoveAll();
    m_modeFlags = {};
    m_timeStep = 5;
    m_groupLength = 60;
    m_rowLength = 30;
    m_ownScale = false;
    m_continuesNextDay = false;
    m_dayStart = m_dayEnd = -1;
    m_firstMerge = true;
}

// Each array is allocated on its own, so its address survives growth of the vector and the
// pointers in the tables stay good.
CSchedLessonArray& CSchedLessons::AddArray()
{
    return *m_arrays.emplace_back(std::make_unique<CSchedLessonArray>(this));
}

void CSchedLessons::MergeSettings(const CSchedLessons& other)
{
    // Without this flag the defaults would act as upper limits: a first set with step 15 would end
    // up with 5, the smaller of the two.
    if (m_firstMerge) {
        m_timeStep = other.m_timeStep;
        m_groupLength = other.m_groupLength;
        m_rowLength = other.m_rowLength;
        m_firstMerge = false;
    } else {
        m_timeStep = std::min(m_timeStep, other.m_timeStep);
        m_groupLength = std::min(m_groupLength, other.m_groupLength);
        m_rowLength = std::min(m_rowLength, other.m_rowLength);
    }
    // Comes last, because the step it adjusts must be the merged one.
    ExtendDay(other.m_dayStart, other.m_dayEnd);
}

void CSchedLessons::ExtendDay(int start, int end)
{
    if (start != -1 && (m_dayStart == -1 || start < m_dayStart))
        m_dayStart = start;
    if (end != -1 && (m_dayEnd == -1 || end > m_dayEnd))
        m_dayEnd = end;
    // A day entered as 1320 to 360 ends at 1800 after this, on the following day.
    if (m_dayStart != -1 && m_dayEnd != -1 && m_dayStart >= m_dayEnd)
        m_dayEnd += kMinutesPerDay;
    AdjustStep(start);
    AdjustStep(end);
}

// The largest candidate is tried first, and none above the present step is taken, so the step
// never grows. With step 30, minute 500 leaves 5 when divided by 15 but nothing by 10, so the step
// becomes 10; minute 487 brings it to 1. The first test also keeps a step of 0 out of the modulo.
void CSchedLessons::AdjustStep(int minute)
{
    if (m_timeStep <= 1 || minute == -1 || minute % m_timeStep == 0)
        return;
    for (const int step : {15, 10, 5}) {
        if (m_timeStep >= step && minute % step == 0) {
            m_timeStep = step;
            return;
        }
    }
    m_timeStep = 1;
}

void CSchedLessons::BuildTimeGrid()
{
    if (m_dayStart == -1 || m_dayEnd == -1)
        return;
    if (m_dayStart >= m_dayEnd)
        m_dayEnd += kMinutesPerDay;
    m_dayStart = std::min(m_dayStart, kLongestDay);
    m_dayEnd = std::min(m_dayEnd, kLongestDay);
    m_timeGrid.RemoveAll();
    m_timeGrid.m_kind = CSchedLessonArray::kTimeGrid;
    m_timeGrid.m_timeStep = m_timeStep;
    m_timeGrid.m_groupLength = m_groupLength;
    // The row must be positive or the loop below would not advance, hence the fall back to the
    // group length and then to 30.
    const int row = m_rowLength > 0 ? m_rowLength : m_groupLength > 0 ? m_groupLength : 30;
    m_timeGrid.m_rowLength = row;

    int groupRow = 0;
    int sinceGroup = 0;
    // A row's end is the next row's start, and the rows of a group share its range: each time is
    // formatted once.
    CString start = FormatTimeOfDay(m_dayStart);
    CString groupRange;
    // The last row keeps its full length even beyond the day's end: a day 480-500 with rows of 30
    // gives one row, 480-510.
    for (int i = 0, minute = m_dayStart; minute < m_dayEnd; ++i, minute += row) {
        CSchedLesson lesson;
        lesson.m_index = i;
        lesson.m_strName = start;
        lesson.m_start = minute;
        lesson.m_end = minute + row;
        start = FormatTimeOfDay(minute + row);
        lesson.m_strRange = LessonRange(lesson.m_strName, start);
        if (groupRow == i)
            groupRange = LessonRange(lesson.m_strName, FormatTimeOfDay(minute + m_groupLength));
        // A row that opens a group is not in the grid yet, so it takes its own name; later rows
        // read the name from the opening row.
        lesson.m_strGroupName = groupRow == i ? lesson.m_strName : m_timeGrid[groupRow].m_strName;
        lesson.m_strGroupRange = groupRange;
        m_timeGrid.AddLesson(lesson);
        sinceGroup += row;
        // With rows of 30 and groups of 60, every second row opens a group. The length is
        // subtracted, not reset, so a remainder carries on: rows of 45 open groups at rows 0, 2, 3
        // and 4.
        if (sinceGroup >= m_groupLength) {
            sinceGroup -= m_groupLength;
            groupRow = i + 1;
        }
    }
    const INT_PTR rows = m_timeGrid.GetSize();
    // First and last row bearing the same group name are treated as one group, which is then named
    // after the whole day's range.
    if (rows > 0 && m_timeGrid[0].m_strGroupName == m_timeGrid[rows - 1].m_strGroupName) {
        const CString wholeDay = LessonRange(m_timeGrid[0].m_strName, FormatTimeOfDay(m_timeGrid[rows - 1].m_end));
        for (INT_PTR i = 0; i < rows; ++i)
            m_timeGrid[i].m_strGroupName = wholeDay;
    }

    // The whole day as one row: the grid's first row, stretched to the end of its last.
    m_groupGrid.AssignFirst(m_timeGrid, 1);
    // A single row already is the whole day and keeps its names; with no rows there is no element
    // 0 to stretch.
    if (rows < 2)
        return;
    CSchedLesson& whole = m_groupGrid[0];
    whole.m_end = m_timeGrid[rows - 1].m_end;
    whole.m_strName.Empty();
    whole.m_strGroupName.Empty();
    m_groupGrid.m_groupLength = m_groupGrid.m_rowLength = whole.GetLength();
}

CSchedLessonArray* CSchedLessons::GetDayLessons(const CDataObj& day, bool changesMode) const
{
    const int mode = changesMode ? 1 : 0;
    std::vector<const CObj*> visited;
    if (CSchedLessonArray* found = FindDayLessons(day, mode, visited))
        return found;
    return m_defaultArrays[mode] != nullptr ? m_defaultArrays[mode] : m_defaultArrays[1 - mode];
}

bool CSchedLessons::AnyHasNonBreak() const
{
    return AnyArray(m_arrays, [](const CSchedLessonArray& array) { return array.HasNonBreak(); });
}

bool CSchedLessons::AnyHasBreakPeriod() const
{
    return AnyArray(m_arrays, [](const CSchedLessonArray& array) { return array.HasBreakPeriod(); });
}

bool CSchedLessons::AnyNotEmpty() const
{
    return AnyArray(m_arrays, [](const CSchedLessonArray& array) { return !array.IsEmpty(); });
}

// Each source is asked in both modes before the next is tried, so a day's own entry in the other
// mode wins over a weekday entry in the asked mode. The visited list is shared by the whole
// recursion, which ends it when links lead back.
CSchedLessonArray* CSchedLessons::FindDayLessons(const CDataObj& day, int mode, std::vector<const CObj*>& visited) const
{
    // Planned days link both ways: a day met again has been searched already.
    if (day.IsNull() || std::ranges::find(visited, day.m_pObj) != visited.end())
        return nullptr;
    visited.push_back(day.m_pObj);
    for (const int m : {mode, 1 - mode}) {
        const auto found = m_dayArrays[m].find(day.m_pObj);
        if (found != m_dayArrays[m].end())
            return found->second;
    }
    const CObjDay* dayObj = CObjDay::FromRef(day);
    if (dayObj == nullptr)
        return nullptr;
    if (const auto* planned = dynamic_cast<const CObjPlannedDay*>(dayObj)) {
        // A planned day may cover several weekdays; the first in its list that has an array
        // decides.
        for (int i = 0; i < planned->m_weekdays.GetCount(); ++i) {
            if (CSchedLessonArray* found = FindWeekdayLessons(planned->m_weekdays.GetAt(i), mode))
                return found;
        }
    } else if (IsValidDate(dayObj->m_date)) {
        if (CSchedLessonArray* found = FindWeekdayLessons(WeekdayOfDate(dayObj->m_date), mode))
            return found;
    }
    if (CSchedDocument* document = GetSchedDocument()) {
        if (CSchedDay* record = document->GetDaySchedule(day)) {
            const CDataArrMap<CSchedDay*>& linked = record->GetLinkedDays();
            for (int i = 0; i < linked.GetCount(); ++i) {
                if (CSchedLessonArray* found = FindDayLessons(linked.GetAt(i)->m_day, mode, visited))
                    return found;
            }
        }
    }
    CObjInstitution* school = GetCurrentSchool();
    // The day found for the date goes through the same search; if it was visited already, the
    // result is null and GetDayLessons uses the default.
    if (school != nullptr && dayObj->m_kind == kKindDay && dayObj->IsDated())
        return FindDayLessons(school->GetDayForDate(dayObj->m_date, true), mode, visited);
    return nullptr;
}

CSchedLessonArray* CSchedLessons::FindWeekdayLessons(int weekday, int mode) const
{
    // The tables have seven slots, so a number outside 0 to 6 must not reach the indexing.
    if (weekday < 0 || weekday >= kWeekdays)
        return nullptr;
    for (const int m : {mode, 1 - mode}) {
        if (CSchedLessonArray* found = m_weekdayArrays[m][weekday])
            return found;
    }
    return nullptr;
}
