#include "views/database/VantorDbActivitiesView.h"

#include "foundation/data/ObjKinds.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "views/database/VantorDbActivitiesList.h"

void CVantorDbActivitiesView::OnInitialUpdate()
{
    CVantorDbView::OnInitialUpdate();
    m_pGrid->FillList();
}

const CRuntimeClass* CVantorDbActivitiesView::GetObjectsPaneClass() const
{
    return RUNTIME_CLASS(CVantorDbActivitiesList);
}

void CVantorDbActivitiesView::AttachObjectsPane(CWnd& pane)
{
    m_pGrid = static_cast<CVantorDbActivitiesList*>(&pane);
    if (CObjs* const activities = GetSchool().GetObjs(kKindActivity))
        ShownTree(*activities);
    m_pGrid->SetDlgCtrlID(IDC_DB_OBJECTS_TREE);
    m_pGrid->SetOwner(this);
    m_pGrid->OnInitialUpdate();
}

void CVantorDbActivitiesView::CollectSelection()
{
    m_selection.RemoveAll(false);
    if (m_pGrid == nullptr)
        return;
    m_pGrid->CollectSelection(true);
    m_selection = m_pGrid->GetSelectedObjects();
}
