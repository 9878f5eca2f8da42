#include "graphics/GrfxMemDC.h"

#include "platform/gdi/Blits.h"
#include "platform/ui/Rectangles.h"

#include <cstdlib>

CGrfxMemDC::CGrfxMemDC(CDC* target, const RECT* rect)
    : m_target(target)
{
    RECT clip;
    m_target->GetClipBox(&clip);
    if (!rect || !IntersectRect(&m_rect, rect, &clip))
        m_rect = rect ? RECT{} : clip;
    CreateCompatibleDC(m_target);
    POINT corners[] = {{m_rect.left, m_rect.top}, {m_rect.right, m_rect.bottom}};
    m_target->LPtoDP(corners, 2);
    m_bitmap.CreateCompatibleBitmap(
        m_target, std::abs(corners[1].x - corners[0].x), corners[1].y - corners[0].y);
    m_previousBitmap = SelectObject(&m_bitmap);
    SetMapMode(m_target->GetMapMode());
    SetViewportOrg(-m_rect.left, -m_rect.top);
}

CGrfxMemDC::~CGrfxMemDC()
{
    Flush(RECT{-1, -1, -1, -1});
    SelectObject(m_previousBitmap);
    m_bitmap.DeleteObject();
    DeleteDC();
}

void CGrfxMemDC::Flush(const RECT& area)
{
    RECT copied = m_rect;
    if (area.left != -1 || area.top != -1 || area.right != -1 || area.bottom != -1) {
        if (!IntersectRect(&copied, &area, &m_rect))
            return;
    }
    if (IsRectEmpty(&copied))
        return;
    m_target->BitBlt(copied.left, copied.top, copied.right - copied.left, copied.bottom - copied.top, this,
        copied.left, copied.top, SRCCOPY);
}
