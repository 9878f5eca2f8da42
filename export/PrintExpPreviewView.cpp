#include "export/PrintExpPreviewView.h"

#include "controls/sheet/CtrlBarSheet.h"
#include "export/PrintExpDlg.h"
#include "export/PrintExpSettingsView.h"
#include "export/pages/PrintExpTitlesView.h"
#include "platform/ui/windows/WindowStyles.h"

BEGIN_MESSAGE_MAP(CPrintExpPreviewView, CCtrlBarSheetView)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CPrintExpPreviewView::CPrintExpPreviewView(CPrintExpDlg& dialog)
    : CCtrlBarSheetView(kTemplate)
    , m_dialog(dialog)
{
}

void CPrintExpPreviewView::OnInitialUpdate()
{
    CCtrlBarSheetView::OnInitialUpdate();
    CRect client;
    GetClientRect(&client);
    CVSPrinter8& control = m_dialog.GetPrintControl();
    if (control.m_hWnd == nullptr)
        control.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 0, 0), this, kPrintControlId);
    if (control.m_hWnd != nullptr)
        control.MoveWindow(1, 1, client.Width() - 2, client.Height() - 2);
    m_idealSize = client.Size();
}

void CPrintExpPreviewView::OnSize(UINT type, int cx, int cy)
{
    CCtrlBarSheetView::OnSize(type, cx, cy);
    CVSPrinter8& control = m_dialog.GetPrintControl();
    if (control.m_hWnd != nullptr)
        control.MoveWindow(2, 1, cx - 4, cy - 2);
}

void CPrintExpPreviewView::GetPageSize(SIZE& size)
{
    if (m_idealSize.cx > 0)
        size = m_idealSize;
    else
        CCtrlBarSheetView::GetPageSize(size);
}

bool CPrintExpPreviewView::GeneratePreview(bool* pagesMade)
{
    if (CPrintExpTitlesView* titles = m_dialog.GetTitlesPage(); titles != nullptr && titles->NeedsReload())
        titles->LoadSettings();
    CRect anchor;
    if (auto* sheet = dynamic_cast<CCtrlBarSheet*>(GetParent()); sheet != nullptr && sheet->MainList().m_hWnd != nullptr)
        anchor = sheet->MainList().GetItemScreenRect(m_nSideEntry);
    m_dialog.StartWait(true, anchor);
    const bool done = m_dialog.RunExport(true, pagesMade);
    m_dialog.StopWait();
    return done;
}

bool CPrintExpPreviewView::CanActivate()
{
    const CPrintExpSettingsView* settings = m_dialog.GetSettingsPage();
    if (settings == nullptr || !settings->IsSetUp())
        return true;
    m_dialog.ApplyPages(nullptr);
    bool pagesMade = false;
    return GeneratePreview(&pagesMade) && pagesMade;
}
