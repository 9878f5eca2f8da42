/*
 * Keeps a day or week record for the school's calendar objects and answers date questions through
 * those records. BuildCalendar makes the records in one go, and the Get functions make one on
 * demand when an object has none yet. The link is m_pLinkedRef in the day or week object, which is
 * looked at before a record is created. The list functions turn texts, flags, ranges and dates
 * into day or week refs by way of GetDateSchedule and GetDateWeek, and working days are counted by
 * stepping through the dates one at a time.
 */
#include "document/VantorDoc.h"

#include "document/VantorDocDates.h"
#include "foundation/calendar/WeekArithmetic.h"
#include "foundation/data/DataObjStrs.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjDay.h"
#include "model/ObjWeek.h"
#include "model/SchedDay.h"
#include "model/SchedWeek.h"
#include "model/collections/ObjsChangesDays.h"
#include "model/collections/ObjsPlannedDays.h"
#include "model/dates/CalendarDates.h"
#include "model/institution/ObjSchool.h"

#include <deque>
#include <set>

namespace {

const COleDateTimeSpan kOneDay(1.0);

// The dates of the relative selections of a day list's flags word.
constexpr WORD kRelativeToday = 0x100;
constexpr WORD kRelativeThisWeek = 0x200;
constexpr WORD kRelativeThisMonth = 0x400;
constexpr WORD kRelativeTomorrow = 0x800;
constexpr WORD kRelativeNextWeek = 0x1000;
constexpr WORD kRelativeNextMonth = 0x2000;
constexpr WORD kRelativeDates = 0x3F00;

CString ShortNameOf(const CObj& obj)
{
    return obj.m_strShortName.IsEmpty() ? obj.m_strName : obj.m_strShortName;
}

// Returns the pointer by reference, so that CreateWeekSchedule can set the link through it. The
// casts are unchecked: whatever is not a changes week is taken for a planned one, so the caller
// must know that it holds a week.
CSchedWeek*& LinkOfWeek(CObj& week)
{
    if (week.m_kind == kKindChangesWeek)
        return static_cast<CObjChangesWeek&>(week).m_pLinkedRef;
    return static_cast<CObjPlannedWeek&>(week).m_pLinkedRef;
}

bool IsWeek(const CDataObj& ref)
{
    return ref.GetKind() == kKindWeek || ref.GetKind() == kKindChangesWeek;
}

// The first day of the month after the date's.
COleDateTime FirstOfNextMonth(const COleDateTime& date)
{
    // Starting from day 1 avoids dates that do not exist, such as 31 February for a date of 31
    // January. December rolls over: 15 December 2024 gives 1 January 2025.
    return date.GetMonth() == 12 ? COleDateTime(date.GetYear() + 1, 1, 1, 0, 0, 0)
                                 : COleDateTime(date.GetYear(), date.GetMonth() + 1, 1, 0, 0, 0);
}

}  // namespace

CObjsPlannedDays* CVantorDoc::GetPlannedDays() const
{
    return m_pSchool != nullptr ? dynamic_cast<CObjsPlannedDays*>(m_pSchool->GetObjs(kKindDay)) : nullptr;
}

// Makes new records without looking for existing links, so the old ones must be released first, as
// RebuildCalendar does. Without planned days nothing is built, not even the changes days.
void CVantorDoc::BuildCalendar()
{
    CObjsPlannedDays* planned = GetPlannedDays();
    if (planned == nullptr)
        return;
    for (POSITION pos = planned->m_weeks.m_list.GetHeadPosition(); pos != nullptr;) {
        CObj* week = planned->m_weeks.m_list.GetNext(pos);
        if (week->IsDeleted())
            continue;
        CSchedWeek* schedWeek = CreateWeekSchedule(week->m_selfRef);
        for (int i = 0; i < week->m_children.GetCount(); ++i) {
            const CDataObj& day = *week->m_children.GetPtrAt(i);
            if (day.IsSet() && !day.IsDeleted())
                CreateDaySchedule(day, schedWeek);
        }
    }
    // Sources are resolved after the loop over the weeks, since a day may be composed of days from
    // a later week, whose records would not be there yet.
    for (CSchedDay* day : m_Days) {
        if (day->m_day.GetKind() == kKindDay)
            day->SetLinkedDays(ResolveSourceDays(*day));
    }
    if (auto* changes = dynamic_cast<CObjsChangesDays*>(m_pSchool->GetObjs(kKindChangesDay))) {
        for (POSITION pos = changes->m_weeks.m_list.GetHeadPosition(); pos != nullptr;) {
            CObj* week = changes->m_weeks.m_list.GetNext(pos);
            CSchedWeek* schedWeek = CreateWeekSchedule(week->m_selfRef);
            for (int i = 0; i < week->m_children.GetCount(); ++i) {
                if (const CDataObj& day = *week->m_children.GetPtrAt(i); day.IsSet())
                    CreateDaySchedule(day, schedWeek);
            }
        }
    }
}

// Follows m_sameDayAs breadth first until it reaches days that are not composed themselves. If A
// is the same as B and C, and B the same as D, the queue goes from B, C to C, D and the result
// takes C, then D.
CDataArrMap<CSchedDay*> CVantorDoc::ResolveSourceDays(const CSchedDay& day)
{
    CDataArrMap<CSchedDay*> result;
    const auto* object = dynamic_cast<const CObjPlannedDay*>(CObjDay::FromRef(day.m_day));
    if (object == nullptr)
        return result;
    std::deque<CDataObj> work;
    const auto append = [&work](const CDataObjs& sources) {
        for (int i = 0; i < sources.GetCount(); ++i)
            work.push_back(sources.GetAt(i));
    };
    append(object->m_sameDayAs);
    std::set<const CObj*> expanded;
    while (!work.empty()) {
        // Taken as a copy, because pop_front destroys the element that front refers to.
        const CDataObj source = work.front();
        work.pop_front();
        const auto* sourceDay = dynamic_cast<const CObjPlannedDay*>(CObjDay::FromRef(source));
        if (sourceDay == nullptr)
            continue;
        // A composed day met again is taken itself, which ends a composition that loops.
        if (!sourceDay->m_sameDayAs.IsEmpty() && expanded.insert(sourceDay).second) {
            append(sourceDay->m_sameDayAs);
            continue;
        }
        if (CSchedDay* record = GetDaySchedule(source))
            result.Add(record);
    }
    return result;
}

void CVantorDoc::ReleaseWeeksAndDays()
{
    // m_Days holds plain pointers and clearing it deletes nothing, while clearing m_Weeks destroys
    // the week records it owns.
    m_Days.clear();
    m_Weeks.clear();
    m_CalendarObjects.RemoveAll(true);
}

void CVantorDoc::ReleaseCalendar(bool keep)
{
    ReleaseWeeksAndDays();
    ReleaseLessonArrays(keep);
}

void CVantorDoc::RebuildCalendar()
{
    // The order matters: building over unreleased records would enter the same days twice in
    // m_Days, and the lesson arrays are rebuilt last, on the new calendar.
    ReleaseCalendar(true);
    BuildCalendar();
    BuildLessonArrays(false);
}

CSchedDay* CVantorDoc::GetDaySchedule(const CDataObj& day)
{
    CObjDay* object = CObjDay::FromRef(day);
    if (object == nullptr)
        return nullptr;
    if (object->m_pLinkedRef != nullptr)
        return object->m_pLinkedRef;
    // A day record needs a week record, so the parent's is fetched or made first. A day whose
    // parent is not a week gets none, and the caller receives null.
    CSchedWeek* week = GetWeekSchedule(object->GetParent());
    return week != nullptr ? CreateDaySchedule(day, week) : nullptr;
}

CSchedWeek* CVantorDoc::GetWeekSchedule(const CDataObj& week)
{
    // This test keeps the unchecked casts in LinkOfWeek and the access through m_pObj to refs of
    // the two week kinds.
    if (!IsWeek(week))
        return nullptr;
    CSchedWeek* record = LinkOfWeek(*week.m_pObj);
    return record != nullptr ? record : CreateWeekSchedule(week);
}

CSchedDay* CVantorDoc::GetDateSchedule(const COleDateTime& date, bool changes, bool create)
{
    CObjsPlannedDays* planned = GetPlannedDays();
    if (planned == nullptr || !IsValidDate(date))
        return nullptr;
    CDataObj madeInWeek;
    const CDataObj day = planned->GetDatedDay(date, changes, create, &madeInWeek);
    CObjDay* object = CObjDay::FromRef(day);
    if (object == nullptr)
        return nullptr;
    if (object->m_pLinkedRef != nullptr)
        return object->m_pLinkedRef;
    // The create flag governs the day object only. Once that exists its week is needed in any
    // case: the one GetDatedDay reported in madeInWeek, else the date's week, created if
    // necessary.
    CSchedWeek* week = madeInWeek.IsSet() ? GetWeekSchedule(madeInWeek) : GetDateWeek(date, changes, true);
    return week != nullptr ? CreateDaySchedule(day, week) : nullptr;
}

CSchedWeek* CVantorDoc::GetDateWeek(const COleDateTime& date, bool changes, bool create)
{
    CObjsPlannedDays* planned = GetPlannedDays();
    if (planned == nullptr)
        return nullptr;
    return GetWeekSchedule(planned->GetDatedWeek(date, changes, create));
}

// Expects a day ref with an object and no record yet. It checks neither, and a second call for the
// same day would redirect the link and leave both records in m_Days.
CSchedDay* CVantorDoc::CreateDaySchedule(const CDataObj& day, CSchedWeek* week)
{
    CObjDay* object = CObjDay::FromRef(day);
    auto* record = new CSchedDay(day);
    record->m_isChangesDay = day.GetKind() == kKindChangesDay;
    record->m_spare = object->m_schedSpare;
    record->m_strName = object->m_strName;
    record->m_strShortName = ShortNameOf(*object);
    record->m_date = object->m_date;
    record->m_pWeek = week;
    object->m_pLinkedRef = record;
    if (day.GetKind() == kKindDay)
        m_CalendarObjects.Add(day);
    // Appending fixes the order in which GetNextCalendarDay walks the week.
    week->m_days.AddTail(record);
    m_Days.push_back(record);
    return record;
}

CSchedWeek* CVantorDoc::CreateWeekSchedule(const CDataObj& week)
{
    auto record = std::make_unique<CSchedWeek>(this);
    record->m_week = week;
    record->m_strName = week.m_pObj->m_strName;
    // The plain pointer stays valid when m_Weeks grows, because the vector moves only the owning
    // pointers and not the record.
    LinkOfWeek(*week.m_pObj) = record.get();
    m_Weeks.push_back(std::move(record));
    return m_Weeks.back().get();
}

CDataObjs CVantorDoc::GetObjectsFromText(const CString& text, bool create, bool anyKind)
{
    const CDataObjStrs items(text);
    CDataObjs result;
    // The flags have to be copied before the call at the end, since ResolveRelativeDates reads the
    // selection from the list itself.
    result.SetFlags(items.GetFlags());
    for (int i = 0; i < items.GetCount(); ++i) {
        const CDataObjStr& item = *items.GetPtrAt(i);
        const CDataObj ref(item.m_strText, anyKind ? -1 : kKindDay);
        COleDateTime date;
        bool changes = false;
        // An item that names an object is taken first; otherwise it is tried as a dated day. An
        // item that is neither is dropped, as is a date for which GetDateSchedule returns no day.
        if (ref.IsSet())
            result.Add(ref);
        else if (CObjsPlannedDays::ParseDatedDayId(item.m_strText, date, changes)) {
            if (CSchedDay* day = GetDateSchedule(date, changes, create))
                result.Add(day->m_day);
        }
    }
    ResolveRelativeDates(result);
    return result;
}

void CVantorDoc::ResolveRelativeDates(CDataObjs& list)
{
    ResolveRelativeDates(list, COleDateTime::GetCurrentTime());
}

void CVantorDoc::ResolveRelativeDates(CDataObjs& list, const COleDateTime& now)
{
    const WORD relative = list.GetFlags() & kRelativeDates;
    if (relative == 0)
        return;
    // Undated planned days in the list act as a weekday filter for the week and month selections:
    // their weekdays are collected and the days leave the list. Dated days and other objects stay.
    CDataEnums weekdays;
    // Runs backwards so that RemoveAt does not shift entries still to be visited.
    for (int i = list.GetCount() - 1; i >= 0; --i) {
        const auto* day = dynamic_cast<const CObjPlannedDay*>(CObjDay::FromRef(list.GetAt(i)));
        if (day == nullptr || day->IsDated())
            continue;
        for (int w = 0; w < day->m_weekdays.GetCount(); ++w)
            weekdays.Add(day->m_weekdays.GetAt(w));
        list.RemoveAt(i, false);
    }
    const COleDateTime today = AtStartOfDay(now);
    const CVantorDocDates& expand = GetDocumentDates();
    std::vector<COleDateTime> dates;
    // Today and tomorrow ignore the weekday filter. With flags 0x900 on 3 March at 14:30, the
    // dates are 3 and 4 March.
    if (relative & kRelativeToday)
        dates.push_back(today);
    if (relative & kRelativeTomorrow)
        dates.push_back(today + kOneDay);
    if ((relative & kRelativeThisWeek) && expand.addWeekDates != nullptr)
        expand.addWeekDates(today, &weekdays, dates, 0, 6);
    if ((relative & kRelativeNextWeek) && expand.addWeekDates != nullptr)
        expand.addWeekDates(today + COleDateTimeSpan(7.0), &weekdays, dates, 0, 6);
    if ((relative & kRelativeThisMonth) && expand.addMonthDates != nullptr)
        expand.addMonthDates(today, &weekdays, dates);
    if ((relative & kRelativeNextMonth) && expand.addMonthDates != nullptr)
        expand.addMonthDates(FirstOfNextMonth(today), &weekdays, dates);
    for (const COleDateTime& date : dates) {
        if (CSchedDay* day = GetDateSchedule(date, false, true))
            list.Add(day->m_day);
    }
}

CDataObjs CVantorDoc::GetRangeSchedules(const COleDateTime& first, const COleDateTime& last, bool changes, int limit)
{
    CDataObjs result;
    if (!IsValidDate(first) || !IsValidDate(last))
        return result;
    // Starting at the beginning of the day keeps the last day in the range whatever the times are:
    // Monday 14:00 to Wednesday 09:00 gives three days. The limit counts days found, and a
    // negative one such as -1 means no limit.
    for (COleDateTime date = AtStartOfDay(first); date <= last && limit != 0; date += kOneDay) {
        if (CSchedDay* day = GetDateSchedule(date, changes, true)) {
            result.Add(day->m_day);
            --limit;
        }
    }
    return result;
}

CDataObjs CVantorDoc::GetWeekSchedules(const COleDateTime& date, bool changes)
{
    const int position = GetDayOfWeekFromFirst(date);
    if (position < 0)
        return CDataObjs();
    // The position counts from 1, so for position 3 the range runs from two days before the date
    // to four days after it, seven days in all.
    return GetRangeSchedules(date - COleDateTimeSpan(position - 1.0), date + COleDateTimeSpan(7.0 - position), changes, -1);
}

CDataObjs CVantorDoc::GetDatesSchedules(WORD flags, const std::vector<COleDateTime>& dates, bool changes, int limit)
{
    CDataObjs result;
    for (const COleDateTime& date : dates) {
        if (limit == 0)
            break;
        if (CSchedDay* day = GetDateSchedule(date, changes, true)) {
            result.Add(day->m_day);
            --limit;
        }
    }
    // The flags go along only when they hold a relative selection, and then as the whole word,
    // other bits included.
    if (flags & kRelativeDates)
        result.SetFlags(flags);
    return result;
}

CDataObjs CVantorDoc::GetDatesWeeks(const std::vector<COleDateTime>& dates, bool changes, int limit)
{
    CDataObjs result;
    for (const COleDateTime& date : dates) {
        if (limit == 0)
            break;
        // Each date that yields a week uses up the limit, even if an earlier date lay in the same
        // week.
        if (CSchedWeek* week = GetDateWeek(date, changes, true)) {
            result.Add(week->m_week);
            --limit;
        }
    }
    return result;
}

void CVantorDoc::CollectDayDates(const CDataObjs& list, std::vector<COleDateTime>& dates, int limit)
{
    for (int i = 0; i < list.GetCount() && limit != 0; ++i) {
        const COleDateTime date = list.GetPtrAt(i)->GetDayDate();
        // Entries without a valid date are passed over and do not count towards the limit.
        if (IsValidDate(date)) {
            dates.push_back(date);
            --limit;
        }
    }
}

CSchedDay* CVantorDoc::GetNextCalendarDay(const CDataObj& ref)
{
    CSchedDay* day = GetDaySchedule(ref);
    if (day == nullptr)
        return nullptr;
    // A dated day is followed by the next date of its own sort, planned or changes, which is
    // created if need be. Only undated planned days go on to the walk through the weeks.
    if (day->IsDated())
        return GetDateSchedule(day->m_date + kOneDay, day->m_isChangesDay, true);
    if (ref.GetKind() != kKindDay || day->m_pWeek == nullptr)
        return nullptr;
    CSchedWeek& week = *day->m_pWeek;
    if (POSITION at = week.m_days.Find(day)) {
        week.m_days.GetNext(at);
        if (at != nullptr)
            return week.m_days.GetAt(at);
    }
    // The first day of the next week that has days, round to the first week after the last.
    const auto own = std::ranges::find_if(m_Weeks, [&week](const auto& each) { return each.get() == &week; });
    if (own == m_Weeks.end())
        return nullptr;
    const auto hasDays = [](const CSchedWeek& each) {
        return each.m_week.GetKind() == kKindWeek && !each.m_week.IsDeleted() && !each.m_days.IsEmpty();
    };
    const size_t count = m_Weeks.size();
    const size_t start = static_cast<size_t>(own - m_Weeks.begin());
    // Running to count inclusive brings the day's own week up last. With three weeks and start 2,
    // the indexes are 0, 1, 2.
    for (size_t step = 1; step <= count; ++step) {
        CSchedWeek& next = *m_Weeks[(start + step) % count];
        if (!hasDays(next))
            continue;
        // Back in its own week, a lone day would be its own successor, so there is none; with
        // several days the week starts over at its first.
        if (&next == &week && week.m_days.GetCount() == 1)
            return nullptr;
        return next.m_days.GetHead();
    }
    return nullptr;
}

bool CVantorDoc::IsWorkingDay(const COleDateTime& date, const CDataEnums* weekdays)
{
    CObjsPlannedDays* planned = GetPlannedDays();
    // Without planned days no date is a working day, so CountWorkingDays gives 0 and
    // AddWorkingDays returns its date unchanged.
    return planned != nullptr && planned->m_holidays.IsWorkingDay(date, weekdays);
}

// The sign is positive when a is the later date. The day a is counted and b is not: from Friday to
// Wednesday gives 2 for Friday and Thursday, from Wednesday to Friday gives -2, if all are working
// days.
int CVantorDoc::CountWorkingDays(const COleDateTime& a, const COleDateTime& b, const COleDateTime& /*c*/,
                                 const CDataEnums* weekdays)
{
    int count = 0;
    if (a > b) {
        for (COleDateTime date = a; date > b; date -= kOneDay)
            count += IsWorkingDay(date, weekdays) ? 1 : 0;
    } else {
        for (COleDateTime date = a; date < b; date += kOneDay)
            count -= IsWorkingDay(date, weekdays) ? 1 : 0;
    }
    return count;
}

COleDateTime CVantorDoc::AddWorkingDays(const COleDateTime& date, int count, const CDataEnums* weekdays)
{
    // Ten years without a working day end the search: the filter may admit none.
    constexpr int kMaxSteps = 366 * 10;
    COleDateTime at = date;
    // Going forward, the start date itself counts if it is a working day, so a count of 0 gives it
    // or the next working day. With weekends free, 2 from a Friday passes Friday and Monday and
    // returns Tuesday.
    if (count >= 0) {
        for (int passed = 0, steps = 0; steps < kMaxSteps; ++steps, at += kOneDay) {
            if (IsWorkingDay(at, weekdays) && ++passed == count + 1)
                return at;
        }
    } else {
        // Going back, the start date is not counted: -1 from a Monday gives the Friday before when
        // the weekend is free.
        for (int passed = 0, steps = 0; steps < kMaxSteps; ++steps) {
            at -= kOneDay;
            if (IsWorkingDay(at, weekdays) && ++passed == -count)
                return at;
        }
    }
    return date;
}

COleDateTime CVantorDoc::ShiftByWorkingDays(const COleDateTime& oldFrom, const COleDateTime& oldTo,
                                            const COleDateTime& newFrom, const CDataEnums* countWeekdays,
                                            const CDataEnums* moveWeekdays)
{
    return AddWorkingDays(newFrom, CountWorkingDays(oldFrom, oldTo, newFrom, countWeekdays), moveWeekdays);
}
