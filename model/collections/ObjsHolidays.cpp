/*
 * Keeps the holidays of one institution and answers date questions by walking the whole list. The
 * constructor sets the collection's identity and schema rows, LoadXml replaces the items from the
 * container part, and the queries pass over deleted items in list order. IsWorkingDay rests on
 * FindBlocking, which stops at its first hit, while CollectForDate goes on to gather every match.
 */
#include "model/collections/ObjsHolidays.h"

#include "foundation/container/DataContainerFile.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/text/DataPhraseServices.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/ObjHoliday.h"
#include "model/ObjProperty.h"
#include "model/ObjSemester.h"
#include "model/collections/ObjsSchemaRows.h"
#include "model/dates/CalendarDates.h"


namespace {

constexpr UINT kHolidaysPhrase = 5945;

constexpr CObjsSchemaRow kHolidaySchemaRows[] = {
    {kPropName, L"name", 1772, 0, 5946, L"N", -1, 0, L"100%"},
    {kPropShortName, L"short", 1773, 0, 5947, L"k", -1, 0, L""},
    {kPropStartDate, L"start-date", 3875, 0, 0, L"H", -1, 0, L"100"},
    {kPropEndDate, L"end-date", 3876, 0, 0, L"J", -1, 0, L"100"},
    {kPropHolidayStartTime, L"starttime", 3355, 0, 0, L"I", -1, 0, L""},
    {kPropHolidayEndTime, L"endtime", 3356, 0, 0, L"E", -1, 0, L""},
    {kPropHolidayBlocks, L"block", 3723, 0, 6435, L"b", -1, 0, L""},
};

}  // namespace

CObjsHolidays::CObjsHolidays(CObjInstitution* school, CObjs& calendar)
    : CObjsCalendarPart(school, calendar, kKindHoliday, L"HO", L"ho")
{
    m_bOwnItemsPart = true;
    m_strId = kHolidaysId;
    m_strName = GetDataPhrase(kHolidaysPhrase);
    AddSchemaRows(*this, kHolidaySchemaRows);
}

CObjsHolidays::~CObjsHolidays()
{
    RemoveAll();
    // The group rows that stand for the collection must not outlive it either.
    RemoveFromTrees(false);
}

bool CObjsHolidays::IsPersistent()
{
    return false;
}

// In the deleted case the base class is not called, so the collection's own mark stays as it was
// and only the holidays change, those already marked included.
void CObjsHolidays::SetPropertyValue(CObjProperty value)
{
    if (value.GetPropertyId() != kPropDeleted) {
        CObjs::SetPropertyValue(value);
        return;
    }
    for (POSITION pos = m_list.GetHeadPosition(); pos != nullptr;)
        m_list.GetNext(pos)->SetPropertyValue(value);
}

void CObjsHolidays::LoadXml(CDataContainerFile& container)
{
    RemoveAll();
    const CDataMemoryXml part = container.ReadXml(m_strTag);
    ReadItems(part.GetRootElement(), nullptr, false);
    // Filling the list is not an edit; with the mark left set, a mere load would count as a change
    // to be written.
    SetModified(false);
}

CDataObjs CObjsHolidays::CollectForDate(const COleDateTime& date, bool blockingOnly)
{
    CDataObjs found;
    if (!IsValidDate(date))
        return found;
    for (POSITION pos = m_list.GetHeadPosition(); pos != nullptr;) {
        auto* holiday = static_cast<CObjHoliday*>(m_list.GetNext(pos));
        if (!holiday->IsDeleted() && holiday->ContainsDate(date) && (!blockingOnly || holiday->m_blocks))
            found.Add(holiday->m_selfRef);
    }
    return found;
}

bool CObjsHolidays::FindBlocking(const COleDateTime& date, CDataObj* found)
{
    // Emptied before the date is checked, so that a caller who reuses the variable does not read
    // an earlier result after a false return.
    if (found != nullptr)
        *found = CDataObj();
    if (!IsValidDate(date))
        return false;
    for (POSITION pos = m_list.GetHeadPosition(); pos != nullptr;) {
        auto* holiday = static_cast<CObjHoliday*>(m_list.GetNext(pos));
        if (!holiday->IsDeleted() && holiday->m_blocks && holiday->ContainsDate(date)) {
            if (found != nullptr)
                *found = holiday->m_selfRef;
            return true;
        }
    }
    return false;
}

bool CObjsHolidays::IsWorkingDay(const COleDateTime& date, const CDataEnums* weekdays)
{
    // Null weekdays skip this test and leave the decision to the holidays alone; a list that is
    // given but lacks the date's weekday settles it without a walk through the holidays.
    if (weekdays != nullptr && !CObjSemester::IsWorkingWeekday(*weekdays, date))
        return false;
    return !FindBlocking(date, nullptr);
}
