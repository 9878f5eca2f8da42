#include "graphics/GrfxMeasuringDC.h"

#include "platform/ui/painting/Painting.h"

CGrfxMeasuringDC::CGrfxMeasuringDC(CDC* dc)
    : m_dc(dc)
{
    if (!m_dc) {
        m_screen.Attach(GetDC(nullptr));
        m_dc = &m_screen;
    }
}

CGrfxMeasuringDC::~CGrfxMeasuringDC()
{
    if (m_dc == &m_screen)
        ReleaseDC(nullptr, m_screen.Detach());
}
