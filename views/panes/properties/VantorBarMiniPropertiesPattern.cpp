// Placing a single activity or set by its own pattern first checks the pattern the rows show, and a
// balloon at the row to mend stops it: dates out of order or outside their terms, times outside the
// time scale, or nothing that says when the lessons go.
#include "views/panes/properties/VantorBarMiniProperties.h"

#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjActivity.h"
#include "model/ObjSemester.h"
#include "model/ObjSet.h"
#include "model/Objs.h"
#include "model/SchedFilter.h"
#include "model/dates/CalendarDates.h"
#include "model/institution/ObjSchool.h"
#include "views/VantorView.h"
#include "vocabulary/PhraseLookup.h"

#include <tuple>

namespace {

constexpr UINT kPatternWarningTitle = 2981;
constexpr UINT kEndBeforeStartPhrase = 6238;
constexpr UINT kOutsideTermPhrase = 6219;
constexpr UINT kEnterValuePhrase = 5810;
constexpr UINT kOutsideScalePhrase = 5908;
constexpr int kEnterValueTime = 2000;
constexpr int kPatternWarningTime = 3000;

// Whether some of the terms holds the date; terms without a live one hold every date.
bool AnyTermContains(const CDataObjs& terms, const COleDateTime& date)
{
    // This also covers a list that is not empty but holds deleted terms only.
    if (!terms.HasLiveObj())
        return true;
    for (int index = 0; index < terms.GetCount(); ++index)
        if (auto* const term = dynamic_cast<CObjSemester*>(terms.GetPtrAt(index)->m_pObj);
            term != nullptr && !term->IsDeleted() && term->ContainsDate(date, true, false))
            return true;
    return false;
}

}  // namespace

// The command is sent, not posted, so it has run by the time this returns. If the check fails, the
// balloon it has shown is the only effect.
void CVantorBarMiniProperties::ScheduleByPattern()
{
    if (!IsPatternIncomplete())
        m_view.SendMessage(WM_COMMAND, kScheduleByPatternCommand, 0);
}

// Returns true after showing a single balloon, for the first check that fails, so the order of the
// checks decides what the user is asked for first. A selection that is not exactly one activity or
// set returns false, and the command goes ahead.
bool CVantorBarMiniProperties::IsPatternIncomplete()
{
    const CDataObjs& selection = m_browses.GetSelection();
    CObj* const object = selection.GetCount() == 1 ? selection.GetPtrAt(0)->m_pObj : nullptr;
    const CSchedFilter* record = nullptr;
    bool needsValues = true;
    bool isSet = false;
    if (auto* const activity = dynamic_cast<CObjActivity*>(object)) {
        record = &activity->GetOccurrenceFilter(kKindActivity);
    } else if (auto* const set = dynamic_cast<CObjSet*>(object)) {
        record = &set->m_occurrence;
        isSet = true;
        // The activities of these sets take their times from one another.
        needsValues = set->m_setType != CObjSet::SET_NONE && set->m_setType != CObjSet::SET_SUCCESSIVE;
    }
    if (record == nullptr)
        return false;

    // Each check needs its row in the pane, because the balloon points at it. A null row switches
    // off the checks that would point there.
    const HTREEITEM startDateRow = m_tree.FindItemByData(kPropFromDate, nullptr, true);
    const HTREEITEM endDateRow = m_tree.FindItemByData(kPropToDate, nullptr, true);
    const HTREEITEM periodsRow = m_tree.FindItemByData(kPropPeriods, nullptr, true);
    const HTREEITEM startTimeRow = m_tree.FindItemByData(kPropStartTime, nullptr, true);
    const HTREEITEM endTimeRow = m_tree.FindItemByData(kPropEndTime, nullptr, true);
    const HTREEITEM timesRow = m_tree.FindItemByData(kPropTimes, nullptr, true);
    // Returns true so that a check can show its balloon and leave the method in one statement.
    const auto warn = [this](HTREEITEM row, UINT phrase, const CString& title, int milliseconds) {
        ShowTip(title, GetPhrase(phrase), m_tree.GetItemScreenRect(row, false, 2, false), milliseconds);
        return true;
    };
    const CString warning = GetPhrase(kPatternWarningTitle);

    const bool hasStartDate = IsDateGiven(record->m_fromDate);
    const bool hasEndDate = IsDateGiven(record->m_toDate);
    // Both dates must be given. Equal dates pass, since only an end before the start is refused.
    if (startDateRow != nullptr && endDateRow != nullptr && hasStartDate && hasEndDate
        && record->m_toDate < record->m_fromDate)
        return warn(endDateRow, kEndBeforeStartPhrase, warning, kEnterValueTime);

    CDataObjs terms = record->m_terms;
    // A pattern that names no terms is measured against the terms the view supplies.
    if (terms.IsEmpty())
        m_view.GetSelectedObjects(terms, -1);
    // The start date is tested before the end date, so if both lie outside the terms the balloon
    // appears at the start.
    for (const auto& [row, given, date] : {std::tuple{startDateRow, hasStartDate, record->m_fromDate},
                                           std::tuple{endDateRow, hasEndDate, record->m_toDate}}) {
        if (row != nullptr && given && !AnyTermContains(terms, date)) {
            ShowTip(warning, terms.GetTextFor(kPropName) + L"\r" + GetPhrase(kOutsideTermPhrase),
                    m_tree.GetItemScreenRect(row, false, 2, false), kPatternWarningTime);
            return true;
        }
    }

    const bool noPeriods = record->m_periods.IsEmpty();
    // A negative start or end means that no time is given.
    const bool noStart = record->m_start < 0;
    const bool noEnd = record->m_end < 0;
    const bool noTimes = record->m_strTimes.IsEmpty();
    CObjs* const periods = Doc()->GetSchool()->GetObjs(kKindPeriod);
    // Periods are asked for first when the school has visible ones; otherwise the next check asks
    // for a start time. Any one of periods, start, end or times is enough to pass here.
    if (needsValues && periodsRow != nullptr && noPeriods && noStart && noEnd && noTimes && periods != nullptr
        && periods->HasVisibleObjs())
        return warn(periodsRow, kEnterValuePhrase, CString(), kEnterValueTime);
    if (needsValues && startTimeRow != nullptr && noStart && noPeriods && noTimes)
        return warn(startTimeRow, kEnterValuePhrase, CString(), kEnterValueTime);
    // The limits themselves are allowed: on a scale from 480 to 1080, a start of 470 is refused
    // while 480 passes, and an end of 1080 passes while 1090 is refused.
    const CSchedTime scale = Doc()->GetDayRange();
    if (startTimeRow != nullptr && !noStart && record->m_start < scale.m_start)
        return warn(startTimeRow, kOutsideScalePhrase, warning, kPatternWarningTime);
    // An end time is required only of an activity whose own filter has no live term. Terms taken
    // over from the view do not count here, as the filter's list is tested and not the local one.
    if (needsValues && endTimeRow != nullptr && noEnd && noPeriods && noTimes && !record->m_terms.HasLiveObj()
        && !isSet)
        return warn(endTimeRow, kEnterValuePhrase, CString(), kEnterValueTime);
    if (endTimeRow != nullptr && !noEnd && record->m_end > scale.m_end)
        return warn(endTimeRow, kOutsideScalePhrase, warning, kPatternWarningTime);
    // Catches what the checks above let through. An activity with a live term, start 540 and no
    // end passes both earlier requests for a value, but is stopped here if the pane has a times
    // row and neither times nor periods are given.
    if (needsValues && timesRow != nullptr && noTimes && noPeriods
        && (startTimeRow == nullptr || endTimeRow == nullptr || noStart || noEnd))
        return warn(timesRow, kEnterValuePhrase, CString(), kEnterValueTime);
    return false;
}
