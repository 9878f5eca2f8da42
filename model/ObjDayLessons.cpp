/*
 * Keeps a list of periods together with the selection of days they apply on. Property access goes
 * straight to the members, and OnPropertyChanged then adjusts what was entered or passes a
 * deletion down to the children. The name is put together from the selection by UpdateName.
 * Questions about the periods all start from GetLivePeriods, which filters the children anew on
 * each call, so no cached list has to be kept in step.
 */
#include "model/ObjDayLessons.h"

#include "foundation/data/DataStringID.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjLesson.h"
#include "model/ObjProperty.h"
#include "model/dates/CalendarDates.h"
#include "model/dates/DateSpanTexts.h"

#include <algorithm>

namespace {

constexpr int kPhraseListPeriods = 2503;
constexpr int kPhraseListAllDays = 3868;

}  // namespace

CObjDayLessons::CObjDayLessons(const CDataObj& timeScale) : CObj(kKindPeriodList)
{
    if (timeScale.IsSet())
        SetParent(timeScale, false);
    m_treeExpanded = true;
}

void* CObjDayLessons::GetMemberPtr(int propId)
{
    switch (propId) {
    case kPropListOnline:
        return &m_online;
    case kPropListFilled:
        return &m_filled;
    case kPropSelectionDays:
        return &m_selection.m_days;
    case kPropSelectionObjects:
        // The further objects of the selection are held in the filter's m_weeks.
        return &m_selection.m_weeks;
    case kPropListAllDays:
        return &m_allDays;
    case kPropSelectionWeekdays:
        return &m_selection.m_weekdays;
    case kPropSelectionStart:
        return &m_selection.m_fromDate;
    case kPropSelectionEnd:
        return &m_selection.m_toDate;
    default:
        return CObj::GetMemberPtr(propId);
    }
}

void CObjDayLessons::OnPropertyChanged(int propId)
{
    // The property changes on undeleting too, so the mark itself is tested to act on deletion
    // alone.
    if (propId == kPropDeleted && m_deleted)
        DeleteChildren();
    else if (propId == kPropSelectionStart)
        MoveToStartOfDay(m_selection.m_fromDate);
    else if (propId == kPropSelectionEnd)
        MoveToEndOfDay(m_selection.m_toDate);
    CObj::OnPropertyChanged(propId);
}

bool CObjDayLessons::IsDeleted()
{
    const CDataObj timeScale = GetParent();
    // A list may have no time scale, so the reference is tested before its object is used.
    return CObj::IsDeleted() || (timeScale.IsSet() && timeScale.m_pObj->IsDeleted());
}

void CObjDayLessons::UpdateName()
{
    // Any value other than kSpecificDays counts as all days, and the stored selection is then
    // ignored.
    const CString selection = m_allDays != kSpecificDays ? CDataStringID(kPhraseListAllDays).GetText()
                                                         : m_selection.GetDescription(false, false, kDateStyleDefault);
    m_noSelectionText = selection.IsEmpty();
    m_strName = NamePeriodHolder(kPhraseListPeriods, selection);
}

std::vector<CObjLesson*> CObjDayLessons::GetLivePeriods()
{
    std::vector<CObjLesson*> live;
    const CDataObjs& children = *GetChildren();
    for (int i = 0; i < children.GetCount(); ++i) {
        // Children that are not periods give null and are skipped. The period's own mark is read
        // instead of IsDeleted(), which leaves the state of this list and its time scale out of
        // the result.
        auto* period = dynamic_cast<CObjLesson*>(children.GetPtrAt(i)->m_pObj);
        if (period != nullptr && !period->m_deleted)
            live.push_back(period);
    }
    return live;
}

bool CObjDayLessons::HasPeriodWithValue(const CObjProperty& value, const CObj* leftOut)
{
    // With leftOut null no period is excluded, since the live list holds no null pointers. The
    // search stops at the first equal value.
    return std::ranges::any_of(GetLivePeriods(), [&value, leftOut](CObjLesson* period) {
        CObjProperty own;
        return period != leftOut && period->GetPropertyValue(own, value.GetPropertyId()).IsEqual(value);
    });
}

int CObjDayLessons::CountNonBreakPeriods()
{
    const std::vector<CObjLesson*> live = GetLivePeriods();
    return static_cast<int>(
        std::ranges::count_if(live, [](const CObjLesson* period) { return period->m_break == CObjLesson::kNoBreak; }));
}
