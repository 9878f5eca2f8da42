#pragma once
// The one-line field of a drop: its text and drop button, or in caption mode a caption button over
// its parent's background. A click opens or closes the drop's popup and the wheel steps the current
// page's value. The highlight lights at once as the mouse comes over and fades out after it leaves;
// the field holds the capture while the mouse is over it, so that it sees it leave.

#include "graphics/GrfxButton.h"
#include "platform/mfc/values/Rect.h"
#include "platform/mfc/Wnd.h"

class CCtrlDrop;
class CGrfxDC;

class CCtrlDropUp : public CWnd {
    DECLARE_DYNAMIC(CCtrlDropUp)

public:
    explicit CCtrlDropUp(CCtrlDrop* owner) : m_pOwner(owner) {}

    // Where a click opens the popup, in client coordinates: the caption button's face in caption
    // mode, else the whole field.
    CRect GetActiveRect() const;
    // The hover state at the cursor's place, as a move there would leave it.
    void UpdateHover();
    // Owner's or parent's: who hears of the drop.
    HWND GetNotifyWindow() const;

    CCtrlDrop* m_pOwner;
    bool m_bHot = false;
    bool m_bHotButton = false;
    bool m_bCaptionMode = false;
    bool m_bNoHover = false;
    CGrfxButton m_button{this};  // the face in caption mode
    int m_nFade = 0;             // 0 to 10
    CRect m_rcDropButton;        // as last painted

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint screenPoint);
    void OnEnable(BOOL enable);
    LRESULT OnFadeStep(WPARAM element, LPARAM value);
    LRESULT OnTipQuery(WPARAM tool, LPARAM point);

    DECLARE_MESSAGE_MAP()

private:
    void Repaint();
    // Opens a closed popup and closes an open one, for a press in the active area.
    void Toggle(CPoint point);
    void PaintCaptionMode(CGrfxDC& dc, const CRect& client);
    void PaintParentBackground(CGrfxDC& dc, const CRect& client);
    void PaintNormal(CGrfxDC& dc, CRect rect);
    CString DisplayText() const;
};
