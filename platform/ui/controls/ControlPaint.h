#pragma once
// A control's answer to WM_PAINT, from BeginPaint to EndPaint: its context, with the control's font
// selected while it lasts, and its client rectangle.

#include "platform/gdi/Font.h"
#include "platform/gdi/handles/GdiTypes.h"
#include "platform/ui/painting/Painting.h"
#include "platform/ui/WindowTypes.h"

class ControlPaint {
public:
    // A null font leaves the context's own.
    explicit ControlPaint(HWND window, HFONT font = nullptr);
    ~ControlPaint();
    ControlPaint(const ControlPaint&) = delete;
    ControlPaint& operator=(const ControlPaint&) = delete;

    // Null when there is nothing to paint into.
    HDC Dc() const { return m_dc; }
    const RECT& Client() const { return m_client; }
    // The part to paint.
    const RECT& Update() const { return m_paint.rcPaint; }

private:
    const HWND m_window;
    PAINTSTRUCT m_paint;
    HDC m_dc = nullptr;
    HGDIOBJ m_fontBefore = nullptr;
    RECT m_client{};
};
