#include "graphics/GrfxColors.h"

COLORREF BlendColor(COLORREF from, COLORREF to, int percent)
{
    if (percent <= 0)
        return from;
    if (percent >= 100)
        return to;
    COLORREF mixed = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int a = static_cast<int>((from >> shift) & 0xFF);
        const int b = static_cast<int>((to >> shift) & 0xFF);
        mixed |= static_cast<COLORREF>(a + (b - a) * percent / 100) << shift;
    }
    return mixed;
}
