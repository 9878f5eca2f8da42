/*
 * Sets up the planned weeks and answers how many the weeks tree shows. That tree holds terms and
 * weeks together, so the count is taken as a difference between two trees.
 */
#include "model/collections/ObjsWeeks.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/collections/ObjsSchemaRows.h"

namespace {

constexpr int kWeekParentFlags = 1;

constexpr CObjsSchemaRow kPlannedWeekSchemaRows[] = {
    {kPropName, L"name", 1772, 0, 5946, L"N", -1, 0, L"100%"},
    {kPropShortName, L"short", 1773, 0, 5947, L"k", -1, 0, L""},
    {kPropParents, L"semester", 3886, 0, 5955, L"y", kKindTerm, kWeekParentFlags, L""},
};

}  // namespace

CObjsWeeks::CObjsWeeks(CObjInstitution* school, CObjs& calendar)
    : CObjsCalendarPart(school, calendar, kKindWeek, L"W", L"w")
{
    AddSchemaRows(*this, kPlannedWeekSchemaRows);
}

CObjsWeeks::~CObjsWeeks()
{
    RemoveAll();
}

int CObjsWeeks::CountWeekItems()
{
    // With 2 terms and 30 weeks the weeks tree has 32 rows, and 32 - 2 leaves 30. While
    // m_pTermsTree is not set nothing is subtracted, so term rows would count as weeks.
    const int terms = m_pTermsTree != nullptr ? m_pTermsTree->GetRoot()->GetDescendantCount() : 0;
    return m_tree.GetRoot()->GetDescendantCount() - terms;
}

bool CObjsWeeks::HasWeeks()
{
    return CountWeekItems() > 0;
}

bool CObjsWeeks::HasSeveralWeeks()
{
    return CountWeekItems() > 1;
}
