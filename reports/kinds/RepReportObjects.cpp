#include "reports/kinds/RepReportObjects.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Obj.h"
#include "model/Objs.h"
#include "model/seams/ObjInstitution.h"
#include "platform/mfc/values/Array.h"
#include "reports/RepBuildProgress.h"

void CRepReportObjects::GetObjectKinds(std::map<int, int>& kinds) const
{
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
    CObjs* objs = GetSchoolObjs();
    if (objs == nullptr)
        return true;
    CArray<CObj*> items;
    objs->GetObjArray(items);
    CRepBuildProgress progress(GetDocument());
    progress.BeginSteps(static_cast<int>(items.GetSize()), 0, 100);
    const int column = GetColumnIdOfKind(GetObjKind(), false);
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        progress.Step();
        const CDataObjs item(items[i]->m_selfRef);
        if (IsAnySelected(item))
            CRepReport::AddRow(items[i]->m_selfRef.GetTextFor(kPropId))->SetCellObjects(column, item, false);
    }
    return true;
}
