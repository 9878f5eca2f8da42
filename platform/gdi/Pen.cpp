#include "platform/gdi/Pen.h"

#include "platform/gdi/GdiHandleTable.h"
#include "platform/win/ErrorCodes.h"

#include <algorithm>
#include <cstring>

Pen::Pen(int style, int width, COLORREF colour, bool stock)
    : GdiObject(stock)
    , m_style(style)
    , m_width(std::max(width, 1))
    , m_colour(colour & 0x00FFFFFF)
{
}

int Pen::Describe(int size, void* out) const
{
    if (!out)
        return sizeof(LOGPEN);
    if (size < static_cast<int>(sizeof(LOGPEN)))
        return 0;
    const LOGPEN pen{static_cast<UINT>(m_style), POINT{m_width, 0}, m_colour};
    std::memcpy(out, &pen, sizeof pen);
    return sizeof pen;
}

HPEN CreatePen(int style, int width, COLORREF colour)
{
    if (style != PS_SOLID && style != PS_NULL) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return static_cast<HPEN>(GdiHandleTable::Open(std::make_shared<Pen>(style, width, colour, false)));
}
