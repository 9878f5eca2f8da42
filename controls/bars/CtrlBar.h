#pragma once
// The program's resizable bar: the panes of the main window. Its top strip carries three dots as
// a splitter handle, and it knows whether the keyboard focus is inside it.

#include "controls/bars/CtrlBarBaseG.h"

class CCtrlBar : public CCtrlBarBaseG {
    DECLARE_DYNAMIC(CCtrlBar)

public:
    explicit CCtrlBar(UINT controlId = static_cast<UINT>(-1)) : CCtrlBarBaseG(controlId) {}

    void PaintNonClient(CDC* dc, CRect rect) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

    bool m_active = false;

protected:
    int OnSetText(LPCTSTR text);

    DECLARE_MESSAGE_MAP()

private:
    void RepaintNonClient();
};
