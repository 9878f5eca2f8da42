/*
 * Makes a sheet page's window on request and gives the page hooks neutral defaults that a derived
 * page can override.
 */
#include "controls/sheet/CtrlBarSheetView.h"

#include "platform/ui/windows/WindowStyles.h"

IMPLEMENT_DYNCREATE(CCtrlBarSheetView, CBaseFormView)

CCtrlBarSheetView::CCtrlBarSheetView()
    : CCtrlBarSheetView(0)
{
}

CCtrlBarSheetView::CCtrlBarSheetView(UINT templateId)
    : CBaseFormView(templateId)
{
}

bool CCtrlBarSheetView::CreatePage(CWnd* sheet, const RECT& rect)
{
    if (!Create(nullptr, L"", WS_CHILD | WS_CLIPCHILDREN, rect, sheet, templateId, nullptr))
        return false;
    m_resize.Init(this, false, 100);
    m_resize.Attach(true);
    OnInitialUpdate();
    // Set last, so a page whose window could not be made stays marked as not created;
    // PostNcDestroy clears it again when the window goes.
    m_bCreated = true;
    return true;
}

int CCtrlBarSheetView::OnSetActive()
{
    return 1;
}

void CCtrlBarSheetView::OnKillActive() {}

void CCtrlBarSheetView::OnSheetDestroy() {}

BOOL CCtrlBarSheetView::OnQueryPage()
{
    return TRUE;
}

void CCtrlBarSheetView::GetPageSize(SIZE& size)
{
    size = SIZE{600, 600};
}

void CCtrlBarSheetView::PostNcDestroy()
{
    m_bCreated = false;
}
