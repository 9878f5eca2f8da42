#include "platform/ui/controls/ControlPaint.h"

#include "platform/ui/WindowGeometry.h"

ControlPaint::ControlPaint(HWND window) : m_window(window), m_dc(BeginPaint(window, &m_paint))
{
    GetClientRect(window, &m_client);
}

ControlPaint::~ControlPaint()
{
    if (m_dc)
        EndPaint(m_window, &m_paint);
}
