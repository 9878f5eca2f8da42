// The dialog's Contents and Columns pages: the options' own pages in their print and export mode, on
// the working copies of the current set's cell contents and report columns.

#include "export/PrintExpDlg.h"

#include "options/dialog/OptPageContents.h"
#include "options/dialog/OptPageReportColumns.h"
#include "options/export/OptExports.h"
#include "vocabulary/PhraseLookup.h"

void CPrintExpDlg::AddOptionPages()
{
    m_contentsPage = new COptPageContents(COptPageContents::kPrintExport, &m_options);
    m_sheet.AddPage(m_contentsPage, GetPhrase(COptPageContents::kTitlePhrase),
                    GetPhraseImage(COptPageContents::kTitlePhrase, 0), 0, 0);
    m_columnsPage = new COptPageReportColumns(COptPageReportColumns::kPrintExport, &m_options);
    m_sheet.AddPage(m_columnsPage, GetPhrase(COptPageReportColumns::kTitlePhrase),
                    GetPhraseImage(COptPageReportColumns::kTitlePhrase, 0), 0, 0);
}

void CPrintExpDlg::UpdateOptionPages(const PageVisibility& shown)
{
    if (m_contentsPage != nullptr)
        m_sheet.HidePage(m_contentsPage, !shown.contents);
    if (m_columnsPage != nullptr)
        m_sheet.HidePage(m_columnsPage, !shown.columns);
}

void CPrintExpDlg::ReloadOptionPages(CCtrlBarSheetView* active)
{
    const COptExport& set = Sets().GetActive();
    if (m_contentsPage != nullptr) {
        m_contentsPage->m_reloadPending = true;
        m_contentsPage->m_printsChanges = set.m_changes;
    }
    if (m_columnsPage != nullptr)
        m_columnsPage->m_reloadPending = true;
    // A page the new set has no formats for gives way to the Settings page.
    if (active != nullptr && active == m_contentsPage) {
        m_contentsPage->ReloadOptions();
        if (!set.m_specialCellOptions)
            m_sheet.SetActivePage(0);
    } else if (active != nullptr && active == m_columnsPage) {
        m_columnsPage->Reload();
        if (!set.m_specialColumnOptions)
            m_sheet.SetActivePage(0);
    }
}

void CPrintExpDlg::ApplyOptionPages(CCtrlBarSheetView* page)
{
    COptExport& set = Sets().GetActive();
    if (m_contentsPage != nullptr && (page == nullptr || page == m_contentsPage) && !m_contentsPage->m_reloadPending)
        set.m_viewSettings = m_contentsPage->GetViewSettings();
    if (m_columnsPage != nullptr && (page == nullptr || page == m_columnsPage) && !m_columnsPage->m_reloadPending)
        set.m_reportsOptions = m_columnsPage->GetBlock();
}
