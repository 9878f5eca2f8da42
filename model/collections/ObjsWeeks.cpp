#include "model/collections/ObjsWeeks.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/collections/CalendarSchemaRows.h"

namespace {

constexpr int kWeekParentFlags = 1;

constexpr CalendarSchemaRow kPlannedWeekSchemaRows[] = {
    {kPropName, L"name", L"N", 1772, 5946, -1, 0, L"100%"},
    {kPropShortName, L"short", L"k", 1773, 5947, -1, 0, L""},
    {kPropParents, L"semester", L"y", 3886, 5955, kKindTerm, kWeekParentFlags, L""},
};

}  // namespace

CObjsWeeks::CObjsWeeks(CObjInstitution* school, CObjs& calendar)
    : CObjsCalendarPart(school, calendar, kKindWeek, L"W", L"w")
{
    AddCalendarRows(*this, kPlannedWeekSchemaRows);
}

CObjsWeeks::~CObjsWeeks()
{
    RemoveAll();
}

void CObjsWeeks::UpdateItem(CDataTree* tree, CDataTreeNode* node)
{
    CObjs::UpdateItem(tree, node);
    MarkCalendarItem(tree, node);
}

int CObjsWeeks::CountWeekItems()
{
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
