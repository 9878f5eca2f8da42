/*
 * Holds the days and weeks of the daily changes as two collections, one inside the other, whose
 * rows can appear in the same tree. Loading and saving leave the container untouched and act on
 * both collections, since the inner one keeps its own items and modified mark. Both refresh rows
 * through CObjs and then make the week rows bold.
 */
#include "model/collections/ObjsChangesDays.h"

#include "foundation/data/DataStringID.h"
#include "foundation/data/DataTreeItem.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjPropertyInfo.h"
#include "model/collections/ObjsSchemaRows.h"
#include "model/dates/WeekdayChoices.h"

#include <memory>

namespace {

constexpr int kEditReference = 1;

constexpr CObjsSchemaRow kWeekRows[] = {
    {kPropName, L"name", 1772, 0, 0, L"N", -1, 0, L"100%"},
    {kPropShortName, L"short", 1773, 0, 0, L"k", -1, 0, L""},
    {kPropStartDate, L"start-date", 3875, 0, 0, L"H", -1, 0, L""},
    {kPropEndDate, L"end-date", 3876, 0, 0, L"J", -1, 0, L""},
};

constexpr CObjsSchemaRow kDayRows[] = {
    {kPropName, L"name", 1772, 0, 0, L"N", -1, 0, L"50%"},
    {kPropShortName, L"short", 1773, 0, 0, L"k", -1, 0, L""},
    {kPropParents, L"weekdate", 3671, 0, 0, L"weekdate", kKindChangesWeek, kEditReference, L""},
    {kPropDayDate, L"date", 3867, 0, 0, L"date", -1, 0, L""},
};

// Used by both collections, because a tree of days contains week rows too. The kind is checked for
// that reason, and a row without an object is left as it is.
void MarkWeekRow(CDataTreeNode* node)
{
    const CObj* obj = node->GetItem().GetObject();
    if (obj != nullptr && obj->m_kind == kKindChangesWeek)
        node->GetItem().SetCellBold(true, 0);
}

}  // namespace

CObjsChangesWeeks::CObjsChangesWeeks(CObjInstitution* school)
    : CObjs(school, kKindChangesWeek, L"weekdates", L"weekdate")
{
    AddSchemaRows(*this, kWeekRows);
}

void CObjsChangesWeeks::UpdateItem(CDataTree* model, CDataTreeNode* node)
{
    CObjs::UpdateItem(model, node);
    MarkWeekRow(node);
}

// The caller's allowed kinds are ignored: a set with the weeks' kind alone takes their place, so
// no days are asked for below the weeks.
void CObjsChangesWeeks::FillOwnKindLevel(CDataTree* tree, const CDataObjs* keep, CDataTreeNode* first,
                                         const CDataArrMap<int>*)
{
    CDataArrMap<int> weeks;
    weeks.Add(kKindChangesWeek);
    FillTreeLevel(tree, keep, first, &weeks, true, false);
}

CObjsChangesDays::CObjsChangesDays(CObjInstitution* school)
    : CObjs(school, kKindChangesDay, L"dates", L"date"), m_weeks(school)
{
    AddSchemaRows(*this, kDayRows);
    // Shown and chosen, but never stored: the date says it.
    m_infos.Add(std::make_unique<CObjPropertyInfo>(kPropDayWeekdays, m_nItemKind, L"weekday", 5320,
                                                   CDataStringTipID(5957), L"", -1, 0, &g_WeekdayChoices, L"", false));
}

// The days go first, as they refer to weeks through kPropParents.
void CObjsChangesDays::LoadXml(CDataContainerFile&)
{
    // Emptied, both are unmodified.
    RemoveAll();
    m_weeks.RemoveAll();
}

// The weeks have a mark of their own, which would stay set if the days' mark alone were cleared.
void CObjsChangesDays::SaveXml(CDataContainerFile&)
{
    SetModified(false);
    m_weeks.SetModified(false);
}

void CObjsChangesDays::UpdateItem(CDataTree* model, CDataTreeNode* node)
{
    CObjs::UpdateItem(model, node);
    MarkWeekRow(node);
}

// Calls the weeks' general FillTreeLevel and not their FillOwnKindLevel, which would replace
// allowedKinds by the weeks alone and lose the days below them.
void CObjsChangesDays::FillOwnKindLevel(CDataTree* tree, const CDataObjs* keep, CDataTreeNode* first,
                                        const CDataArrMap<int>* allowedKinds)
{
    m_weeks.FillTreeLevel(tree, keep, first, allowedKinds, true, false);
}
