#include "grid/list/ListImageStrip.h"

#include "graphics/GrfxImageList.h"
#include "platform/mfc/DC.h"

void CListImageStrip::DrawImage(HDC dc, int index, int x, int y, int size, COLORREF tint) const
{
    // CLR_INVALID is the strip's -1: the image's own colours.
    m_strip.DrawOnDC(CDC::FromHandle(dc), index, x, y, size, false, tint, false, 0);
}
