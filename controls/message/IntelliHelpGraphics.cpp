/*
 * Lends a drawing context a scope-bound GDI+ graphics and then restores the previous one, so
 * nested scopes must end in reverse order.
 */
#include "controls/message/IntelliHelpGraphics.h"

#include "graphics/GrfxColors.h"
#include "graphics/GrfxDC.h"
#include "platform/ui/Rectangles.h"

// Members initialise in declaration order, so m_graphics exists before its address is handed over.
CIntelliHelpGraphics::CIntelliHelpGraphics(CGrfxDC& dc)
    : m_dc(dc)
    , m_graphics(dc.m_pDC->GetSafeHdc())
    , m_previous(dc.SetGraphics(&m_graphics))
{
}

CIntelliHelpGraphics::~CIntelliHelpGraphics()
{
    // Runs before m_graphics is destroyed, so the context isn't left pointing at a dead object.
    m_dc.RestoreGraphics(m_previous);
}

bool CIntelliHelpGraphics::Reaches(const CGrfxDC& dc, const RECT& rect)
{
    RECT clip;
    dc.GetClipBox(&clip);
    RECT common;
    // Merely touching edges don't count: a clip ending at x = 100 and a rectangle starting there
    // give false.
    return ::IntersectRect(&common, &clip, &rect) != FALSE;
}

void CIntelliHelpGraphics::PaintHighlight(CGrfxDC& dc, const RECT& rect, COLORREF fill, int level)
{
    const CIntelliHelpGraphics graphics(dc);
    const Gdiplus::ARGB argb = ArgbFromColorRef(fill, 255);
    dc.PaintThemedElement(nullptr, fill == kHelpNoColor ? nullptr : &argb,
        MakeGdipRect(rect.left, rect.top, rect.right, rect.bottom), false, 6, false, false, false, level, nullptr);
}
