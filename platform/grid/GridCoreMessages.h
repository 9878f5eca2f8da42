#pragma once
// The grid core's handlers of the window messages that the grid view passes on beside the mouse,
// the keys and the scroll bars: activation by the mouse, the dialog code, the cursor, the focus
// and the size. A grid replaces or extends each.

#include "platform/grid/GridCoreScrolling.h"

class CGXGridCoreMessages : public CGXGridCoreScrolling {
public:
    // TRUE when the grid took the activation, with the answer to give; FALSE leaves it to the
    // framework's view.
    virtual BOOL OnGridMouseActivate(UINT hitTest, UINT message, int& answer);
    // What WM_GETDLGCODE answers: the arrows and the characters.
    virtual UINT OnGridGetDlgCode();
    // With the pointer at the point of the grid's coordinates; TRUE when the grid set the cursor:
    // the sizing cursors over the borders of headers.
    virtual BOOL OnGridSetCursor(UINT hitTest, UINT message, CPoint point);
    // The frame of the current cell may show only while the grid has the focus.
    virtual void OnGridSetFocus();
    virtual void OnGridKillFocus();
    // The bars are set again and every cell shows anew.
    virtual void OnGridSize();

private:
    void RedrawCurrentCell();
};
