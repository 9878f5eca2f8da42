#pragma once
// A view that is a control of another window class: the control paints and handles itself, the
// view object joining its document and frame as any view does.

#include "platform/mfc/values/String.h"
#include "platform/mfc/View.h"

class CCtrlView : public CView {
    DECLARE_DYNAMIC(CCtrlView)

public:
    CCtrlView(LPCTSTR className, DWORD defaultStyle);

    // The control is made of its own class and subclassed once made, so its creation messages go
    // to the control alone; the view then joins the context's document.
    BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
        CCreateContext* context = nullptr) override;
    // The control draws itself: painting never comes here.
    void OnDraw(CDC* dc) override;

protected:
    void OnPaint();

    CString m_strClass;
    DWORD m_dwDefaultStyle;

    DECLARE_MESSAGE_MAP()
};
