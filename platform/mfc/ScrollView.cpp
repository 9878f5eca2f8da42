/*
 * Records a view's mapping mode and total size, and answers the wheel without scrolling. Debug
 * builds check that the contents fit the client area.
 */
#include "platform/mfc/ScrollView.h"

#include <cassert>

IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CScrollView, CView)
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

void CScrollView::SetScrollSizes(int mapMode, SIZE total, const SIZE&, const SIZE&)
{
    assert(mapMode == MM_TEXT && "only the text mapping mode is supported");
    // Without a window this stays 0 x 0, so the check below passes sizes up to 1 x 1 only.
    [[maybe_unused]] CRect client;
    if (m_hWnd != nullptr)
        GetClientRect(client);
    assert(((total.cx <= 1 && total.cy <= 1) || (total.cx <= client.Width() && total.cy <= client.Height())) &&
           "a scroll view's contents must fit its client area");
    m_nMapMode = mapMode;
    m_totalLog = total;
}

BOOL CScrollView::OnMouseWheel(UINT, short, CPoint)
{
    return FALSE;
}
