/*
 * Stores the grid's colours by index, and checks the index before it touches the array.
 */
#include "platform/grid/GridProperties.h"

#include "platform/gdi/handles/GdiTypes.h"

// The values stand in the order of the kGridColour constants, so reordering either changes which
// part gets which colour.
CGXProperties::CGXProperties()
    : m_colours{RGB(192, 192, 192), RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0), RGB(128, 128, 128)}
{
}

COLORREF CGXProperties::GetColor(int index) const
{
    return index >= 0 && index < kGridColours ? m_colours[static_cast<std::size_t>(index)] : CLR_INVALID;
}

BOOL CGXProperties::SetColor(int index, COLORREF colour)
{
    if (index < 0 || index >= kGridColours)
        return FALSE;
    m_colours[static_cast<std::size_t>(index)] = colour;
    return TRUE;
}
