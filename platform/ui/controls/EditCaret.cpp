/*
 * Draws the caret by inverting a rectangle, so inverting it again restores the pixels. m_drawn
 * remembers which of the two states the window is in, and the caret is taken away at its old place
 * before m_place changes or the focus goes.
 */
#include "platform/ui/controls/EditCaret.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/StockObjects.h"
#include "platform/ui/painting/Painting.h"
#include "platform/ui/messages/Timers.h"

namespace {

constexpr UINT_PTR kBlinkTimer = 1;

void InvertPlace(HDC dc, const RECT& place)
{
    const HGDIOBJ before = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    // PATINVERT combines the brush with the pixels by XOR; white flips every bit.
    PatBlt(dc, place.left, place.top, place.right - place.left, place.bottom - place.top, PATINVERT);
    SelectObject(dc, before);
}

}  // namespace

UINT GetCaretBlinkTime()
{
    return 530;
}

void EditCaret::Focus(HWND window, const RECT& place)
{
    m_focused = true;
    MoveTo(window, place);
}

void EditCaret::Unfocus(HWND window)
{
    if (m_drawn)
        Invert(window);
    m_focused = false;
    KillSystemTimer(window, kBlinkTimer);
}

void EditCaret::MoveTo(HWND window, const RECT& place)
{
    if (m_drawn)
        Invert(window);
    m_place = place;
    if (!m_focused)
        return;
    Invert(window);
    SetSystemTimer(window, kBlinkTimer, GetCaretBlinkTime(), m_blink);
}

void EditCaret::Blink(HWND window)
{
    if (m_focused)
        Invert(window);
}

// Leaves m_drawn alone: this puts back the state it already records on freshly painted pixels.
void EditCaret::Paint(HDC dc) const
{
    if (m_drawn)
        InvertPlace(dc, m_place);
}

void EditCaret::Invert(HWND window)
{
    if (const HDC dc = GetDC(window)) {
        InvertPlace(dc, m_place);
        ReleaseDC(window, dc);
    }
    m_drawn = !m_drawn;
}
