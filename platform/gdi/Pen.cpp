/*
 * Makes pens whose width and colour are put in order once, in the constructor, so that Describe
 * reports the values kept rather than those passed in.
 */
#include "platform/gdi/Pen.h"

#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/win/ErrorCodes.h"

#include <algorithm>

// A width of -3 is kept as 1, and a colour of 0xFF112233 as 0x00112233.
Pen::Pen(int style, int width, COLORREF colour, bool stock)
    : GdiObject(stock)
    , m_style(style)
    , m_width(std::max(width, 1))
    , m_colour(colour & 0x00FFFFFF)
{
}

int Pen::Describe(int size, void* out) const
{
    return CopyDescription(LOGPEN{static_cast<UINT>(m_style), POINT{m_width, 0}, m_colour}, size, out);
}

HPEN CreatePen(int style, int width, COLORREF colour)
{
    if (style != PS_SOLID && style != PS_NULL) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return static_cast<HPEN>(GdiHandleTable::Open(std::make_shared<Pen>(style, width, colour, false)));
}
