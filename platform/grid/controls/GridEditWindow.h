#pragma once
// The window of an edit control's cell: an "Edit" child of the grid's window that hands Enter,
// Escape, its changes, its colour and the loss of its focus to its control (CGXEditControl).

#include "platform/mfc/GdiObject.h"
#include "platform/mfc/controls/Edit.h"

class CGXEditControl;

class CGXEditWindow : public CEdit {
public:
    explicit CGXEditWindow(CGXEditControl& control);

    // The colour the edit is drawn on; CLR_INVALID leaves it to the edit.
    void SetBackground(COLORREF colour);

protected:
    void OnKeyDown(UINT key, UINT repeats, UINT flags);
    void OnSysKeyDown(UINT key, UINT repeats, UINT flags);
    void OnChar(UINT character, UINT repeats, UINT flags);
    void OnKillFocus(CWnd* next);
    UINT OnGetDlgCode();
    void OnChanged();
    HBRUSH CtlColor(CDC* dc, UINT ctlColor);

    DECLARE_MESSAGE_MAP()

private:
    CGXEditControl& m_control;
    CBrush m_background;
    COLORREF m_colour = CLR_INVALID;
};
