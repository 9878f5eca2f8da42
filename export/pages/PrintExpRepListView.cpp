#include "export/pages/PrintExpRepListView.h"

#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/DcMapping.h"
#include "platform/gdi/TextOutput.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/PrintInfo.h"
#include "platform/mfc/WaitCursor.h"
#include "reports/RepRow.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CPrintExpRepListView, CRepListView)

namespace {

constexpr int kTitleRow = 0;

// The screen's dots per inch, the grid's units.
CSize GridResolution()
{
    CDC screen;
    if (!screen.CreateCompatibleDC(nullptr))
        return CSize(96, 96);
    return CSize(screen.GetDeviceCaps(LOGPIXELSX), screen.GetDeviceCaps(LOGPIXELSY));
}

}  // namespace

CPrintExpRepListView::CPrintExpRepListView()
{
    m_printMode = true;
}

void CPrintExpRepListView::OnPrepareDC(CDC* dc, CPrintInfo* info)
{
    CRepListView::OnPrepareDC(dc, info);
    if (dc == nullptr || !dc->IsPrinting())
        return;
    const CSize grid = GridResolution();
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowExt(grid.cx, grid.cy);
    const int across = dc->GetDeviceCaps(LOGPIXELSX);
    const int down = dc->GetDeviceCaps(LOGPIXELSY);
    if (g_bRightToLeft) {
        dc->SetViewportExt(-across, down);
        dc->SetViewportOrg(dc->GetDeviceCaps(HORZRES), 0);
        dc->SetTextAlign(TA_RTLREADING | TA_RIGHT);
    } else {
        dc->SetViewportExt(across, down);
    }
}

void CPrintExpRepListView::OnPrintRect(CDC* dc, CPrintInfo* info)
{
    if (info->m_rectDraw == m_printRect)
        return;
    m_printRect = info->m_rectDraw;
    SetPrintRect(m_printRect);
    const CRect page = GetPrintRect(dc);
    MoveWindow(0, 0, page.Width() - 1, page.Height(), FALSE);
    if (CRepReport* const report = GetReport())
        SetReport(report);
}

bool CPrintExpRepListView::IsDetailRow(int gridRow) const
{
    return gridRow >= 0 && gridRow < static_cast<int>(m_detailRows.size()) && m_detailRows[static_cast<std::size_t>(gridRow)];
}

int CPrintExpRepListView::NextRowBreak(int first, int extent) const
{
    const int kit = GetNextRowBreak(first, extent);
    if (kit <= CRepReport::kFirstGridRow - 1 || kit > GetRowCount())
        return kit;
    int owner = kit;
    while (owner > first && IsDetailRow(owner))
        --owner;
    // A page of nothing but a row's details is split where the kit splits it.
    return owner > first ? owner : kit;
}

void CPrintExpRepListView::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    const CWaitCursor wait;
    m_rowBreaks.clear();
    m_colBreaks.clear();
    m_detailRows.assign(static_cast<std::size_t>(GetRowCount() + 1), false);
    if (const CRepReport* const report = GetReport()) {
        for (const auto& row : report->GetRows()) {
            if (row->rowType == CRepRow::kDetailRow && row->position >= 0 && row->position <= GetRowCount())
                m_detailRows[static_cast<std::size_t>(row->position)] = true;
        }
    }
    SetRedraw(FALSE);
    // The drawing and the context's mapping come back however the count ends.
    const struct CRestore {
        CPrintExpRepListView& view;
        CDC& dc;
        const int state = dc.SaveDC();
        ~CRestore()
        {
            dc.RestoreDC(state);
            view.SetRedraw(TRUE);
        }
    } restore{*this, *dc};
    OnPrepareDC(dc, info);
    OnPrintRect(dc, info);
    const CRect page = GetPrintRect(dc);
    for (int col = GetCells().GetFrozenCols() + 1; col <= GetColCount(); col = GetNextColBreak(col, page.Width()))
        m_colBreaks.push_back(col);
    m_colBreaks.push_back(GetColCount() + 1);
    const int firstRow = GetCells().GetFrozenRows() + 1;
    for (int row = firstRow; row <= GetRowCount(); row = NextRowBreak(row, page.Height()))
        m_rowBreaks.push_back(row);
    // A report without rows prints its title and captions on a page of its own.
    if (m_rowBreaks.empty())
        m_rowBreaks.push_back(firstRow);
    m_rowBreaks.push_back(std::max(GetRowCount(), firstRow) + 1);
    const UINT pages = static_cast<UINT>((m_rowBreaks.size() - 1) * (m_colBreaks.size() - 1));
    info->SetMaxPage(pages);
    info->m_strPageDesc.Format(L" / %u", pages);
}

void CPrintExpRepListView::OnPrint(CDC* dc, CPrintInfo* info)
{
    const std::size_t rowPages = m_rowBreaks.size() - 1;
    const std::size_t index = info->m_nCurPage - 1;
    if (rowPages == 0 || index >= rowPages * (m_colBreaks.size() - 1))
        return;
    const std::size_t down = index % rowPages;
    const std::size_t across = index / rowPages;
    const int left = m_colBreaks[across];
    const int right = m_colBreaks[across + 1] - 1;
    PrintRange(dc, CGXRange(0, left, GetCells().GetFrozenRows(), right));
    if (m_rowBreaks[down] <= GetRowCount())
        PrintRange(dc, CGXRange(m_rowBreaks[down], left, m_rowBreaks[down + 1] - 1, right));
}

void CPrintExpRepListView::SetTitleText(const CString& title)
{
    GetCells().SetValue(kTitleRow, CRepReport::kMarkGridColumn, title);
}
