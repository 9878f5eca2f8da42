#pragma once
// An edit's caret: a line drawn by inverting the pixels under it on the edit's window, shown only
// while the edit has the focus, blinking every GetCaretBlinkTime() on the message clock. Its blink
// is a timer of the layer's own (Timers.h), so no WM_TIMER of it reaches the program. Each blink
// and move inverts the pixels through a context of the window; a paint, which draws the window's
// pixels anew, inverts them again where it paints while the caret is drawn, so that the two agree.

#include "platform/gdi/handles/GdiTypes.h"
#include "platform/ui/messages/Timers.h"
#include "platform/ui/WindowTypes.h"

// Milliseconds between the caret's showing and hiding.
UINT GetCaretBlinkTime();

class EditCaret {
public:
    // The procedure runs at each blink; it calls Blink.
    explicit EditCaret(TIMERPROC blink) : m_blink(blink) {}

    // The edit gains the focus, with the caret at the place (client coordinates), or loses it.
    void Focus(HWND window, const RECT& place);
    void Unfocus(HWND window);
    // The caret moves: it shows at once, and blinks from then on.
    void MoveTo(HWND window, const RECT& place);
    void Blink(HWND window);
    // Into the context of the edit's paint, after it painted its text.
    void Paint(HDC dc) const;

    bool IsDrawn() const { return m_drawn; }
    const RECT& Place() const { return m_place; }

private:
    void Invert(HWND window);

    const TIMERPROC m_blink;
    bool m_focused = false;
    bool m_drawn = false;
    RECT m_place{};
};
