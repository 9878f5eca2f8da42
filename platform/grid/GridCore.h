#pragma once
// The grid kit's grid core, which a grid view carries and the lists derive from: cells and styles
// (CGXGridCoreStyles), sizes and geometry (CGXGridCoreGeometry), the selection and the current
// cell (CGXGridCoreSelection), the user's selection by mouse and keys (CGXGridCoreUserSelection),
// the drawing (CGXGridCoreDrawing), the scroll bars (CGXGridCoreScrolling), the other window
// messages (CGXGridCoreMessages).
// A grid replaces or extends the virtual operations of each layer.

#include "platform/grid/GridCoreMessages.h"

class CGXGridCore : public CGXGridCoreMessages {
public:
    // The one store of a text into a cell, for typed and pasted texts alike: IsCellEditable first,
    // whose refusal skips the store and answers TRUE as if done; then the value; then
    // OnCellTextStored, with the flags as given. FALSE, storing nothing, outside the grid or under
    // the parameter object's read-only lock. A hook that throws leaves the cell as it was.
    BOOL StoreCellText(int row, int col, const CString& text, UINT flags = 0, UINT redraw = kGridInvalidate);

protected:
    // Refuses a cell whose style is read-only.
    virtual BOOL IsCellEditable(int row, int col, const CString& text, UINT flags, const CGXStyle& style);
    virtual void OnCellTextStored(int row, int col, const CString& text, UINT flags, const CGXStyle& style);
};
