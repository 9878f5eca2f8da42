/*
 * Gives the grid's default answers to window messages: activation is left to the framework, a
 * change of focus redraws just the current cell, and a new size updates the scroll bars before
 * everything is redrawn.
 */
#include "platform/grid/GridCoreMessages.h"

#include "platform/ui/input/Cursor.h"
#include "platform/ui/dialogs/DialogNavigation.h"
#include "platform/ui/input/HitTest.h"

BOOL CGXGridCoreMessages::OnGridMouseActivate(UINT, UINT, int&)
{
    return FALSE;
}

UINT CGXGridCoreMessages::OnGridGetDlgCode()
{
    return static_cast<UINT>(DLGC_WANTARROWS | DLGC_WANTCHARS);
}

BOOL CGXGridCoreMessages::OnGridSetCursor(UINT hitTest, UINT, CPoint point)
{
    // Scroll bars and window borders keep their own cursors, and the point is looked up only
    // inside the client area.
    if (hitTest != HTCLIENT)
        return FALSE;
    int row = -1;
    int col = -1;
    const GridHit hit = HitTest(point, row, col);
    if (hit != GridHit::rowBorder && hit != GridHit::colBorder)
        return FALSE;
    ::SetCursor(::LoadCursorW(nullptr, hit == GridHit::rowBorder ? IDC_SIZENS : IDC_SIZEWE));
    return TRUE;
}

void CGXGridCoreMessages::RedrawCurrentCell()
{
    // Without a current cell there is nothing to redraw.
    if (int row = -1, col = -1; GetCurrentCell(row, col))
        RedrawRange(CGXRange(row, col), kGridInvalidate);
}

void CGXGridCoreMessages::OnGridSetFocus()
{
    RedrawCurrentCell();
}

void CGXGridCoreMessages::OnGridKillFocus()
{
    RedrawCurrentCell();
}

void CGXGridCoreMessages::OnGridSize()
{
    UpdateScrollbars();
    RedrawRange(CGXRange::Table(), kGridInvalidate);
}
