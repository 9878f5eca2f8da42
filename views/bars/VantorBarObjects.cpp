#include "views/bars/VantorBarObjects.h"

#include "controls/tree/CtrlTree.h"
#include "views/bars/VantorBarObjectsTree.h"

BEGIN_MESSAGE_MAP(CVantorBarObjects, CWnd)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CVantorBarObjects::CVantorBarObjects(CVantorView& view) : m_treeBar(std::make_unique<CVantorBarObjectsTree>(view)) {}

CVantorBarObjects::~CVantorBarObjects()
{
    // The tree bar's window goes before the bar it belongs to.
    if (m_treeBar->m_hWnd != nullptr)
        m_treeBar->DestroyWindow();
    if (m_hWnd != nullptr)
        DestroyWindow();
}

bool CVantorBarObjects::Create(CWnd& parent, DWORD style)
{
    if (CreateEx(0, nullptr, L"", style | WS_CLIPCHILDREN, 0, 0, 0, 0, parent.m_hWnd, nullptr) == FALSE)
        return false;
    return m_treeBar->CreateInParent(*this);
}

void CVantorBarObjects::OnSize(UINT, int cx, int cy)
{
    if (m_treeBar->m_hWnd != nullptr)
        m_treeBar->MoveWindow(0, 0, cx, cy);
}

void CVantorBarObjects::SetEditingMode(bool on)
{
    m_treeBar->SetEditMode(on);
}

CWnd* CVantorBarObjects::GetFocusControl()
{
    return m_treeBar->m_hWnd != nullptr ? &m_treeBar->GetTree() : nullptr;
}

bool CVantorBarObjects::ShowsResourceKind() const
{
    return m_treeBar->IsKindMode();
}

int CVantorBarObjects::GetRememberedKind() const
{
    return m_treeBar->GetShownKind();
}

UINT CVantorBarObjects::GetRememberedPage() const
{
    return static_cast<UINT>(m_treeBar->GetShownSpecialList());
}

void CVantorBarObjects::ShowKind(int kind)
{
    m_treeBar->ShowKind(kind);
}

void CVantorBarObjects::ShowPage(UINT phrase)
{
    m_treeBar->ShowSpecialList(static_cast<int>(phrase));
}

void CVantorBarObjects::RevealPropertyDefinitions(int)
{
    ShowPage(kPageProperties);
}

void CVantorBarObjects::RebuildTree()
{
    m_treeBar->FillTree();
}

void CVantorBarObjects::SelectFirstItem()
{
    CCtrlTree& tree = m_treeBar->GetTree();
    if (HTREEITEM first = tree.m_hWnd != nullptr ? tree.GetRootItem() : nullptr)
        tree.SelectItem(first, 0, true, false, true, true);
}

void CVantorBarObjects::AnnounceSelection()
{
    CCtrlTree& tree = m_treeBar->GetTree();
    if (tree.m_hWnd != nullptr)
        tree.NotifySelChanged();
}

void CVantorBarObjects::OnChangeApplied()
{
    m_treeBar->OnDocumentChanged();
    if (m_availabilityMode)
        m_treeBar->UpdateStates(nullptr, true);
}

void CVantorBarObjects::OnSelectionChanged(CVantorView*, CSchedBrowse*, CSchedFilter* filter, CSchedCellPtr*)
{
    if (filter != nullptr)
        m_selectionFilter = *filter;
    if (m_availabilityMode)
        m_treeBar->UpdateStates(nullptr, false);
}

void CVantorBarObjects::OnAvailabilityToggle()
{
    m_availabilityMode = !m_availabilityMode;
    if (m_availabilityMode)
        m_treeBar->UpdateStates(nullptr, true);
    else
        m_treeBar->FillTree();
}

std::unique_ptr<CVantorObjectsPane> MakeVantorBarObjects(CVantorView& view)
{
    return std::make_unique<CVantorBarObjects>(view);
}
