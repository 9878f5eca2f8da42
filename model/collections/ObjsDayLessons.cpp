/*
 * Sets up the schema of the period lists: the table gives the rows, and the constructor then adds
 * the marks and choice lists that the table does not carry.
 */
#include "model/collections/ObjsDayLessons.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjPropertyInfo.h"
#include "model/collections/ObjsSchemaRows.h"
#include "model/dates/WeekdayChoices.h"
#include "model/seams/ObjInstitution.h"

namespace {

// The name and kPropListFilled have an empty attribute, unlike the other rows. The days row refers
// to objects of kKindDay, whereas the weekdays row takes its values from a choice list.
constexpr CObjsSchemaRow kPeriodListRows[] = {
    {kPropParents, L"objlessons", 3834, 0, 5972, L"B", kKindTimeScale, 1, L""},
    {kPropName, L"name", 1772, 0, 0, L"", -1, 0, L"100%"},
    {kPropListOnline, L"online", 6321, 0, 6423, L"on", -1, 0, L""},
    {kPropListAllDays, L"alldays", 3765, 0, 5973, L"alldays", -1, 0, L""},
    {kPropSelectionWeekdays, L"weekdays", 3874, 0, 5978, L"V", -1, 0, L""},
    {kPropSelectionDays, L"days", 3765, 0, 5974, L"D", kKindDay, 2, L""},
    {kPropSelectionStart, L"start-date", 3875, 0, 5976, L"H", -1, 0, L""},
    {kPropSelectionEnd, L"end-date", 3876, 0, 5977, L"J", -1, 0, L""},
    {kPropListFilled, L"filled", 6501, 0, 6371, L"", -1, 0, L""},
};

}  // namespace

CObjsDayLessons::CObjsDayLessons(CObjInstitution* school) : CObjs(school, kKindPeriodList, L"dayslessons", L"M")
{
    AddSchemaRows(*this, kPeriodListRows);
    // Find's result is dereferenced at once, so the table must keep its name row.
    CObjPropertyInfo& name = *m_infos.Find(kPropName);
    name.m_bExcluded = true;
    name.m_bReadOnly = true;
    m_infos.Find(kPropSelectionWeekdays)->m_pChoices = &g_WeekdayChoices;
    // Without an institution this row has no choice list.
    m_infos.Find(kPropListAllDays)->m_pChoices = school != nullptr ? school->GetScopeChoices() : nullptr;
}
