#include "platform/ui/controls/ControlPaint.h"

#include "platform/gdi/DcAttributes.h"
#include "platform/ui/windows/WindowGeometry.h"

ControlPaint::ControlPaint(HWND window, HFONT font) : m_window(window), m_dc(BeginPaint(window, &m_paint))
{
    if (!m_dc)
        return;
    GetClientRect(window, &m_client);
    if (font)
        m_fontBefore = SelectObject(m_dc, font);
}

ControlPaint::~ControlPaint()
{
    if (!m_dc)
        return;
    if (m_fontBefore)
        SelectObject(m_dc, m_fontBefore);
    EndPaint(m_window, &m_paint);
}
