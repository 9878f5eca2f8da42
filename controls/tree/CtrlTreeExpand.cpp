// The tree's rows expanded and collapsed through the control: pending children are filled by the
// owner first, and the parent hears of them.

#include "controls/tree/CtrlTree.h"

bool CCtrlTree::Expand(HTREEITEM item, int code, bool update, bool showNewRows, bool recursive)
{
    CDataTreeNode* const node = FindShownNode(item);
    if (node == nullptr)
        return false;
    const bool expand = code == kExpand || (code == kToggle && !node->IsExpanded());
    const int shownRows = m_pTree->GetRoot()->GetRowsBelow();
    const bool fill = expand && node->HasChildrenPending();
    if (fill) {
        m_pTree->SetChildrenPending(node, false);
        if (CDataTreeOwner* const owner = m_pTree->GetOwner())
            owner->FillChildren(m_pTree, node);
        CCtrlTreeNotify expanded;
        expanded.item = item;
        expanded.control = this;
        SendNotify(TREEN_ITEMEXPANDED, expanded);
    }
    m_pTree->SetExpanded(node, expand);
    if (recursive)
        for (CDataTreeNode* child = node->GetFirstChild(); child != nullptr; child = child->GetNext())
            if (child->IsVisible())
                Expand(child, expand ? kExpand : kCollapse, false, false, true);
    if (expand && showNewRows) {
        UpdateScrollBars(false);
        EnsureExpandedVisible(item);
    }
    if (update && (fill || m_pTree->GetRoot()->GetRowsBelow() != shownRows))
        m_pTree->UpdateControls(false, false);
    return true;
}

void CCtrlTree::ExpandAll(int code)
{
    // Rows filled on the way lie after the row that got them, so the walk reaches them too.
    for (CDataTreeNode* node = m_pTree->GetRoot()->GetFirstChild(); node != nullptr;
         node = node->GetNextNode(nullptr, true, false)) {
        if (!node->IsVisible())
            continue;
        const bool wanted = code == kExpand || (code == kToggle && !node->IsExpanded());
        if (node->IsExpanded() != wanted)
            Expand(node, code, false, false, false);
    }
    m_pTree->UpdateControls(true, false);
}
