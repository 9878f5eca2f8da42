#pragma once
// The grid kit's cell control: the base of every control that draws, measures and edits the cells
// whose style names it by control id. The grid core owns its registered controls
// (CGXControlRegistry) and hands each cell to its control; the defaults here draw the background,
// then the control's text of the value through the grid's text routine.

#include "platform/grid/GridStyle.h"
#include "platform/mfc/runtime/Object.h"
#include "platform/mfc/values/Rect.h"

class CDC;
class CGXGridCore;

class CGXControl : public CObject {
    DECLARE_DYNAMIC(CGXControl)

public:
    explicit CGXControl(CGXGridCore* grid);
    ~CGXControl() override;
    CGXControl(const CGXControl&) = delete;
    CGXControl& operator=(const CGXControl&) = delete;

    CGXGridCore* Grid() const { return m_grid; }

    // The content of the cell in its rectangle (the cell less its borders): the background, then
    // the control's text.
    virtual void Draw(CDC* dc, const CRect& rect, int row, int col, const CGXStyle& style);
    // The room the content needs, margins and borders added: the text on one line, or, with
    // vertical, the height of the text wrapped in the width given by the cell's column.
    virtual CSize CalcSize(CDC* dc, int row, int col, const CGXStyle& style, bool vertical);
    // Where the text lies: the rectangle (by default the cell's, less its borders) less the
    // margins. Without a style, the grid's style of the cell.
    virtual CRect GetTextRect(int row, int col, const CRect* rect = nullptr, const CGXStyle* style = nullptr);
    // A content's size with the margins and the borders that the style draws added.
    virtual CSize AddBorderSize(CSize content, const CGXStyle& style);
    // The grid's painting of the style's interior, which leaves a hollow one alone.
    virtual void DrawBackground(CDC* dc, const CRect& rect, const CGXStyle& style, bool erase);
    // The text that the control shows for the value (the style's, unless one is given): the value
    // itself by default. TRUE when there is a text to show.
    virtual bool GetControlText(CString& text, int row, int col, const CString* value, const CGXStyle& style);

    // TRUE refuses editing: a read-only control, a read-only cell or the grid's read-only lock.
    bool IsReadOnlyCell(int row, int col) const;
    void SetReadOnly(bool readOnly) { m_bReadOnly = readOnly; }
    bool IsActive() const { return m_bActive; }
    void SetActive(bool active) { m_bActive = active; }
    bool IsModified() const { return m_bModified; }
    void SetModified(bool modified) { m_bModified = modified; }

    // The text stored into the cell through the grid's one store path, which refreshes it.
    virtual BOOL SetCurrentText(int row, int col, const CString& text);
    // What the cell holds for the control: its stored value.
    virtual CString GetCurrentText(int row, int col) const;
    // The control's own part of the cell was pressed; nothing by default.
    virtual void OnClickedButton(int row, int col);

    // A press on a cell of this control, after the grid made it current (wasCurrent when it was
    // already), at the point of the grid's coordinates; a key (WM_KEYDOWN's key and flags) or a
    // character while the cell is current. TRUE when the control took it, which keeps it from the
    // grid.
    virtual BOOL OnLButtonDown(int row, int col, UINT flags, CPoint point, bool wasCurrent);
    virtual BOOL OnKeyDown(int row, int col, UINT key, UINT flags);
    // A key pressed with Alt (WM_SYSKEYDOWN's); the system's by default.
    virtual BOOL OnSysKeyDown(int row, int col, UINT key, UINT flags);
    virtual BOOL OnChar(int row, int col, UINT character);
    // Whether the control's text may go into the cell; TRUE by default.
    virtual BOOL ValidateControl(int row, int col);
    // The edited text goes into the cell (SetCurrentText); TRUE by default, with nothing edited.
    virtual BOOL Store(int row, int col);
    // The control's own windows go when the cell stops being edited.
    virtual void Hide();

protected:
    // The margins between the text and the rectangle, each side.
    static constexpr int kMarginX = 2;
    static constexpr int kMarginY = 1;

private:
    CGXGridCore* m_grid;
    bool m_bReadOnly = false;
    bool m_bActive = false;
    bool m_bModified = false;
};
