#pragma once
// The grid kit's grid core, which a grid view carries and the lists derive from: cells and styles
// (CGXGridCoreStyles), sizes and geometry (CGXGridCoreGeometry), the selection and the current
// cell (CGXGridCoreSelection), the user's selection by mouse and keys (CGXGridCoreUserSelection),
// the drawing (CGXGridCoreDrawing), the scroll bars (CGXGridCoreScrolling), the other window
// messages (CGXGridCoreMessages).
// A grid replaces or extends the virtual operations of each layer. Each cell is drawn by its cell
// control (CGXControl), which also sees the presses on the cell and the keys while it is current.

#include "platform/grid/GridCoreMessages.h"
#include "platform/grid/controls/GridControlRegistry.h"

class CGXGridCore : public CGXGridCoreMessages {
public:
    // The one store of a text into a cell, for typed and pasted texts alike: IsCellEditable first,
    // whose refusal skips the store and answers TRUE as if done; then the value; then
    // OnCellTextStored, with the flags as given. FALSE, storing nothing, outside the grid or under
    // the parameter object's read-only lock. A hook that throws leaves the cell as it was.
    BOOL StoreCellText(int row, int col, const CString& text, UINT flags = 0, UINT redraw = kGridInvalidate);

    // The core owns the control from then on (CGXControlRegistry); kGridControl... options.
    void RegisterControl(UINT id, std::unique_ptr<CGXControl> control, UINT options, const CString& name = CString());
    CGXControlRegistry& GetControls() { return m_controls; }
    CGXControl& GetControl(int row, int col) const;

    BOOL OnGridLButtonDown(UINT flags, CPoint point) override;
    BOOL ProcessKeys(UINT message, WPARAM key, LPARAM keyData) override;
    // A character typed on the grid (WM_CHAR), which the current cell's control may take.
    BOOL ProcessChar(UINT character);
    // The current cell's edit stores first (TransferCurrentCell).
    BOOL SetCurrentCell(int row, int col, UINT flags = kGridCellScrollIntoView) override;
    // Ends the current cell's editing: the end hook, then, with save, the control's validation and
    // store of a modified text; the control hides and a validation's warning shows. TRUE when
    // nothing was being edited or the store took.
    BOOL TransferCurrentCell(bool save = true);
    // A text that a control's refused validation leaves for the current cell.
    void SetWarningText(const CString& text) { m_warningText = text; }
    const CString& GetWarningText() const { return m_warningText; }
    // Shows the warning text to the user once an edit ended, then clears it; the kit itself shows
    // nothing.
    virtual void DisplayWarningText();
    // The window that the controls' own windows are children of; null without one.
    virtual CWnd* GetGridWnd() { return nullptr; }

    // The editing hooks, run by the controls: editing a cell starts (FALSE refuses it), its
    // edited text changed (after the control's own handling), its editing ends.
    virtual BOOL OnStartEditing(int row, int col);
    virtual void OnModifyCell(int row, int col);
    virtual BOOL OnEndEditing(int row, int col);

protected:
    // Refuses a cell whose style is read-only.
    virtual BOOL IsCellEditable(int row, int col, const CString& text, UINT flags, const CGXStyle& style);
    virtual void OnCellTextStored(int row, int col, const CString& text, UINT flags, const CGXStyle& style);
    void DrawCellValue(CDC* dc, int row, int col, const CRect& inner, const CGXStyle& style) override;

private:
    CGXControlRegistry m_controls{*this};
    CString m_warningText;
};
