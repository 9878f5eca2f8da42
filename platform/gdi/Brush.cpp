#include "platform/gdi/Brush.h"

#include "platform/gdi/GdiHandleTable.h"
#include "platform/gdi/SystemColors.h"

Brush::Brush(std::optional<COLORREF> colour, bool stock)
    : GdiObject(stock)
    , m_colour(colour)
{
}

std::shared_ptr<const Brush> Brush::Resolve(HBRUSH brush)
{
    // Handles hold a generation of at least 1 above their low 16 bits, so no colour index is one.
    const auto value = reinterpret_cast<UINT_PTR>(brush);
    if (value > 0 && value <= 0xFFFF)
        brush = GetSysColorBrush(static_cast<int>(value - 1));
    return GdiHandleTable::Find<const Brush>(brush);
}

HBRUSH CreateSolidBrush(COLORREF colour)
{
    return static_cast<HBRUSH>(GdiHandleTable::Open(std::make_shared<Brush>(colour & 0x00FFFFFF, false)));
}
