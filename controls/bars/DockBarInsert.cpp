#include "controls/bars/DockBarInsert.h"

#include "controls/bars/CtrlBar.h"
#include "platform/mfc/DockBar.h"

void DockBarInsert(CDockBar* dockBar, CCtrlBar* bar, bool newRow)
{
    auto& bars = dockBar->m_arrBars;
    for (INT_PTR index = 0; index < bars.GetSize(); ++index)
        if (bars[index] == bar)
            return;
    // A bar listed in two dock bars would be laid out by both.
    if (bar->m_pDockBar != nullptr)
        bar->m_pDockBar->RemoveControlBar(bar);
    if (bars.GetSize() == 0 || bars[0] != nullptr)
        bars.InsertAt(0, nullptr);
    const bool empty = bars.GetSize() == 1;
    if (empty || bars[bars.GetSize() - 1] != nullptr)
        bars.Add(nullptr);
    if (newRow && !empty)
        bars.Add(nullptr);
    bars.InsertAt(bars.GetSize() - 1, bar);
    if (::GetParent(bar->m_hWnd) != dockBar->m_hWnd)
        bar->SetParent(dockBar);
    bar->m_pDockBar = dockBar;
    bar->m_dockBarId = static_cast<UINT>(dockBar->GetDlgCtrlID());
    bar->m_dwStyle = (bar->m_dwStyle & ~CBRS_ALIGN_ANY) | (dockBar->m_dwStyle & CBRS_ALIGN_ANY);
}
