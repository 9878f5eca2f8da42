#include "grid/cell/GridBase.h"

#include "platform/ui/dialogs/DialogNavigation.h"

UINT CGridBase::OnGetDlgCode()
{
    return static_cast<UINT>(DLGC_WANTARROWS | DLGC_WANTCHARS);
}

int CGridBase::GetRowsExtra(int first, int last, bool withGridLine) const
{
    int sum = 0;
    for (int row = first; row <= last; ++row)
        sum += GetRowExtra(row, withGridLine);
    return sum;
}

int CGridBase::GetColsExtra(int first, int last, bool withGridLine) const
{
    int sum = 0;
    for (int col = first; col <= last; ++col)
        sum += GetColExtra(col, withGridLine);
    return sum;
}

void CGridBase::SetCellPending(const CGridRowCol& cell, bool pending)
{
    if (pending)
        m_pendingCells.SetAt(cell, 1);
    else
        m_pendingCells.RemoveKey(cell);
}
