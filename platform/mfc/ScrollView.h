#pragma once
// A view with the framework's scroll sizes. The views of this system keep their contents inside
// their client area: a total size that fits it (0 x 0 and 1 x 1 always do) shows no scroll bar and
// scrolls nothing. A larger one is not supported; debug builds report it, and it is treated as
// fitting.

#include "platform/gdi/DcMapping.h"
#include "platform/mfc/Rect.h"
#include "platform/mfc/View.h"

class CScrollView : public CView {
    DECLARE_DYNAMIC(CScrollView)

public:
    static constexpr SIZE sizeDefault{0, 0};

    // MM_TEXT only; a page or line of 0 x 0 takes the framework's defaults, which nothing uses here.
    void SetScrollSizes(int mapMode, SIZE total, const SIZE& page = sizeDefault, const SIZE& line = sizeDefault);
    CSize GetTotalSize() const { return m_totalLog; }
    // Nothing scrolls: the origin.
    CPoint GetScrollPosition() const { return CPoint(0, 0); }
    CPoint GetDeviceScrollPosition() const { return CPoint(0, 0); }

protected:
    CScrollView() = default;

    // The wheel scrolls a view's bars; without bars it does nothing, and goes nowhere else.
    BOOL OnMouseWheel(UINT flags, short delta, CPoint screenPoint);

    int m_nMapMode = MM_TEXT;
    CSize m_totalLog;

    DECLARE_MESSAGE_MAP()
};
