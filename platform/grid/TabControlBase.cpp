/*
 * Owns the tab records and keeps the active index in step with them, leaving measuring, placing
 * and drawing to virtual methods. Create makes the window, then the array, then calls Initialize,
 * and tab operations need that array. Changes to the tabs go through the records first or
 * invalidate first, depending on whether the old or the new rectangles are needed. The records and
 * drawing objects are freed when the window is destroyed, or by the destructor if that has not
 * happened.
 */
#include "platform/grid/TabControlBase.h"

#include "platform/mfc/values/InvalidArgException.h"
#include "platform/mfc/WindowClasses.h"
#include "platform/ui/input/Cursor.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowStyles.h"

IMPLEMENT_DYNAMIC(SECTabControlBase, CWnd)

BEGIN_MESSAGE_MAP(SECTabControlBase, CWnd)
    ON_WM_DESTROY()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

SECTabControlBase::~SECTabControlBase()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
    // Usually a second pass after OnDestroy has freed everything; it does the work itself when no
    // window was ever made.
    FreeTabsAndDrawing();
}

BOOL SECTabControlBase::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    static const LPCTSTR tabClass = AfxRegisterWndClass(CS_DBLCLKS, Cursor::SystemCursor(IDC_ARROW));
    if (!CWnd::Create(tabClass, nullptr, style | WS_CHILD, rect, parent, id))
        return FALSE;
    // Made only once the window exists; until then GetTabCount answers 0, so messages sent during
    // creation find no tabs.
    m_pTabs = std::make_unique<CArray<SECTab*, SECTab*>>();
    Initialize(style);
    return TRUE;
}

SECTab* SECTabControlBase::CreateNewTab()
{
    return new SECTab;
}

SECTab* SECTabControlBase::AddTab(LPCTSTR label, void* client, void* extra, void* data)
{
    return InsertTab(GetTabCount(), label, client, extra, data);
}

SECTab* SECTabControlBase::InsertTab(int index, LPCTSTR label, void* client, void* extra, void* data)
{
    CArray<SECTab*, SECTab*>& tabs = Tabs();
    if (index < 0 || index > tabs.GetSize())
        AfxThrowInvalidArgException();
    // Held by the smart pointer until the array has the record, so an exception while inserting
    // does not leak it.
    std::unique_ptr<SECTab> made(CreateNewTab());
    made->m_strLabel = label;
    made->m_pClient = client;
    made->m_pExtra = extra;
    made->m_pData = data;
    made->m_bSelected = FALSE;
    tabs.InsertAt(index, made.get());
    SECTab* const tab = made.release();
    RecalcLayout();
    for (int after = index; after < GetTabCount(); ++after)
        InvalidateTab(after);
    return tab;
}

void SECTabControlBase::DeleteTab(int index)
{
    CArray<SECTab*, SECTab*>& tabs = Tabs();
    SECTab* const tab = tabs.GetAt(index);
    // Invalidated while the record still exists, because the rectangles are computed from the
    // records and the tabs after this one are about to shift.
    for (int after = index; after < GetTabCount(); ++after)
        InvalidateTab(after);
    tabs.RemoveAt(index);
    delete tab;
    if (m_bActiveTab) {
        // With tab 3 active, deleting tab 1 makes the index 2, deleting tab 3 leaves none active,
        // and deleting tab 5 changes nothing.
        if (index == m_nActiveTab) {
            m_bActiveTab = FALSE;
            m_nActiveTab = -1;
        } else if (index < m_nActiveTab) {
            --m_nActiveTab;
        }
    }
    RecalcLayout();
}

void SECTabControlBase::ActivateTab(int index)
{
    SetActiveTab(index);
}

void SECTabControlBase::SetActiveTab(int index)
{
    // The result is dropped on purpose: the call raises the exception for a bad index before any
    // state has changed.
    if (index != -1)
        GetTab(index);
    if (m_bActiveTab && index == m_nActiveTab)
        return;
    if (m_bActiveTab) {
        GetTab(m_nActiveTab).m_bSelected = FALSE;
        InvalidateTab(m_nActiveTab);
    }
    m_bActiveTab = index != -1;
    m_nActiveTab = index;
    if (m_bActiveTab) {
        GetTab(index).m_bSelected = TRUE;
        // Runs with the new index and selection already in place, so an override that asks for the
        // active tab gets this one.
        OnActivateTab(index);
        InvalidateTab(index);
        ScrollToTab(index);
    }
    RecalcLayout();
}

void SECTabControlBase::SelectTab(int index)
{
    SECTab& tab = GetTab(index);
    tab.m_bSelected = !tab.m_bSelected;
    InvalidateTab(index);
}

void SECTabControlBase::RenameTab(int index, LPCTSTR label)
{
    GetTab(index).m_strLabel = label;
    // The first pass covers the places the tabs leave, the second those they take after the
    // layout, since a label of another width shifts every tab behind it.
    for (int after = index; after < GetTabCount(); ++after)
        InvalidateTab(after);
    RecalcLayout();
    for (int after = index; after < GetTabCount(); ++after)
        InvalidateTab(after);
}

BOOL SECTabControlBase::GetTabInfo(
    int index, CString& label, BOOL& selected, void*& client, void*& extra, void*& data) const
{
    if (index < 0 || index >= GetTabCount())
        return FALSE;
    const SECTab& tab = GetTab(index);
    label = tab.m_strLabel;
    selected = tab.m_bSelected;
    client = tab.m_pClient;
    extra = tab.m_pExtra;
    data = tab.m_pData;
    return TRUE;
}

SECTab& SECTabControlBase::GetTab(int index) const
{
    return *Tabs().GetAt(index);
}

int SECTabControlBase::GetTabCount() const
{
    return m_pTabs ? static_cast<int>(m_pTabs->GetSize()) : 0;
}

// Leaves the caller's index untouched when no tab is active.
BOOL SECTabControlBase::GetActiveTab(int& index) const
{
    if (m_bActiveTab)
        index = m_nActiveTab;
    return m_bActiveTab;
}

void SECTabControlBase::OnActivateTab(int) {}

void SECTabControlBase::OnDestroy()
{
    FreeTabsAndDrawing();
    CWnd::OnDestroy();
}

BOOL SECTabControlBase::OnSetCursor(CWnd*, UINT, UINT)
{
    SetCursor(Cursor::SystemCursor(IDC_ARROW));
    // TRUE ends the handling of the message, so the arrow just set stays.
    return TRUE;
}

CArray<SECTab*, SECTab*>& SECTabControlBase::Tabs() const
{
    if (!m_pTabs)
        AfxThrowInvalidArgException();
    return *m_pTabs;
}

void SECTabControlBase::FreeTabsAndDrawing()
{
    if (m_pTabs) {
        // The array holds plain pointers, so the records must be deleted before it goes.
        for (INT_PTR index = 0; index < m_pTabs->GetSize(); ++index)
            delete m_pTabs->GetAt(index);
        m_pTabs.reset();
    }
    m_bActiveTab = FALSE;
    m_nActiveTab = -1;
    for (int state = 0; state < 3; ++state) {
        m_fonts[state].DeleteObject();
        m_pens[state].DeleteObject();
        m_brushes[state].DeleteObject();
    }
}
