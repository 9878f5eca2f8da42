/*
 * Answers questions about days, lessons, progress windows and settings, mostly by passing them to
 * another method or member in the form it takes. Several answers have a fallback: without planned
 * days, a school, a main window or set day limits the result is empty, false, zero or the whole
 * day. The change notices work together through one counter: OnDayChanged marks the schedules as
 * modified only while the count that FreezeCellsModified moves up and down stands at zero.
 */
#include "document/VantorDoc.h"

#include "document/VantorAppThread.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjDay.h"
#include "model/SchedDay.h"
#include "model/collections/ObjsPlannedDays.h"
#include "model/institution/ObjSchool.h"
#include "schedule/cells/SchedCell.h"

#include <algorithm>

CSchedDay* CVantorDoc::GetNextScheduleDay(const CSchedDay& day)
{
    return GetNextCalendarDay(day.m_day);
}

void CVantorDoc::LoadCells(const CSchedDay& day)
{
    m_Schedules.AddDay(day.m_day);
}

bool CVantorDoc::IsHolidayDate(const COleDateTime& date)
{
    CObjsPlannedDays* planned = GetPlannedDays();
    return planned != nullptr && planned->m_holidays.FindBlocking(date, nullptr);
}

// A dated day has at most one source, the day the calendar gives for its date. An undated day has
// sources only if it names days it is the same as. Any other object gives an empty list.
CDataObjs CVantorDoc::GetSourceDays(const CDataObj& day)
{
    CDataObjs sources;
    const auto* planned = dynamic_cast<const CObjPlannedDay*>(CObjDay::FromRef(day));
    if (planned == nullptr)
        return sources;
    if (planned->IsDated()) {
        CObjsPlannedDays* calendar = GetPlannedDays();
        const CDataObj generic = calendar != nullptr ? calendar->GetDayForDate(planned->m_date, true) : CDataObj();
        if (generic.IsSet())
            sources.Add(generic);
    } else if (!planned->m_sameDayAs.IsEmpty()) {
        // ResolveSourceDays works on the schedule record, not on the reference, so a day without a
        // record has no sources.
        if (CSchedDay* record = GetDaySchedule(day)) {
            const CDataArrMap<CSchedDay*> resolved = ResolveSourceDays(*record);
            for (int i = 0; i < resolved.GetCount(); ++i)
                sources.Add(resolved.GetAt(i)->m_day);
        }
    }
    return sources;
}

bool CVantorDoc::IsChangedDay(const CDataObj& day)
{
    return day.GetKind() == kKindChangesDay;
}

int CVantorDoc::GetSequenceNumber(const CSchedCell& cell)
{
    return GetLessonNumber(cell);
}

CSchedLessonArrayHold CVantorDoc::GetActivityLessonArray(const CDataObj& activity, const CSchedTime& time)
{
    return CSchedLessons::Hold(GetActivityLessonArray(activity, time.m_obj, false));
}

CSchedLessonArrayHold CVantorDoc::GetLessonArray(const CDataObj& obj, const CSchedTime& time)
{
    return CSchedLessons::Hold(GetLessonArray(obj, time.m_obj, false, false, true));
}

void CVantorDoc::OnDayLoaded(const CDataObj& /*day*/)
{
    // Filling a day from its activities changes nothing that is saved.
}

void CVantorDoc::OnDayChanged(const CDataObj& day)
{
    if (m_CellsModifiedFrozen == 0)
        MarkModified(kPartSchedules, day);
}

// A count, not a flag, so that freezes can nest: after two freezes and one release it is 1 and
// changes still go unmarked. Every call with true needs exactly one with false.
void CVantorDoc::FreezeCellsModified(bool freeze)
{
    m_CellsModifiedFrozen += freeze ? 1 : -1;
}

int CVantorDoc::GetOnlineGap()
{
    constexpr int kSomeActivitiesOnline = 2;
    if (m_pSchool == nullptr || m_pSchool->m_online != kSomeActivitiesOnline)
        return 0;
    return std::max(m_pSchool->m_minutesFromHome, 0);
}

// Both branches only append to the list. The two counters of the first branch are discarded here,
// but start at zero because CountElection only increments them.
CDataObjs CVantorDoc::GetUnmetElections(const CDataObj& student, const CDataObj& subject, const CDataObjs& terms)
{
    CDataObjs unmet;
    if (student.IsNull())
        return unmet;
    if (subject.IsSet()) {
        int considered = 0;
        int met = 0;
        CountElection(false, *student.m_pObj, *subject.m_pObj, terms, nullptr, &considered, &met, &unmet);
    } else {
        CountElections(false, *student.m_pObj, terms, nullptr, nullptr, nullptr, &unmet);
    }
    return unmet;
}

// On false both handles stay as the caller set them.
bool CVantorDoc::GetProgressWindows(HWND& bar, HWND& text)
{
    // Only a thread with a main window of its own shows progress; a worker's loops run unseen.
    if (GetThreadMainWnd() == nullptr)
        return false;
    const CVantorAppThread* thread = GetCurrentVantorAppThread();
    bar = thread->GetProgressBarWnd();
    text = thread->GetProgressTextWnd();
    return true;
}

int CVantorDoc::GetConflictSwitch(UINT namePhrase)
{
    return m_pSchool != nullptr ? m_pSchool->IsSwitchOn(namePhrase) : 0;
}

CSchedTime CVantorDoc::GetDayRange()
{
    constexpr int kWholeDayEnd = 1440;
    // A negative limit means not set: -1 and -1 give 0 to 1440, while 480 and 960 are kept. An end
    // of 0 counts as set.
    return CSchedTime(CDataObj(), std::max(m_Lessons.m_dayStart, 0),
                      m_Lessons.m_dayEnd >= 0 ? m_Lessons.m_dayEnd : kWholeDayEnd);
}

std::vector<HWND> CVantorDoc::GetViewWindows()
{
    std::vector<HWND> views;
    for (const auto& [threadId, view] : CollectWindows(true))
        views.push_back(view);
    return views;
}
