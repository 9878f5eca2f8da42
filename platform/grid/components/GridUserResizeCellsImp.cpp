#include "platform/grid/components/GridUserResizeCellsImp.h"

#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/WindowMessages.h"

#include <algorithm>

BOOL CGXGridUserResizeCellsImp::OnGridLButtonDown(UINT flags, CPoint point)
{
    int row = -1;
    int col = -1;
    const GridHit hit = HitTest(point, row, col);
    if (hit != GridHit::rowBorder && hit != GridHit::colBorder)
        return CGXGridPrintImp::OnGridLButtonDown(flags, point);
    const bool rows = hit == GridHit::rowBorder;
    const int line = rows ? row : col;
    if (!OnStartResize(rows, line))
        return TRUE;
    const CRect rect = CalcRectFromRowCol(row, col);
    m_resizing = Resizing{rows, line, rows ? rect.top : rect.left, rows ? rect.Height() : rect.Width()};
    return TRUE;
}

BOOL CGXGridUserResizeCellsImp::OnGridMouseMove(UINT flags, CPoint point)
{
    if (!m_resizing)
        return CGXGridPrintImp::OnGridMouseMove(flags, point);
    m_resizing->size = std::max(0, (m_resizing->rows ? point.y : point.x) - m_resizing->start);
    return TRUE;
}

BOOL CGXGridUserResizeCellsImp::OnGridLButtonUp(UINT flags, CPoint point)
{
    if (!m_resizing)
        return CGXGridPrintImp::OnGridLButtonUp(flags, point);
    OnGridMouseMove(flags, point);
    const Resizing done = *m_resizing;
    m_resizing.reset();
    const int size = done.size * 100 / GetZoom();
    if (done.rows)
        SetRowHeight(done.line, done.line, size);
    else
        SetColWidth(done.line, done.line, size);
    OnEndResize(done.rows, done.line, size);
    return TRUE;
}

BOOL CGXGridUserResizeCellsImp::ProcessKeys(UINT message, WPARAM key, LPARAM keyData)
{
    if (!m_resizing)
        return CGXGridPrintImp::ProcessKeys(message, key, keyData);
    if (message == WM_KEYDOWN && key == VK_ESCAPE) {
        const Resizing cancelled = *m_resizing;
        m_resizing.reset();
        OnCancelResize(cancelled.rows, cancelled.line);
    }
    return TRUE;
}

BOOL CGXGridUserResizeCellsImp::SetZoom(int percent, UINT redraw)
{
    if (!CGXGridPrintImp::SetZoom(percent, redraw))
        return FALSE;
    OnZoomChanged();
    return TRUE;
}
