#include "grid/reports/CellWarningTip.h"

#include "controls/TipBalloons.h"
#include "platform/grid/GridView.h"
#include "platform/ui/messages/MessagePump.h"

namespace {

constexpr UINT kCellWarningIcon = 20837;

}  // namespace

void ShowCellWarningTip(CGXGridView& grid, int autoHide)
{
    if (grid.GetWarningText().IsEmpty())
        return;
    // Keys typed after the refused one would land in a cell the user has not seen warned.
    CWnd* const focus = CWnd::GetFocus();
    if (focus != nullptr) {
        MSG pending;
        while (::PeekMessage(&pending, focus->m_hWnd, WM_KEYDOWN, WM_KEYLAST, PM_REMOVE)) {
        }
    }
    int row = -1;
    int column = -1;
    if (grid.GetCurrentCell(row, column) && grid.m_hWnd != nullptr) {
        grid.ScrollCellIntoView(row, column);
        CRect cell = grid.CalcRectFromRowCol(row, column);
        // The refused text goes from the cell before the balloon points at it.
        grid.InvalidateRect(&cell);
        grid.ClientToScreen(&cell);
        ShowTipAt(grid.GetWarningText(), POINT{(cell.left + cell.right) / 2, cell.bottom + 1}, autoHide, 0,
                  kCellWarningIcon, grid.m_hWnd, 0);
    }
    if (focus != nullptr && focus->m_hWnd != nullptr)
        focus->SetFocus();
}
