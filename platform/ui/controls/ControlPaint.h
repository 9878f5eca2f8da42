#pragma once
// A control's answer to WM_PAINT, from BeginPaint to EndPaint, with its client rectangle and the
// part to paint. False when there is nothing to paint on.

#include "platform/ui/Painting.h"

class ControlPaint {
public:
    explicit ControlPaint(HWND window);
    ~ControlPaint();
    ControlPaint(const ControlPaint&) = delete;
    ControlPaint& operator=(const ControlPaint&) = delete;

    explicit operator bool() const { return m_dc != nullptr; }
    HDC Dc() const { return m_dc; }
    const RECT& Client() const { return m_client; }
    const RECT& Update() const { return m_paint.rcPaint; }

private:
    const HWND m_window;
    PAINTSTRUCT m_paint;
    HDC m_dc;
    RECT m_client;
};
