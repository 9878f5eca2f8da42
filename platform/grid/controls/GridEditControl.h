#pragma once
// The grid kit's edit control: a static control whose current cell is edited in an "Edit" window
// (CGXEditWindow), made once per control as a child of the grid's window. Editing starts on a
// character typed on the current cell (the edit then holds that character), on F2 and on a press
// on the cell that was already current (the edit then holds the cell's value); the grid's start
// hook may refuse it. The edit lies over the cell's text rectangle with the style's font at the
// zoom, its interior colour, its alignment and its maximum length, read-only for a read-only
// control, cell or grid. Each change of the text reaches the grid's change hook; Enter stores the
// text through the grid's store path, Escape ends the editing with the cell's value unchanged,
// and a move of the current cell or the focus going to a window outside the grid stores first.

#include "platform/grid/controls/GridStatic.h"

#include <memory>

class CGXEditWindow;
class CWnd;

class CGXEditControl : public CGXStatic {
    DECLARE_DYNAMIC(CGXEditControl)

public:
    explicit CGXEditControl(CGXGridCore* grid, UINT editId = 0);
    ~CGXEditControl() override;

    BOOL OnLButtonDown(int row, int col, UINT flags, CPoint point, bool wasCurrent) override;
    BOOL OnKeyDown(int row, int col, UINT key, UINT flags) override;
    BOOL OnChar(int row, int col, UINT character) override;
    // The edit's text while the control is active, the cell's value otherwise.
    CString GetCurrentText(int row, int col) const override;
    BOOL Store(int row, int col) override;
    void Hide() override;

    // The edit window's, null before the first editing.
    CGXEditWindow* GetEditWindow() const { return m_edit.get(); }

    // What the edit window hands on: TRUE when the control took the key.
    virtual BOOL OnEditKey(UINT key);
    // A key pressed with Alt; the edit's own by default.
    virtual BOOL OnEditSysKey(UINT key);
    // A character that the edit window put in; nothing more by default.
    virtual void OnEditCharTyped(UINT character);
    void OnEditChanged();
    virtual void OnEditFocusLost(CWnd* next);

protected:
    // Shows the edit over the cell with the text, the caret at its end; FALSE when the grid's hook
    // refused or the window could not be made.
    virtual BOOL StartEditing(int row, int col, const CString& text);
    // The cell that the edit was last shown over.
    int GetEditRow() const { return m_row; }
    int GetEditCol() const { return m_col; }

private:
    bool MakeWindow();

    UINT m_editId;
    std::unique_ptr<CGXEditWindow> m_edit;
    int m_row = -1;
    int m_col = -1;
};
