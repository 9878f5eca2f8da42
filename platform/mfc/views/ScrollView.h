#pragma once
// A view whose contents may be larger than its client area. The window's own bars (ScrollBars.h)
// show while the total size overflows the client area, each with the visible part as its page, and
// are set again as the view is sized; the position they keep shifts the viewport origin of the
// contexts that the view prepares, so that OnDraw draws the whole contents at their own
// coordinates. MM_TEXT only: logical units are pixels.

#include "platform/gdi/DcMapping.h"
#include "platform/mfc/values/Rect.h"
#include "platform/mfc/View.h"

class CScrollView : public CView {
    DECLARE_DYNAMIC(CScrollView)

public:
    static constexpr SIZE sizeDefault{0, 0};

    // A page of 0 scrolls a tenth of the total size, a line of 0 a tenth of the page.
    void SetScrollSizes(int mapMode, SIZE total, const SIZE& page = sizeDefault, const SIZE& line = sizeDefault);
    CSize GetTotalSize() const { return m_totalLog; }
    CPoint GetScrollPosition() const { return GetDeviceScrollPosition(); }
    CPoint GetDeviceScrollPosition() const;
    // Kept inside the positions that the bars leave.
    void ScrollToPosition(POINT position);

    // The viewport origin at minus the position, except when printing.
    void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
    // code: the horizontal bar's SB_ code in its low byte, the vertical bar's in its high byte, 0xFF
    // for none; position: the thumb's, for SB_THUMBTRACK and SB_THUMBPOSITION. Whether it moved.
    virtual BOOL OnScroll(UINT code, UINT position, BOOL doScroll = TRUE);
    // Moves by the pixels given, along the bars that show only; whether it moved.
    virtual BOOL OnScrollBy(CSize by, BOOL doScroll = TRUE);

protected:
    CScrollView() = default;

    void OnSize(UINT type, int cx, int cy);
    // Only the view's own bars: a scroll bar control's messages are its parent's to handle.
    void OnHScroll(UINT code, UINT position, CScrollBar* scrollBar);
    void OnVScroll(UINT code, UINT position, CScrollBar* scrollBar);
    // Lines down or up, at most a page, on the vertical bar, else on the horizontal one; FALSE
    // without bars, and the turn goes nowhere else.
    BOOL OnMouseWheel(UINT flags, short delta, CPoint screenPoint);

    // Shows the bars that the total size needs in the client area and sets their ranges and pages.
    void UpdateBars();

    int m_nMapMode = MM_TEXT;
    CSize m_totalLog;
    CSize m_pageDev;
    CSize m_lineDev;

    DECLARE_MESSAGE_MAP()

private:
    void ScrollToDevicePosition(POINT position);
    // Moves the client's contents by what the position moved since it was at before.
    void ScrollContentsFrom(CPoint before);

    // Showing or hiding a bar sizes the client area, which comes back to UpdateBars.
    bool m_bInsideUpdate = false;
};
