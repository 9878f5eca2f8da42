/*
 * Builds display text from day references. FormatDateList splits a list into dated days, handed to
 * FormatDates, and generic ones, handed to FormatDayRefs, then joins both parts. FormatDayRefs
 * sorts a copy and walks it once, folding whole weeks into the week's name and neighbouring days
 * into runs that AppendDayRun writes.
 */
#include "model/DayListTexts.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "model/Obj.h"
#include "model/SchedDay.h"
#include "model/SchedTime.h"
#include "model/dates/DateSpanTexts.h"
#include "model/seams/ObjInstitution.h"
#include "model/seams/ObjScheduleModel.h"

#include <vector>

namespace {

CString DayRefText(const CDataObj& ref, int propId)
{
    CString text;
    ref.m_pObj->GetPropertyText(text, propId);
    return text;
}

void AppendDayText(CString& text, const CString& part)
{
    if (!text.IsEmpty())
        text += L", ";
    text += part;
}

// Whether the second day follows the first in the document's calendar.
bool IsNextScheduleDay(const CDataObj& day, const CDataObj& next)
{
    // A day without a schedule record has no follower, so it ends its run instead of failing here.
    const CSchedDay* record = CSchedTime(day, -1, -1).GetScheduleDay();
    const CSchedDay* following = record != nullptr ? GetScheduleModel().GetNextScheduleDay(*record) : nullptr;
    return following != nullptr && following->m_day.m_pObj == next.m_pObj;
}

// Whether the week's every live day is in the list.
bool HasWholeWeek(const CDataObjs& list, const CDataObj& week)
{
    const CDataObjs weekDays = week.m_pObj->GetChildren()->SelectLive();
    for (int i = 0; i < weekDays.GetCount(); ++i) {
        if (list.Find(*weekDays.GetPtrAt(i)) < 0)
            return false;
    }
    // A week without live days passes the loop untouched; it must not count as whole.
    return !weekDays.IsEmpty();
}

}  // namespace

void AppendDayRun(CString& text, const CString& first, const CString& last, int count)
{
    AppendDayText(text, first);
    if (count > 1)
        text += (count == 2 ? L", " : L" - ") + last;
}

CString FormatDayRefs(const CDataObjs& refs, bool shortTexts, bool groupWeeks)
{
    const int propId = shortTexts ? kPropShortOrName : kPropName;
    CObjInstitution* school = GetCurrentSchool();
    if (school == nullptr)
        return refs.Format(CObjTextFormat().SetPropIds(propId, propId));
    // Runs are found by comparing neighbours only, so the copy is sorted first; the caller's list
    // keeps its order.
    CDataObjs list(refs);
    list.Sort(true);
    const bool byWeeks = groupWeeks && school->HasSeveralWeeks();
    CDataObjs namedWeeks;
    CString text;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CDataObj& ref = *list.GetPtrAt(i);
        const CDataObj week = ref.GetParent();
        if (byWeeks && week.IsSet()) {
            // The week's name already stands for this day, so its remaining days are passed over.
            if (namedWeeks.Find(week) >= 0)
                continue;
            if (HasWholeWeek(list, week)) {
                AppendDayText(text, DayRefText(week, propId));
                namedWeeks.Add(week);
                continue;
            }
        }
        int last = i;
        // Stretches the run while each entry is followed directly by the next. Monday, Tuesday,
        // Wednesday and Friday give a run of three and a run of one: "Monday - Wednesday, Friday".
        while (last + 1 < list.GetCount() && IsNextScheduleDay(*list.GetPtrAt(last), *list.GetPtrAt(last + 1)))
            ++last;
        AppendDayRun(text, DayRefText(ref, propId), last > i ? DayRefText(*list.GetPtrAt(last), propId) : CString(),
                     last - i + 1);
        // Continues after the run, so that its days are not written again.
        i = last;
    }
    return text;
}

CString FormatDateList(CDataObjs& refs, bool numericOrShort, bool withWeekday, int style)
{
    CDataArrMap<int> dayKinds;
    dayKinds.AddValues(kKindDay, kKindChangesDay);
    // Narrows and sorts the caller's own list, not a copy.
    refs.SelectKinds(dayKinds);
    refs.Sort(true);
    std::vector<COleDateTime> dates;
    CDataObjs generic;
    for (int i = 0; i < refs.GetCount(); ++i) {
        const CDataObj& ref = *refs.GetPtrAt(i);
        if (ref.IsDatedDay())
            dates.push_back(ref.GetDayDate());
        else
            generic.Add(ref);
    }
    const CString names = FormatDayRefs(generic, numericOrShort, true);
    const CString datesText = FormatDates(refs.GetFlags(), dates, numericOrShort, withWeekday, style);
    if (names.IsEmpty() || datesText.IsEmpty())
        return names + datesText;
    return names + L", " + datesText;
}
