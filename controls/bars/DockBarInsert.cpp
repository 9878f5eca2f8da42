#include "controls/bars/DockBarInsert.h"

#include "controls/bars/CtrlBar.h"
#include "platform/mfc/DockBar.h"

void DockBarInsert(CDockBar* dockBar, CControlBar* bar, bool newRow)
{
    const auto& bars = dockBar->m_arrBars;
    for (INT_PTR index = 0; index < bars.GetSize(); ++index)
        if (bars[index] == bar)
            return;
    dockBar->AppendControlBar(bar, newRow);
    // At once, not only at the bar's next move: its strips and orientation follow the dock bar.
    if (auto* const resizable = dynamic_cast<CCtrlBar*>(bar))
        resizable->m_dockBarId = static_cast<UINT>(dockBar->GetDlgCtrlID());
}
