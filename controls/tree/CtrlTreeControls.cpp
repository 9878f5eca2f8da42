/*
 * Carries out the object model's requests on real tree controls by forwarding them to CCtrlTree
 * and CCtrlDrop. The constructor registers the object through SetTreeControls and the destructor
 * withdraws it.
 */
#include "controls/tree/CtrlTreeControls.h"

#include "controls/tree/CtrlTreeDrop.h"

CCtrlTreeControls::CCtrlTreeControls()
{
    SetTreeControls(this);
}

CCtrlTreeControls::~CCtrlTreeControls()
{
    // Another object may have been registered since; it must stay.
    if (GetTreeControls() == this)
        SetTreeControls(nullptr);
}

CCtrlTree* CCtrlTreeControls::GetCtrlWnd(CDataTreeControl& control)
{
    return dynamic_cast<CCtrlTree*>(&control);
}

void CCtrlTreeControls::SetChoices(CCtrlTree& control, const CCtrlTreeChoices& choices)
{
    control.SetChoices(choices, false);
}

void CCtrlTreeControls::CheckEntry(CCtrlTree& control, CDataTreeNode& item)
{
    // Clearing through TVI_ROOT first keeps earlier entries from remaining beside the new one.
    control.SetCheck(TVI_ROOT, false, 0, false);
    control.SetCheck(&item, true, 1, false);
}

void CCtrlTreeControls::AttachTree(CCtrlDrop& drop, CDataTree& model, const CCtrlTreeChoices& choices)
{
    CCtrlTree* const tree = drop.GetDropTree();
    if (tree == nullptr)
        return;
    tree->SetDataTree(&model, true, false, true);
    tree->SetChoices(choices, false);
}

void CCtrlTreeControls::SetDataTree(CCtrlTree& control, CDataTree* model)
{
    control.SetDataTree(model, false, false, true);
}

CDataTree* CCtrlTreeControls::GetDataTree(CCtrlTree& control)
{
    CDataTree* const shown = control.GetDataTree();
    // A tree showing its own model reports null, meaning that none was attached.
    return shown == control.GetOwnDataTree() ? nullptr : shown;
}

void CCtrlTreeControls::RefreshDropField(CCtrlTree& control)
{
    const auto* const page = dynamic_cast<const CCtrlTreeDrop*>(&control);
    // Trees outside a drop-down, and drop-downs that are open, are left alone.
    if (page != nullptr && page->m_pOwner != nullptr && !page->m_pOwner->IsDropped())
        page->m_pOwner->UpdateText();
}

void CCtrlTreeControls::SetChoiceHidden(CCtrlTree& control, int choice, bool hidden)
{
    const auto* const page = dynamic_cast<const CCtrlTreeDrop*>(&control);
    if (page == nullptr || page->m_pOwner == nullptr)
        return;
    CCtrlTabs& tabs = page->m_pOwner->GetTabs();
    // The tab is found by its data pointer, which must hold the same number cast the same way.
    if (tabs.GetSafeHwnd())
        tabs.HideTabByData(reinterpret_cast<void*>(static_cast<INT_PTR>(choice)), hidden);
}
