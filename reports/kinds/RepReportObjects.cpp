/*
 * Writes one row for each selected object, holding just that object in the column of its kind.
 */
#include "reports/kinds/RepReportObjects.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Obj.h"

void CRepReportObjects::GetObjectKinds(std::map<int, int>& kinds) const
{
    // The base class's kinds stay; these three are added to them.
    CRepReport::GetObjectKinds(kinds);
    for (int kind : {kKindInstitution, kKindDay, kKindPeriod})
        kinds[kind] = 1;
}

void CRepReportObjects::DefineColumns()
{
    if (const int column = GetColumnIdOfKind(GetObjKind(), false); column >= 0)
        AddColumn(column, 3, 0, 3, -1, 80, false, false)->allProperties = true;
}

bool CRepReportObjects::Build()
{
    PrepareFilter();
    if (!CRepReport::Build())
        return false;
    const int column = GetColumnIdOfKind(GetObjKind(), false);
    ForEachSelectedObject([this, column](CObj& item) {
        // The object's id alone is the row key, with no category in front.
        CRepReport::AddRow(item.m_selfRef.GetTextFor(kPropId))->SetCellObjects(column, CDataObjs(item.m_selfRef), false);
    });
    return true;
}
